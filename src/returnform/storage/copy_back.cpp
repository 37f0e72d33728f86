// The copy-back of the save: every final detail table of the return, in the
// save's order, loses its rows of the return and, when the table's condition on
// the form's answers holds, takes the working rows back, each stamped with its
// row control code. Tables and columns come from the schema's declarations;
// every value is bound. Runs inside the save's transaction: any refusal of the
// database raises and takes the whole save back.
#include "copy_back.h"

#include "copy_back_order.h"
#include "db_row_batch.h"
#include "error.h"
#include "frm_qzn_model.h"
#include "host_tables.h"
#include "return_control_names.h"
#include "return_schema.h"
#include "return_tables.h"
#include "row_control_code.h"
#include "vb_text.h"

#include <stdexcept>
#include <vector>

namespace kvr {

namespace {

// --- The conditions on the form's answers ---------------------------------------------------

bool selected(const FrmQZNModel& form, QLatin1StringView pair, int index) {
    return form.controls().option(pair).isSelected(index);
}

bool incomeTaxScope(const FrmQZNModel& form) {
    return form.coversIncomeTax();
}

// Donations were made and box 227 holds their amount (a zero counts) and is open.
bool donationsDeclared(const FrmQZNModel& form) {
    const Box& amount = form.boxes().box(227);
    return selected(form, ctl::OptDonaciones, 1) && !vb::Trim(amount.text).isEmpty() &&
           amount.enabled;
}

bool miningDeclared(const FrmQZNModel& form) {
    return incomeTaxScope(form) && selected(form, ctl::OptMineria, 1);
}

bool hydrocarbonsDeclared(const FrmQZNModel& form) {
    return incomeTaxScope(form) && selected(form, ctl::OptHidrocarburos, 1);
}

bool industryDeclared(const FrmQZNModel& form) {
    return incomeTaxScope(form) &&
           (selected(form, ctl::OptMineria, 1) || selected(form, ctl::OptHidrocarburos, 1));
}

// --- The families in the save's order -------------------------------------------------------

using Condition = bool (*)(const FrmQZNModel& form);

// What a family does to a final row besides copying the working columns.
enum class RowRule {
    None,
    JusticeOfThePeace,    // id_juzg_paz kept only for a destruction before a justice
    AnnexNumberedInOrder, // nro_anexo is the row's place in the table's copy (1, 2, ...)
};

struct CopyBackFamily {
    const char* table; // the final table; the working twin is "TMP" + table
    Condition condition;
    RowRule rule = RowRule::None;
};

// The trial balance is copied by a block of its own (it has no key in the
// working table and the result of the year comes from the form's boxes).
const char* const kTrialBalance = "FMBWBALANCE";

const std::vector<CopyBackFamily>& saveOrder() {
    static const std::vector<CopyBackFamily> families{
        {"FMBWCASEF", incomeTaxScope},
        {"FQZNREDUIT", incomeTaxScope},
        {"FQZNDONAC", donationsDeclared},
        {"FMBWGNDOMRRTA", incomeTaxScope},
        {kTrialBalance, trialBalanceDeclared},
        {"FMBWVEHIC", incomeTaxScope},
        {"FMBWALQUILER", incomeTaxScope},
        {"FMBWDETVAR", incomeTaxScope},
        {"FQZNMINERIA", miningDeclared, RowRule::AnnexNumberedInOrder},
        {"FQZNHIDROCAR", hydrocarbonsDeclared, RowRule::AnnexNumberedInOrder},
        {"FQZNADMINH", industryDeclared, RowRule::AnnexNumberedInOrder},
        {"FQZNDEMINH", industryDeclared, RowRule::AnnexNumberedInOrder},
        {"FMBWRTAFTEEXT", incomeTaxScope},
        {"FMBWCREDITOS", incomeTaxScope},
        {"FMBWSOCIOS", incomeTaxScope},
        {"FMBWMERMAS", incomeTaxScope},
        {"FMBWDESMEDROS", incomeTaxScope, RowRule::JusticeOfThePeace},
        {"FMBWREGALIAS", incomeTaxScope},
        {"FMBWPEREXTRA", incomeTaxScope},
        {"FMBWOPERFIN", incomeTaxScope},
    };
    return families;
}

int rowCodeK(const QString& finalTable) {
    const std::optional<int> k = controlCodeK(finalTable);
    if (!k) {
        throw std::logic_error("no row code for " + finalTable.toStdString());
    }
    return *k;
}

// --- The return's rows ----------------------------------------------------------------------

// The return whose rows the step writes: document type 6, its RUC, period and form.
struct StepKey {
    QString ruc;
    QString periodo;
    QString formulario;
};

db::Params keyParams(const StepKey& key) {
    return {key.ruc, key.periodo, key.formulario};
}

void deleteReturnRows(db::Database& db, const QString& finalTable, const StepKey& key) {
    db.execute(QStringLiteral("DELETE FROM ") + db::quoted(finalTable) + kReturnRowsWhere,
               keyParams(key));
}

bool isNamed(const db::ColumnInfo& column, const char* name) {
    return column.name.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0;
}

bool isKeyColumn(const db::ColumnInfo& column) {
    return isNamed(column, "tip_doc_d") || isNamed(column, "doc_id_d") ||
           isNamed(column, "periodo") || isNamed(column, "formulario");
}

// For each column of the final row, the column of the working query that
// feeds it (-1: none, the final column stays Null).
std::vector<int> sourceColumns(const db::TableLayout& finalLayout, const db::Query& working) {
    std::vector<int> sources;
    for (const db::ColumnInfo& column : finalLayout.columns()) {
        sources.push_back(working.indexOf(column.name));
    }
    return sources;
}

// The row control code into cNumero, the last column.
void stamp(db::Row& row, int k) {
    row.set(row.size() - 1, fCalculaCNumero(row, k));
}

// A row filled by `fill` joins the batch. A value refused while filling raises
// only after the rows before it are written, so a save that fails names the
// same refusal as one writing row by row would.
template <typename Fill>
void addRow(db::RowBatch& batch, const std::shared_ptr<const db::TableLayout>& layout,
            const Fill& fill) {
    db::Row row(layout);
    try {
        fill(row);
    } catch (const Error&) {
        batch.flush();
        throw;
    }
    batch.add(std::move(row));
}

// --- The family block -----------------------------------------------------------------------

void applyRowRule(db::Row& row, RowRule rule, const db::Query& working, int annex) {
    switch (rule) {
    case RowRule::None:
        return;
    case RowRule::JusticeOfThePeace: {
        const QVariant kind = working.value(QStringLiteral("ind_destruccion"));
        if (kind.isNull() || kind.toString().trimmed() != QStringLiteral("2")) {
            row.set(QStringLiteral("id_juzg_paz"), 1);
        }
        return;
    }
    case RowRule::AnnexNumberedInOrder:
        // Beyond 255 the annex number does not fit its column: the write raises.
        row.set(QStringLiteral("nro_anexo"), annex);
        return;
    }
}

// The working rows of the return, in the order the working table holds them:
// only the rows of the step's key, in every family, which are the rows the
// form's lists show (a new return's rows follow the taxpayer it adopts). Rows
// of another return (left by another program in the same database) are never
// written under this one.
db::Query workingRows(db::Database& db, const QString& workingTable, const StepKey& key) {
    return db.query(QStringLiteral("SELECT * FROM %1%2 ORDER BY rowid")
                        .arg(db::quoted(workingTable), kReturnRowsWhere),
                    keyParams(key));
}

void copyFamilyBack(FrmQZNModel& form, db::Database& db, const CopyBackFamily& family,
                    const StepKey& key) {
    const schema::FamilyDef& def = schema::familyOf(QString::fromLatin1(family.table));
    const QString finalTable = schema::finalTableOf(def).name;
    deleteReturnRows(db, finalTable, key);
    if (!family.condition(form)) {
        return;
    }
    const int k = rowCodeK(finalTable);
    const auto layout = db::TableLayout::of(db, finalTable);
    db::RowBatch batch(db, layout);
    db::Query working = workingRows(db, schema::workingTableOf(def).name, key);
    const std::vector<int> sources = sourceColumns(*layout, working);
    int annex = 0;
    while (working.next()) {
        addRow(batch, layout, [&](db::Row& row) {
            for (int i = 0; i < row.size() - 1; ++i) {
                const int source = sources[static_cast<std::size_t>(i)];
                if (source >= 0) {
                    row.set(i, working.value(source));
                }
            }
            applyRowRule(row, family.rule, working, ++annex);
            stamp(row, k);
        });
    }
    batch.flush();
}

// --- The trial balance ----------------------------------------------------------------------

const QString kResultAccount = QStringLiteral("891");

// The result of the year: boxes 240 to 243 into the four result columns of account 891.
struct ResultColumn {
    int box;
    const char* column;
};
const ResultColumn kResultOfTheYear[] = {
    {240, "cuenta_bal_a"}, {241, "cuenta_bal_p"}, {242, "result_nat_p"}, {243, "result_nat_g"}};

void setReturnKey(db::Row& row, const StepKey& key) {
    row.set(QStringLiteral("tip_doc_d"), 6);
    row.set(QStringLiteral("doc_id_d"), key.ruc);
    row.set(QStringLiteral("periodo"), key.periodo);
    row.set(QStringLiteral("formulario"), key.formulario);
}

// Every working account (the working table holds only the return being
// edited and has no key of its own) under the return's key, its amounts as
// they stand; the description and the mark are not copied.
void copyWorkingAccounts(db::Database& db, const db::RowWriter& writer, int k, const StepKey& key) {
    db::Query working = db.query(QStringLiteral("SELECT * FROM TMPFMBWBALANCE ORDER BY rowid"));
    const auto layout = writer.sharedLayout();
    const std::vector<int> sources = sourceColumns(*layout, working);
    // The columns each account brings, by final column and working column:
    // all but the key, the marker and the control code.
    std::vector<std::pair<int, int>> copied;
    for (int i = 0; i < static_cast<int>(layout->columns().size()) - 1; ++i) {
        const db::ColumnInfo& column = layout->columns()[static_cast<std::size_t>(i)];
        const int source = sources[static_cast<std::size_t>(i)];
        if (source >= 0 && !isKeyColumn(column) && !isNamed(column, "indica")) {
            copied.emplace_back(i, source);
        }
    }
    db::RowBatch batch(db, layout);
    while (working.next()) {
        addRow(batch, layout, [&](db::Row& row) {
            setReturnKey(row, key);
            for (const auto& [column, source] : copied) {
                row.set(column, working.value(source));
            }
            stamp(row, k);
        });
    }
    batch.flush();
}

// Account 891 from the form's boxes: a new row, or the row the working
// accounts brought (its other amounts kept).
void writeResultOfTheYear(FrmQZNModel& form, db::Database& db, db::RowWriter& writer, int k,
                          const StepKey& key) {
    db::Row row = writer.newRow();
    db::Params params = keyParams(key);
    params.push_back(kResultAccount);
    db::Query stored = db.query(QStringLiteral("SELECT * FROM FMBWBALANCE") + kReturnRowsWhere +
                                    QStringLiteral(" AND codigo = ?"),
                                params);
    const bool found = stored.next();
    if (found) {
        row.load(stored);
    } else {
        setReturnKey(row, key);
        row.set(QStringLiteral("codigo"), kResultAccount);
    }
    for (const ResultColumn& result : kResultOfTheYear) {
        row.set(QString::fromLatin1(result.column), form.boxes().text(result.box));
    }
    stamp(row, k);
    if (found) {
        writer.update(
            row, schema::finalTableOf(schema::familyOf(QString::fromLatin1(kTrialBalance))).key);
    } else {
        writer.insert(row);
    }
}

void copyTrialBalanceBack(FrmQZNModel& form, db::Database& db, const CopyBackFamily& family,
                          const StepKey& key) {
    const QString finalTable = QString::fromLatin1(kTrialBalance);
    deleteReturnRows(db, finalTable, key);
    if (!family.condition(form)) {
        return;
    }
    const int k = rowCodeK(finalTable);
    db::RowWriter writer(db, finalTable);
    copyWorkingAccounts(db, writer, k, key);
    writeResultOfTheYear(form, db, writer, k, key);
}

} // namespace

bool trialBalanceDeclared(const FrmQZNModel& form) {
    return incomeTaxScope(form) && selected(form, ctl::OptActEco, 1);
}

QStringList copyBackTableNames() {
    QStringList names;
    for (const CopyBackFamily& family : saveOrder()) {
        names << QString::fromLatin1(family.table);
    }
    return names;
}

void copyBackWorkingTables(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key) {
    // A sent copy is never written back, and a key without a RUC reaches no statement.
    const StepKey step{keyRuc(key.ruc), key.periodo, key.formulario};
    if (key.historico || step.ruc.isEmpty()) {
        return;
    }
    // Whole or not at all: a savepoint inside the save's transaction, a
    // transaction of its own when called outside one.
    db::Transaction copy(db);
    for (const CopyBackFamily& family : saveOrder()) {
        if (qstrcmp(family.table, kTrialBalance) == 0) {
            copyTrialBalanceBack(form, db, family, step);
        } else {
            copyFamilyBack(form, db, family, step);
        }
    }
    copy.commit();
}

} // namespace kvr
