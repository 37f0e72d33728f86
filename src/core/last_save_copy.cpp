#include "last_save_copy.h"

#include "db_row.h"
#include "db_schema.h"
#include "host_tables.h"
#include "in_place_rows.h"
#include "placeholder_header.h"
#include "taken_rows.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// The copy in RESGUARDO, under the return's key:
// - one row without a table marks the copy: VALOR 1 for a return saved, 0
//   for one never saved, 2 for a copy set aside;
// - one row with a table and no rowid for each table the copy holds (its
//   rows may be none): only those tables are put back;
// - one row for each value of each row kept: the table, the row's rowid, the
//   column and the value as the table stored it.
// A copy set aside stays under its return, its mark changed alone (a copy
// may be large), and nothing puts it back or reads it; when the return keeps
// a new copy, the one set aside moves under document type 0, which no return
// has, and stays there.
namespace kvr::last_save {

namespace {

constexpr int kNeverSaved = 0;
constexpr int kSaved = 1;
constexpr int kSetAsideMark = 2;
constexpr int kSetAsideDocumentType = 0;

db::Params keyOf(const QString& ruc, const QString& periodo, const QString& formulario) {
    return {ruc, periodo, formulario};
}

// A row of the copy that marks it (no table) or a table it holds (no rowid).
void mark(db::Database& db, const db::Params& key, const QVariant& table, const QVariant& value) {
    db::Params params = key;
    params.insert(params.end(), {table, value});
    db.execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TABLA, "
                              "VALOR) VALUES (6, ?, ?, ?, ?, ?)")
                   .arg(kLastSaveTable),
               params);
}

// The marks of the copy under the key: none when the table is missing.
std::vector<int> marksOf(db::Database& db, const db::Params& key) {
    std::vector<int> marks;
    if (!db::tableExists(db, kLastSaveTable)) {
        return marks;
    }
    db::Query q = db.query(QStringLiteral("SELECT VALOR FROM ") + kLastSaveTable +
                               kReturnRowsWhere + QStringLiteral(" AND TABLA IS NULL"),
                           key);
    while (q.next()) {
        marks.push_back(q.value(0).toInt());
    }
    return marks;
}

bool setAsideMark(const std::vector<int>& marks) {
    return std::find(marks.begin(), marks.end(), kSetAsideMark) != marks.end();
}

// Whether the copy kept holds a saved return; nullopt when none is kept (or
// only one set aside).
std::optional<bool> standing(db::Database& db, const db::Params& key) {
    const std::vector<int> marks = marksOf(db, key);
    if (marks.empty() || setAsideMark(marks)) {
        return std::nullopt;
    }
    return marks.front() != kNeverSaved;
}

qint64 countOf(db::Database& db, const db::Params& key, const QString& condition) {
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM ") + kLastSaveTable + kReturnRowsWhere +
                    condition,
                key)
        .toLongLong();
}

// The copy under the key goes, unless it is one set aside.
void forgetKey(db::Database& db, const db::Params& key) {
    const std::vector<int> marks = marksOf(db, key);
    if (!marks.empty() && !setAsideMark(marks)) {
        db.execute(QStringLiteral("DELETE FROM ") + kLastSaveTable + kReturnRowsWhere, key);
    }
}

// The key is made free for a new copy: one set aside there moves for good
// under the document type no return has.
void freeKey(db::Database& db, const db::Params& key) {
    ensureLastSaveTable(db);
    if (setAsideMark(marksOf(db, key))) {
        db.execute(QStringLiteral("UPDATE %1 SET TIP_DOC_D = %2")
                           .arg(kLastSaveTable)
                           .arg(kSetAsideDocumentType) +
                       kReturnRowsWhere,
                   key);
    }
    forgetKey(db, key);
}

// A failure of a row given back that its table refused: the row is not one
// the table can hold there, so the copy is not the return's.
bool refusedByItsTable(const Error& e) {
    switch (e.number()) {
    case err::DuplicateKey:
    case err::KeyExists:
    case err::NullInKey:
    case err::FieldTooSmall:
    case err::ZeroLength:
    case err::NumericOverflow:
    case err::ConversionFailed:
    case err::TypeMismatch:
    case err::Overflow:
        return true;
    default:
        return false;
    }
}

// The rows the copy keeps, as rows taken of the tables it holds, each
// checked to be a row of a table the return writes in place, of one of its
// columns, at a rowid; anything else raises DamagedCopy. A copy may hold
// many rows: each is found by its rowid, and a table or column name is
// looked up once.
InPlaceRows keptRows(db::Database& db, const QString& ruc, const QString& periodo,
                     const QString& formulario) {
    std::vector<InPlaceRows::Scope> scopes = InPlaceRows::scopesOf(ruc, periodo, formulario);
    struct Kept {
        std::shared_ptr<const db::TableLayout> layout;
        std::vector<db::TakenRows::TakenRow> rows;
        QHash<qint64, std::size_t> byRowid;
        QHash<QByteArray, int> columns; // by name as the copy spells it
        bool held = false;
    };
    std::vector<Kept> kept;
    QHash<QString, std::size_t> byTable;
    for (const InPlaceRows::Scope& scope : scopes) {
        byTable.insert(scope.table.toLower(), kept.size());
        kept.push_back({db::TableLayout::of(db, scope.table), {}, {}, {}, false});
    }
    const auto damaged = [&] { return DamagedCopy(ruc, periodo, formulario); };
    db::Query q =
        db.query(QStringLiteral("SELECT TABLA, FILA, COLUMNA, VALOR FROM ") + kLastSaveTable +
                     kReturnRowsWhere + QStringLiteral(" AND TABLA IS NOT NULL"),
                 keyOf(ruc, periodo, formulario));
    Kept* table = nullptr;
    QByteArray tableName;
    int column = -1;
    QByteArray columnName;
    while (q.next()) {
        if (table == nullptr || q.utf8(0) != tableName) {
            tableName = q.utf8(0).toByteArray();
            const auto found = byTable.constFind(QString::fromUtf8(tableName).toLower());
            if (found == byTable.cend()) {
                throw damaged();
            }
            table = &kept[*found];
            table->held = true;
            columnName.clear();
            column = -1;
        }
        if (q.stored(1) == db::Stored::Null && q.stored(2) == db::Stored::Null) {
            continue; // the mark of a table the copy holds
        }
        if (column < 0 || q.utf8(2) != columnName) {
            columnName = q.utf8(2).toByteArray();
            const auto known = table->columns.constFind(columnName);
            column = known != table->columns.cend()
                         ? *known
                         : *table->columns.insert(
                               columnName, table->layout->indexOf(QString::fromUtf8(columnName)));
        }
        if (q.stored(1) != db::Stored::Integer || column < 0) {
            throw damaged();
        }
        const qint64 rowid = q.integer(1);
        auto at = table->byRowid.constFind(rowid);
        if (at == table->byRowid.cend()) {
            at = table->byRowid.insert(rowid, table->rows.size());
            table->rows.push_back({rowid, db::Row(table->layout)});
        }
        table->rows[*at].row.setStored(column, q.value(3));
    }
    std::vector<db::TakenRows> tables;
    for (std::size_t i = 0; i < scopes.size(); ++i) {
        if (kept[i].held) {
            tables.push_back(db::TakenRows::of(scopes[i].table, std::move(scopes[i].where),
                                               std::move(scopes[i].params),
                                               std::move(kept[i].rows)));
        }
    }
    return InPlaceRows(std::move(tables));
}

// Puts the copy back, whole or not at all (see putBack).
void putBackWhole(db::Database& db, const QString& ruc, const QString& periodo,
                  const QString& formulario, bool saved) {
    const db::Params key = keyOf(ruc, periodo, formulario);
    const auto damaged = [&] { return DamagedCopy(ruc, periodo, formulario); };
    if (countOf(db, key, QStringLiteral(" AND TABLA IS NULL")) != 1) {
        throw damaged();
    }
    if (!saved) {
        // A return never saved: the copy holds nothing but its mark.
        if (countOf(db, key, QStringLiteral(" AND TABLA IS NOT NULL")) != 0) {
            throw damaged();
        }
        removePlaceholderHeader(db, ruc, periodo, formulario);
        removeUnsavedListRows(db, ruc, periodo, formulario);
        return;
    }
    // Only onto the saved return it names.
    if (headerStanding(db, ruc, periodo, formulario) != HeaderStanding::Saved) {
        throw damaged();
    }
    const InPlaceRows rows = keptRows(db, ruc, periodo, formulario);
    rows.putBack(db);
    // Every row given back is one of the return's rows written in place.
    if (!rows.selectEveryRowTaken(db)) {
        throw damaged();
    }
}

} // namespace

DamagedCopy::DamagedCopy(const QString& ruc, const QString& periodo, const QString& formulario)
    : Error(err::DatabaseDamaged,
            QStringLiteral("La copia de la última grabación de la declaración del RUC %1 (periodo "
                           "%2, formulario %3) está dañada o no corresponde a esa declaración: "
                           "con ella no se puede dejar la declaración como quedó grabada. Abra la "
                           "Declaración Pago Anual Impuesto a la Renta: la guardará aparte para "
                           "soporte técnico, sin cambiar nada con ella. Luego vuelva a intentarlo.")
                .arg(ruc, periodo, formulario)),
      ruc_(ruc), periodo_(periodo), formulario_(formulario) {}

QString DamagedCopy::setAsideText() const {
    return QStringLiteral("La copia de la última grabación de la declaración del RUC %1 (periodo "
                          "%2, formulario %3) está dañada o no corresponde a esa declaración, y no "
                          "se usó: no se cambió nada con ella. Se guardó aparte en la base de "
                          "datos para soporte técnico. La declaración queda como está en la base "
                          "de datos: revise sus cifras antes de enviarla.")
        .arg(ruc_, periodo_, formulario_);
}

void keep(db::Database& db, const QString& ruc, const QString& periodo, const QString& formulario) {
    const db::Params key = keyOf(ruc, periodo, formulario);
    freeKey(db, key);
    mark(db, key, QVariant(), kSaved);
    for (const InPlaceRows::Scope& scope : InPlaceRows::scopesOf(ruc, periodo, formulario)) {
        mark(db, key, scope.table, QVariant());
        // Each column of the rows copied by the engine, its values as stored.
        const auto layout = db::TableLayout::of(db, scope.table);
        for (const db::ColumnInfo& column : layout->columns()) {
            db::Params params = key;
            params.insert(params.end(), {scope.table, column.name});
            params.insert(params.end(), scope.params.begin(), scope.params.end());
            db.execute(
                QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, "
                               "FORMULARIO, TABLA, FILA, COLUMNA, VALOR) SELECT 6, ?, "
                               "?, ?, ?, rowid, ?, %2 FROM %3")
                        .arg(kLastSaveTable, db::quoted(column.name), layout->quotedTable()) +
                    scope.where,
                params);
        }
    }
}

void keepBeforeWritingInPlace(db::Database& db, const QString& ruc, const QString& periodo,
                              const QString& formulario) {
    if (!standing(db, keyOf(ruc, periodo, formulario))) {
        keep(db, ruc, periodo, formulario);
    }
}

void keepNeverSaved(db::Database& db, const QString& ruc, const QString& periodo,
                    const QString& formulario) {
    const db::Params key = keyOf(ruc, periodo, formulario);
    freeKey(db, key);
    mark(db, key, QVariant(), kNeverSaved);
}

bool putBack(db::Database& db, const QString& ruc, const QString& periodo,
             const QString& formulario) {
    const std::optional<bool> saved = standing(db, keyOf(ruc, periodo, formulario));
    if (!saved) {
        return false;
    }
    db::Transaction whole(db);
    try {
        putBackWhole(db, ruc, periodo, formulario, *saved);
    } catch (const DamagedCopy&) {
        throw;
    } catch (const Error& e) {
        if (refusedByItsTable(e)) {
            throw DamagedCopy(ruc, periodo, formulario);
        }
        throw;
    }
    whole.commit();
    return true;
}

void forget(db::Database& db, const QString& ruc, const QString& periodo,
            const QString& formulario) {
    forgetKey(db, keyOf(ruc, periodo, formulario));
}

void setAside(db::Database& db, const QString& ruc, const QString& periodo,
              const QString& formulario) {
    db.execute(QStringLiteral("UPDATE %1 SET VALOR = %2").arg(kLastSaveTable).arg(kSetAsideMark) +
                   kReturnRowsWhere + QStringLiteral(" AND TABLA IS NULL"),
               keyOf(ruc, periodo, formulario));
}

std::optional<DamagedCopy> restore(db::Database& db, const QString& ruc, const QString& periodo,
                                   const QString& formulario) {
    try {
        putBack(db, ruc, periodo, formulario);
    } catch (const DamagedCopy& damaged) {
        setAside(db, ruc, periodo, formulario);
        return damaged;
    }
    forget(db, ruc, periodo, formulario);
    return std::nullopt;
}

std::vector<DamagedCopy> putBackEveryReturnLeft(db::Database& db) {
    std::vector<DamagedCopy> setAsideCopies;
    if (!db::tableExists(db, kLastSaveTable)) {
        return setAsideCopies;
    }
    std::vector<db::Params> keys;
    {
        db::Query q =
            db.query(QStringLiteral("SELECT DISTINCT DOC_ID_D, PERIODO, FORMULARIO FROM %1 WHERE "
                                    "TIP_DOC_D = 6 AND TABLA IS NULL AND VALOR <> %2")
                         .arg(kLastSaveTable)
                         .arg(kSetAsideMark));
        while (q.next()) {
            keys.push_back({q.text(0), q.text(1), q.text(2)});
        }
    }
    for (const db::Params& key : keys) {
        if (auto damaged = restore(db, key[0].toString(), key[1].toString(), key[2].toString())) {
            setAsideCopies.push_back(std::move(*damaged));
        }
    }
    return setAsideCopies;
}

bool whileAsLastSaved(db::Database& db, const QString& ruc, const QString& periodo,
                      const QString& formulario, const std::function<void()>& work) {
    const std::optional<bool> saved = standing(db, keyOf(ruc, periodo, formulario));
    if (saved && !*saved) {
        return false;
    }
    if (!saved) {
        work();
        return true;
    }
    const InPlaceRows now = InPlaceRows::take(db, ruc, periodo, formulario);
    putBack(db, ruc, periodo, formulario);
    work();
    now.putBack(db);
    return true;
}

Reading::Reading(db::Database& db, const QString& ruc, const QString& periodo,
                 const QString& formulario)
    : reading_(&db) {
    if (!standing(db, keyOf(ruc, periodo, formulario))) {
        return; // nothing written in place since the last save
    }
    snapshot_ = db.snapshot();
    reading_ = snapshot_.get();
    db::Transaction transaction(*snapshot_);
    putBack(*snapshot_, ruc, periodo, formulario);
    transaction.commit();
}

Reading::~Reading() = default;

} // namespace kvr::last_save
