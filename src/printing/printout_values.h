#pragma once

#include "param_cut.h"
#include "printed_return.h"

#include <QString>
#include <array>

// What the return print-out loads before it draws: the stored box values, the
// order number of a sent return, the bank and cheque of its payment, and the
// detail counts that decide which listings exist and how many pages the
// print-out has.
namespace kvr {

// The stored value of each box 1 to 899, as text ("" when the box has no row
// or its value is Null).
class BoxValues {
public:
    static constexpr int kLastBox = 899;
    const QString& operator[](int box) const;
    void set(int box, const QString& value);

private:
    std::array<QString, kLastBox + 1> values_{};
};

// gaCasillas and gsNOrden: the box rows of the return in box order (a box
// outside 1..899 is skipped), and a sent return's order number.
struct LoadedValues {
    BoxValues gaCasillas;
    QString gsNOrden;
};
LoadedValues pCargaValores(db::Database& db, const PrintedReturn& printed);

// Whether a detail family has rows in the return printed.
struct PresenceFlags {
    bool gbHayReduit = false;
    bool gbHayPerExtra = false;
    bool gbHaySocios = false;
    bool gbHayMermas = false;
    bool gbHayDesmedros = false;
    bool gbHayRegalias = false;
    bool gbHayOperFin1 = false;
    bool gbHayOperFin2 = false;
    bool gbHayAlquiler = false;
    bool gbHayDetVar = false;
    bool gbHayVehiculos = false;
};

// The count step: which detail families have rows.
struct FamilyCounts {
    PresenceFlags flags;
};
FamilyCounts countFamilies(db::Database& db, const PrintedReturn& printed);

// The 50-row listing pages of a box's detail rows (0 when none).
int fCuentaDetalle(db::Database& db, const PrintedReturn& printed, int box);
// Rows of the hydrocarbons and mining annexes.
int fCuentaHidrocarburos(db::Database& db, const PrintedReturn& printed);
int fCuentaMineria(db::Database& db, const PrintedReturn& printed);

// The payment's bank and cheque; `codBanco` "" when the return has no bank
// code (Null or a single blank).
struct BankCheque {
    QString codBanco;
    QString numCheque;
};
BankCheque fBancoCheque(db::Database& db, const PrintedReturn& printed);

} // namespace kvr
