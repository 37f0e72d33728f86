#pragma once

#include "detail_dialog.h"
#include "vb_text.h"

#include <QString>

// Reference rows and combo picks shared by the tests of the entry dialogs.
namespace kvr::test {

// A few countries of PARAM 976 (9589 is the one the lists leave out).
inline void seedCountries(db::Database& db) {
    for (const auto& [code, name] : {std::pair{"9023", "ALEMANIA"},
                                     {"9097", "ARGENTINA"},
                                     {"9249", "ESTADOS UNIDOS"},
                                     {"9589", "PERU"}}) {
        db.execute("INSERT INTO PARAM VALUES ('976', ?, ?, '000')", {code, name});
    }
}

// Picks the combo item whose code (the item's last 10 characters, trimmed)
// is `code`, as the user's click does; false when there is none.
inline bool chooseCode(details::DetailDialog& dialog, const QString& combo, const QString& code) {
    ComboState& state = dialog.controls().combo(combo);
    for (int i = 0; i < state.count(); ++i) {
        if (vb::Trim(vb::Right(state.items().at(i), 10)) == code) {
            state.setListIndex(i);
            return true;
        }
    }
    return false;
}

// Picks the combo item whose code (its first `width` characters, trimmed) is
// `code`, as the user's click does; false when there is none.
inline bool chooseLeading(details::DetailDialog& dialog, const QString& combo, const QString& code,
                          int width = 2) {
    ComboState& state = dialog.controls().combo(combo);
    for (int i = 0; i < state.count(); ++i) {
        if (vb::Trim(vb::Left(state.items().at(i), width)) == code) {
            state.setListIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace kvr::test
