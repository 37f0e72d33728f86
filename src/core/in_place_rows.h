#pragma once

#include "db_database.h"
#include "taken_rows.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kvr {

// The stored rows of a return that are written at once, while the return is
// edited, rather than through the save: the box ranges of the assistants
// (DET), the movements of the fixed-asset schedules and the non-domiciled
// beneficiaries with their expenses (the list writes the beneficiaries and
// deletes a beneficiary's stored expenses). Kept before the first of them is
// written after the opening or a save (last_save_copy.h), they are put back
// when the return is left without saving, so that the stored return stays as
// the last save left it, its boxes and their rows together.
class InPlaceRows {
public:
    // The rows of one table written in place for a return: the table, and
    // the condition that selects them (" WHERE ...") with its parameters.
    struct Scope {
        QString table;
        QString where;
        db::Params params;
    };
    // Every table's rows written in place for the return of `ruc`.
    static std::vector<Scope> scopesOf(const QString& ruc, const QString& periodo,
                                       const QString& formulario);
    // The tables those rows stand in.
    static QStringList tables();

    // The rows of the return of `ruc` as they stand now.
    static InPlaceRows take(db::Database& db, const QString& ruc, const QString& periodo,
                            const QString& formulario);
    // Rows taken before and kept elsewhere, one table's each.
    explicit InPlaceRows(std::vector<db::TakenRows> tables) : tables_(std::move(tables)) {}

    // Those rows of the return become exactly the ones taken: the rows written
    // since go, the ones changed or deleted come back. In the caller's
    // transaction.
    void putBack(db::Database& db) const;
    // After putBack: whether every row given back is one of the return's
    // rows written in place (a row that is not went elsewhere).
    bool selectEveryRowTaken(db::Database& db) const;

private:
    std::vector<db::TakenRows> tables_;
};

// The stored box ranges whose rows the assistants, schedules and box lists
// write themselves, at once, while the return is edited (box 328 is written
// by its depreciation schedule): the save's rewrite of the boxes leaves them.
const std::vector<std::pair<int, int>>& assistantBoxRanges();

// The tables of the return's lists written in place: the non-domiciled
// beneficiaries and their expenses.
const QStringList& listRowsWrittenInPlace();

// A new return left without ever being saved leaves none of its rows written
// in place: the list rows under `ruc` go, unless the taxpayer has a saved
// return (a header other than the assistants' placeholder), whose rows they
// are. In the caller's transaction.
void removeUnsavedListRows(db::Database& db, const QString& ruc, const QString& periodo,
                           const QString& formulario);

} // namespace kvr
