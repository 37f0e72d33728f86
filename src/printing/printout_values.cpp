#include "printout_values.h"

#include "vb_number.h"

namespace kvr {

namespace {

// Pages of `rows` listed `perPage` to a page: one per started page.
int pagesOf(int rows, int perPage) {
    return rows / perPage + (rows % perPage > 0 ? 1 : 0);
}

struct Family {
    const char* table;
    const char* extra;
    bool PresenceFlags::*flag;
};

// The detail families whose listings are printed only when they have rows.
const std::array<Family, 11> kFamilies{{
    {"FQZNREDUIT", "", &PresenceFlags::gbHayReduit},
    {"FMBWPEREXTRA", "", &PresenceFlags::gbHayPerExtra},
    {"FMBWSOCIOS", "", &PresenceFlags::gbHaySocios},
    {"FMBWMERMAS", "", &PresenceFlags::gbHayMermas},
    {"FMBWDESMEDROS", "", &PresenceFlags::gbHayDesmedros},
    {"FMBWREGALIAS", "", &PresenceFlags::gbHayRegalias},
    {"FMBWOPERFIN", " AND ind_tipo_oper = 1", &PresenceFlags::gbHayOperFin1},
    {"FMBWOPERFIN", " AND ind_tipo_oper = 2", &PresenceFlags::gbHayOperFin2},
    {"FMBWALQUILER", "", &PresenceFlags::gbHayAlquiler},
    {"FMBWDETVAR", " AND Casilla = '278'", &PresenceFlags::gbHayDetVar},
    {"FMBWVEHIC", "", &PresenceFlags::gbHayVehiculos},
}};

// The table a box's detail rows are listed from.
QString detailTable(int box) {
    switch (box) {
    case 150:
        return QStringLiteral("FMBWDETVAR");
    case 123:
        return QStringLiteral("FMBWRTAFTEEXT");
    case 103:
    case 105:
    case 125:
    case 136:
        return QStringLiteral("FMBWCREDITOS");
    default:
        return QStringLiteral("FMBWCASEF");
    }
}

} // namespace

const QString& BoxValues::operator[](int box) const {
    static const QString kNone;
    return box >= 1 && box <= kLastBox ? values_.at(static_cast<std::size_t>(box)) : kNone;
}

void BoxValues::set(int box, const QString& value) {
    if (box >= 1 && box <= kLastBox) {
        values_.at(static_cast<std::size_t>(box)) = value;
    }
}

LoadedValues pCargaValores(db::Database& db, const PrintedReturn& printed) {
    LoadedValues loaded;
    if (printed.historico) {
        db::Query cab = printed.rows(db, QStringLiteral("CAB"));
        if (cab.next()) {
            loaded.gsNOrden = cab.text(QStringLiteral("norden"));
        }
    }
    db::Query det = printed.rows(db, QStringLiteral("DET"), QStringLiteral(" ORDER BY Casilla"));
    while (det.next()) {
        // A box number outside 1..899 has no place on the print-out.
        const double box = vb::Val(det.text(QStringLiteral("Casilla")));
        if (box >= 1 && box <= BoxValues::kLastBox) {
            loaded.gaCasillas.set(static_cast<int>(box), det.text(QStringLiteral("i_valor")));
        }
    }
    return loaded;
}

FamilyCounts countFamilies(db::Database& db, const PrintedReturn& printed) {
    FamilyCounts counts;
    for (const Family& family : kFamilies) {
        const int n =
            printed.count(db, QString::fromLatin1(family.table), QString::fromLatin1(family.extra));
        counts.flags.*family.flag = n > 0;
    }
    return counts;
}

int fCuentaDetalle(db::Database& db, const PrintedReturn& printed, int box) {
    return pagesOf(
        printed.count(db, detailTable(box), QStringLiteral(" AND VAL(CASILLA) = ?"), {box}), 50);
}

int fCuentaHidrocarburos(db::Database& db, const PrintedReturn& printed) {
    return printed.count(db, QStringLiteral("FQZNHIDROCAR"));
}

int fCuentaMineria(db::Database& db, const PrintedReturn& printed) {
    return printed.count(db, QStringLiteral("FQZNMINERIA"));
}

BankCheque fBancoCheque(db::Database& db, const PrintedReturn& printed) {
    BankCheque bank;
    db::Query cab = printed.rows(db, QStringLiteral("CAB"));
    if (cab.next()) {
        const QVariant code = cab.value(QStringLiteral("bcolibrad"));
        if (!code.isNull() && code.toString() != QStringLiteral(" ")) {
            bank.codBanco = code.toString();
            bank.numCheque = cab.text(QStringLiteral("nrocheque"));
        }
    }
    return bank;
}

} // namespace kvr
