#pragma once

// A payment by cheque, as the payment control shows it, for the widget tests.
#include "control_registry.h"

namespace kvr::test {

// A payment by cheque from the bank given, among three banks offered: "01"
// BANCO CENTRAL, "02" BANCO DE CREDITO DEL PERU, "11" BANCO ONCE.
inline PaymentState paymentByCheque(const QString& bank) {
    PaymentState state;
    state.TipoPago = QStringLiteral("C");
    state.banks.add(QStringLiteral("01"), QStringLiteral("BANCO CENTRAL"));
    state.banks.add(QStringLiteral("02"), QStringLiteral("BANCO DE CREDITO DEL PERU"));
    state.banks.add(QStringLiteral("11"), QStringLiteral("BANCO ONCE"));
    state.CodBanco = bank;
    return state;
}

} // namespace kvr::test
