/*
 * Reads the department, province and district rows from PARAM on load and answers which entries of
 * each level the two masks offer. A child lies under a parent when its code starts with the
 * parent's. A district is offered by its own flags, a province by its own flags or by any offered
 * district, and a department by any offered child.
 */
#include "ubigeo_model.h"

#include "vb_text.h"

#include <algorithm>

namespace kvr {

namespace {

// Every "1" of the mask must stand at the same place in the flags.
bool fits(const QString& mask, const QString& flags) {
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // A flag string shorter than the mask fails at any mask "1" past its end: mask "01"
        // against flags "1" fails at i=1, while against "01" it fits.
        if (mask.at(i) == u'1' && (i >= flags.size() || flags.at(i) != u'1')) {
            return false;
        }
    }
    return true;
}

bool restricts(const QString& mask) {
    return mask.contains(u'1');
}

} // namespace

void UbigeoModel::load(db::Database& db) {
    auto read = [&](const char* numero, int nameLength, int flags1, int flags2) {
        std::vector<Row> rows;
        db::Query q =
            db.query(QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? "
                                    "ORDER BY Argumento"),
                     {QString::fromLatin1(numero)});
        while (q.next()) {
            const QString funcion = q.text(1);
            // A flag position of 0 leaves that flag string empty, which fits no mask holding a
            // "1".
            rows.push_back({vb::Trim(q.text(0)), vb::Trim(vb::Mid(funcion, 1, nameLength)),
                            flags1 ? vb::Mid(funcion, flags1, 10) : QString(),
                            flags2 ? vb::Mid(funcion, flags2, 10) : QString()});
        }
        return rows;
    };
    departments_ = read("030", 25, 0, 0);
    provinces_ = read("031", 25, 27, 38);
    districts_ = read("001", 30, 60, 71);
}

bool UbigeoModel::matches(const Row& row) const {
    if (!restricts(Mascara1) && !restricts(Mascara2)) {
        return true;
    }
    // A mask of zeros takes no part: with Mascara1 "1" and Mascara2 "000", a row is offered only
    // if flags1 starts with "1".
    return (restricts(Mascara1) && fits(Mascara1, row.flags1)) ||
           (restricts(Mascara2) && fits(Mascara2, row.flags2));
}

bool UbigeoModel::anyOffered(const std::vector<Row>& rows, const QString& code,
                             Offered offered) const {
    return std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
        return row.code.startsWith(code) && (this->*offered)(row);
    });
}

std::vector<UbigeoModel::Entry> UbigeoModel::offeredUnder(const std::vector<Row>& rows,
                                                          const QString& code,
                                                          Offered offered) const {
    std::vector<Entry> out;
    // Without this, an empty code would be a prefix of every row and offer the whole level.
    if (code.isEmpty()) {
        return out;
    }
    for (const Row& row : rows) {
        if (row.code.startsWith(code) && (this->*offered)(row)) {
            out.push_back({row.code, row.name});
        }
    }
    return out;
}

bool UbigeoModel::offeredProvince(const Row& row) const {
    return matches(row) || anyOffered(districts_, row.code, &UbigeoModel::offeredDistrict);
}

std::vector<UbigeoModel::Entry> UbigeoModel::departments() const {
    std::vector<Entry> out;
    for (const Row& dep : departments_) {
        // A district whose code starts with no province row's code is reached only by this second
        // check; districts under a listed province are already counted through offeredProvince.
        if (anyOffered(provinces_, dep.code, &UbigeoModel::offeredProvince) ||
            anyOffered(districts_, dep.code, &UbigeoModel::offeredDistrict)) {
            out.push_back({dep.code, dep.name});
        }
    }
    return out;
}

std::vector<UbigeoModel::Entry> UbigeoModel::provinces(const QString& department) const {
    return offeredUnder(provinces_, department, &UbigeoModel::offeredProvince);
}

std::vector<UbigeoModel::Entry> UbigeoModel::districts(const QString& province) const {
    return offeredUnder(districts_, province, &UbigeoModel::offeredDistrict);
}

} // namespace kvr
