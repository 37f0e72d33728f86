#pragma once

#include "db_database.h"

#include <QString>
#include <vector>

namespace kvr {

// The location picker (department, province, district) over PARAM 030, 031
// and 001. The level masks select what is offered: a position "1" in a mask
// requires "1" at that position of the entry's first flag string (Mascara1)
// or of its second (Mascara2); provinces carry their flags at 27-36 and
// 38-47, districts at 60-69 and 71-80. Departments, which carry none, are
// offered when a province or district under them is. Empty masks (or masks
// of zeros) offer everything. Seleccion1 and Seleccion2 are kept as given.
class UbigeoModel {
public:
    struct Entry {
        QString code;
        QString name;
    };

    QString Mascara1;
    QString Mascara2;
    QString Seleccion1;
    QString Seleccion2;

    void load(db::Database& db);

    std::vector<Entry> departments() const;
    std::vector<Entry> provinces(const QString& department) const;
    std::vector<Entry> districts(const QString& province) const;

    // The chosen district's code; "" while no district is chosen.
    QString CodUbigeo() const { return code_; }
    // Takes a six-digit code (or "" for none).
    void setCodUbigeo(const QString& code) { code_ = code; }

private:
    struct Row {
        QString code;
        QString name;
        QString flags1;
        QString flags2;
    };
    bool matches(const Row& row) const;
    bool offeredDistrict(const Row& row) const { return matches(row); }
    bool offeredProvince(const Row& row) const;
    using Offered = bool (UbigeoModel::*)(const Row&) const;
    // Whether any row under the code (its own code starting with it) is offered.
    bool anyOffered(const std::vector<Row>& rows, const QString& code, Offered offered) const;
    // The offered rows under the code; none for an empty code.
    std::vector<Entry> offeredUnder(const std::vector<Row>& rows, const QString& code,
                                    Offered offered) const;
    std::vector<Row> departments_;
    std::vector<Row> provinces_;
    std::vector<Row> districts_;
    QString code_;
};

} // namespace kvr
