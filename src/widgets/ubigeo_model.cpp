#include "ubigeo_model.h"

#include "vb_text.h"

namespace kvr {

namespace {

// Every "1" of the mask must stand at the same place in the flags.
bool fits(const QString& mask, const QString& flags) {
    for (qsizetype i = 0; i < mask.size(); ++i) {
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
    return (restricts(Mascara1) && fits(Mascara1, row.flags1)) ||
           (restricts(Mascara2) && fits(Mascara2, row.flags2));
}

bool UbigeoModel::offeredProvince(const Row& row) const {
    if (matches(row)) {
        return true;
    }
    for (const Row& d : districts_) {
        if (d.code.startsWith(row.code) && offeredDistrict(d)) {
            return true;
        }
    }
    return false;
}

std::vector<UbigeoModel::Entry> UbigeoModel::departments() const {
    std::vector<Entry> out;
    for (const Row& dep : departments_) {
        bool offered = false;
        for (const Row& p : provinces_) {
            offered = offered || (p.code.startsWith(dep.code) && offeredProvince(p));
        }
        for (const Row& d : districts_) {
            offered = offered || (d.code.startsWith(dep.code) && offeredDistrict(d));
        }
        if (offered) {
            out.push_back({dep.code, dep.name});
        }
    }
    return out;
}

std::vector<UbigeoModel::Entry> UbigeoModel::provinces(const QString& department) const {
    std::vector<Entry> out;
    for (const Row& p : provinces_) {
        if (!department.isEmpty() && p.code.startsWith(department) && offeredProvince(p)) {
            out.push_back({p.code, p.name});
        }
    }
    return out;
}

std::vector<UbigeoModel::Entry> UbigeoModel::districts(const QString& province) const {
    std::vector<Entry> out;
    for (const Row& d : districts_) {
        if (!province.isEmpty() && d.code.startsWith(province) && offeredDistrict(d)) {
            out.push_back({d.code, d.name});
        }
    }
    return out;
}

} // namespace kvr
