#include "forma_de_pago_kvr.h"

#include "closed_text_combo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <utility>
#include <vector>

namespace kvr {

namespace {

// The payment types offered, by code; the first item stands for no choice.
const QString kCash = QStringLiteral("E");
const QString kCheque = QStringLiteral("C");
const QString kNoChoice = QStringLiteral("X");

} // namespace

FormaDePagoKVR::FormaDePagoKVR(QWidget* parent)
    : QWidget(parent), tipo_(new ClosedTextComboBox(this)), banco_(new ClosedTextComboBox(this)),
      cheque_(new QLineEdit(this)), importe_(new QLineEdit(this)) {
    tipo_->setObjectName(QStringLiteral("tipoPago"));
    banco_->setObjectName(QStringLiteral("codBanco"));
    cheque_->setObjectName(QStringLiteral("numCheque"));
    importe_->setObjectName(QStringLiteral("importePagar"));
    tipo_->addItem(QString(), QString());
    tipo_->addItem(QStringLiteral("Efectivo"), kCash);
    tipo_->addItem(QStringLiteral("Cheque"), kCheque);
    banco_->setEditable(false);
    banco_->addItem(QString(), QString());
    cheque_->setMaxLength(15);
    importe_->setReadOnly(true);
    importe_->setFocusPolicy(Qt::NoFocus);
    importe_->setAlignment(Qt::AlignRight);

    auto* layout = new QFormLayout(this); // owned by the control
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(QStringLiteral("Forma de pago"), tipo_);
    layout->addRow(QStringLiteral("Banco"), banco_);
    layout->addRow(QStringLiteral("Número de cheque"), cheque_);
    layout->addRow(QStringLiteral("Importe a pagar"), importe_);

    connect(tipo_, &QComboBox::activated, this, [this](int index) {
        shownType_ = index > 0 ? QString() : kNoChoice;
        updateChequeFields();
        emit edited();
    });
    connect(banco_, &QComboBox::activated, this, &FormaDePagoKVR::edited);
    connect(cheque_, &QLineEdit::textEdited, this, &FormaDePagoKVR::edited);
    updateChequeFields();
}

void FormaDePagoKVR::setPayment(const PaymentState& payment) {
    const QSignalBlocker blockTipo(tipo_);
    const int index = tipo_->findData(payment.TipoPago);
    tipo_->setCurrentIndex(index > 0 ? index : 0);
    shownType_ = index > 0 ? QString() : payment.TipoPago;
    showBank(payment);
    for (auto [edit, text] :
         {std::pair{cheque_, &payment.NumCheque}, std::pair{importe_, &payment.ImportePagar}}) {
        if (edit->text() != *text) {
            const QSignalBlocker block(edit);
            edit->setText(*text);
        }
    }
    updateChequeFields();
}

QString FormaDePagoKVR::tipoPago() const {
    return tipo_->currentIndex() > 0 ? tipo_->currentData().toString() : shownType_;
}

QString FormaDePagoKVR::codBanco() const {
    return banco_->currentData().toString();
}

QString FormaDePagoKVR::numCheque() const {
    return cheque_->text();
}

QString FormaDePagoKVR::importePagar() const {
    return importe_->text();
}

// The items are made anew only when the banks offered or the stored code
// call for other items, so an open list is not disturbed by a refresh.
void FormaDePagoKVR::showBank(const PaymentState& payment) {
    std::vector<std::pair<QString, QString>> items{{QString(), QString()}};
    for (const ValueItem& bank : payment.banks.items()) {
        const QString code = bank.value.toString();
        items.emplace_back(code + QStringLiteral(" - ") + bank.text, code);
    }
    if (!payment.CodBanco.isEmpty() && !payment.bankIsOffered()) {
        items.emplace_back(payment.CodBanco, payment.CodBanco);
    }
    const QSignalBlocker block(banco_);
    bool same = std::cmp_equal(banco_->count(), items.size());
    for (int i = 0; same && i < banco_->count(); ++i) {
        const auto& [text, code] = items.at(static_cast<std::size_t>(i));
        same = banco_->itemText(i) == text && banco_->itemData(i).toString() == code;
    }
    if (!same) {
        banco_->clear();
        for (const auto& [text, code] : items) {
            banco_->addItem(text, code);
        }
    }
    banco_->setCurrentIndex(banco_->findData(payment.CodBanco));
}

void FormaDePagoKVR::updateChequeFields() {
    const bool cheque = tipoPago() == kCheque;
    banco_->setEnabled(cheque);
    cheque_->setEnabled(cheque);
}

} // namespace kvr
