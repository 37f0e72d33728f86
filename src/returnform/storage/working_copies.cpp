// The working copies of a return: every working (TMP) table emptied and filled
// with the rows of the return being opened, from its final table or, for a
// sent copy, from the history twin by correlative. The families are declared
// as data below; one copy routine serves them all.
#include "working_copies.h"

#include "document_types.h"
#include "error.h"
#include "frm_qzn_model.h"
#include "list_fillers.h"
#include "return_control_names.h"
#include "return_schema.h"
#include "return_tables.h"
#include "vb_number.h"
#include "vb_text.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace kvr {

namespace {

// --- What a family computes instead of copying ---------------------------------------------

// A working column computed from the source row: its SQL expression over the
// source table's columns (constant text of this file, never built from data).
struct Computed {
    const char* column;
    const char* expression;
};

// The code of a working row: the save stamps every final row afresh.
const Computed kRowCodePlaceholder{"cnumero", "'000000'"};

// The name shown in a list: the business name for a name of kind "0",
// otherwise "surname surname, names" (an empty part counts as empty text, the
// separators stay), cut to 60 characters.
const Computed kComposedName{
    "des_nom_razon",
    "CASE WHEN tipo_des = '0' THEN des_razon ELSE substr(ifnull(des_apellido_p, '') || ' ' || "
    "ifnull(des_apellido_m, '') || ', ' || ifnull(des_nombres, ''), 1, 60) END"};

// The justice of the peace identifies only a destruction certified before one (2).
const Computed kJusticeOfThePeace{"id_juzg_paz",
                                  "CASE WHEN ind_destruccion = 2 THEN id_juzg_paz ELSE '' END"};

// --- What follows a family's copy ------------------------------------------------------------

// Value items of a grid column: the document types (PARAM 044, matched by
// number), or a cut of another catalogue matched by number or by its code text.
struct ValueItems {
    const char* field;
    const char* numero = nullptr; // nullptr: the document types
    int start = 1;
    int length = 0;
    bool numeric = true;
};

// A list of the form bound to its working table (with an optional fixed
// condition), then its value items.
struct ListBinding {
    QLatin1StringView grid;
    const char* condition = nullptr;
    std::vector<ValueItems> items;
};

// A step of a family's own around the binding of its lists.
using FamilyStep = void (*)(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key);

struct FamilyCopy {
    const char* table; // the final table; "TMP" + table is the working one, "H" + table the history
    std::vector<Computed> computed;
    std::vector<ListBinding> lists;
    FamilyStep afterLists = nullptr;  // figures derived from the working rows
    FamilyStep beforeLists = nullptr; // value items that follow the rows themselves
};

void addTermItems(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key);

const ValueItems kDocumentTypes{"tip_documento"};

// The families in the order the load copies them (the trial balance and the
// payments on account have steps of their own).
const std::vector<FamilyCopy>& families() {
    static const std::vector<FamilyCopy> table{
        {"FMBWCASEF", {kComposedName, kRowCodePlaceholder}, {}},
        {"FQZNDONAC", {}, {}},
        {"FMBWALQUILER", {kRowCodePlaceholder}, {{ctl::grdAlquileres, nullptr, {{"tipo_doc"}}}}},
        {"FMBWSOCIOS",
         {},
         {{ctl::grdPricipalesSocios,
           nullptr,
           {{"tipo_doc_socio"},
            {"cod_pais", "976", 1, 45, false},
            {"tipo_socio", "841", 1, 30, false}}}}},
        {"FMBWMERMAS",
         {},
         {{ctl::grdMermas, nullptr, {kDocumentTypes, {"ind_inf_tecnico", "838", 1, 45, true}}}}},
        {"FMBWDESMEDROS",
         {kJusticeOfThePeace},
         {{ctl::grdDesmedros, nullptr, {kDocumentTypes, {"ind_destruccion", "839", 1, 20, true}}}}},
        {"FMBWREGALIAS", {}, {{ctl::grdRegalias, nullptr, {kDocumentTypes}}}},
        {"FMBWPEREXTRA",
         {},
         {{ctl::grdPerdidasExtraord, nullptr, {{"ind_ident_juz", "836", 1, 20}}}}},
        {"FQZNMINERIA", {}, {{ctl::grdMineria, nullptr, {}}}, deriveMiningFigures},
        {"FQZNHIDROCAR", {}, {{ctl::grdHidrocarburos, nullptr, {}}}, deriveHydrocarbonFigures},
        {"FQZNADMINH", {}, {}},
        {"FQZNDEMINH", {}, {}},
        {"FMBWDETVAR", {}, {}},
        {"FMBWRTAFTEEXT", {}, {}},
        // The term items of every operation go to both lists before they are bound.
        {"FMBWOPERFIN",
         {},
         {{ctl::grdOperAdministradas, "ind_tipo_oper = 1", {kDocumentTypes}},
          {ctl::grdAdmistOperaciones, "ind_tipo_oper = 2", {kDocumentTypes}}},
         nullptr,
         addTermItems},
        {"FMBWCREDITOS", {}, {}},
        {"FQZNREDUIT", {kComposedName, kRowCodePlaceholder}, {{ctl::grdDistribucion, nullptr, {}}}},
        {"FMBWGNDOMRRTA", {kRowCodePlaceholder}, {}},
        // Its list is loaded once, after the trial balance.
        {"FMBWVEHIC", {kRowCodePlaceholder}, {}},
    };
    return table;
}

const ListBinding kVehicleList{ctl::grdVehiculos, nullptr, {}};

// --- The copy routine ------------------------------------------------------------------------

QString joined(const QStringList& names) {
    QStringList quotedNames;
    for (const QString& name : names) {
        quotedNames << db::quoted(name);
    }
    return quotedNames.join(QStringLiteral(", "));
}

// The condition that selects the rows of the return in a final or history
// table, and its parameters. `withType` also asks for the taxpayer's
// document type 6.
struct KeyCondition {
    QString sql;
    db::Params params;
};

KeyCondition keyCondition(const WorkingCopyKey& key, const QString& ruc, bool history,
                          bool withType = true) {
    KeyCondition c;
    c.sql = withType ? QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?")
                     : QStringLiteral(" WHERE DOC_ID_D = ?");
    c.sql += QStringLiteral(" AND PERIODO = ? AND FORMULARIO = ?");
    c.params = {ruc, key.periodo, key.formulario};
    if (history) {
        c.sql += QStringLiteral(" AND CORREL = ?");
        c.params.push_back(key.correl);
    }
    return c;
}

// C1 to C5: the working table emptied, then one working row per source row of
// the return, in key order, each column copied as stored (Null included) from
// the source column of its name or computed. A key without a RUC copies nothing.
void copyFamily(db::Database& db, const FamilyCopy& family, const WorkingCopyKey& key) {
    const schema::FamilyDef& def = schema::familyOf(QString::fromLatin1(family.table));
    const schema::TableDef working = schema::workingTableOf(def);
    db.execute(QStringLiteral("DELETE FROM ") + db::quoted(working.name));
    const QString ruc = keyRuc(key.ruc);
    if (ruc.isEmpty()) {
        return;
    }
    QStringList columns;
    QStringList values;
    for (const db::ColumnDef& column : working.columns) {
        columns << column.name;
        QString value = db::quoted(column.name);
        for (const Computed& c : family.computed) {
            if (column.name.compare(QString::fromLatin1(c.column), Qt::CaseInsensitive) == 0) {
                value = QString::fromLatin1(c.expression);
            }
        }
        values << value;
    }
    const schema::TableDef source =
        key.historico ? schema::historyTableOf(def) : schema::finalTableOf(def);
    const KeyCondition where = keyCondition(key, ruc, key.historico);
    const schema::TableDef finalTable = schema::finalTableOf(def);
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4%5 ORDER BY %6")
                   .arg(db::quoted(working.name), joined(columns),
                        values.join(QStringLiteral(", ")), db::quoted(source.name), where.sql,
                        joined(finalTable.key)),
               where.params);
}

// --- The lists -------------------------------------------------------------------------------

// L1 to L3: the list of a grid loaded with the rows of its working table that
// `condition` selects, in key order.
void loadList(FrmQZNModel& form, db::Database& db, const QString& grid, const QString& workingTable,
              const QStringList& order, const QString& condition, const db::Params& params = {}) {
    form.list(grid).load(db,
                         QStringLiteral("SELECT * FROM %1%2 ORDER BY %3")
                             .arg(db::quoted(workingTable), condition, joined(order)),
                         params);
}

// A list bound to a working table shows the rows of the return's key there
// (with the list's own condition): the rows the save copies back, whatever
// else the table holds.
void loadBoundList(FrmQZNModel& form, db::Database& db, const ListBinding& binding,
                   const schema::TableDef& working, const WorkingCopyKey& key) {
    KeyCondition where = keyCondition(key, vb::Trim(key.ruc), false);
    if (binding.condition) {
        where.sql += QStringLiteral(" AND ") + QString::fromLatin1(binding.condition);
    }
    loadList(form, db, binding.grid, working.name, working.key, where.sql, where.params);
}

// L4: the value items of the list's columns.
void addValueItems(FrmQZNModel& form, db::Database& db, const ListBinding& binding) {
    QueryTableModel& list = form.list(binding.grid);
    for (const ValueItems& items : binding.items) {
        const int column = list.columnIndex(QString::fromLatin1(items.field));
        if (column < 0) {
            throw std::logic_error(std::string("no column ") + items.field + " in " +
                                   QString(binding.grid).toStdString());
        }
        ValueList& values = list.column(column).values;
        if (items.numero) {
            fListaParametro(db, values, QString::fromLatin1(items.numero), items.start,
                            items.length, items.numeric);
        } else {
            fListaTipoDoc(db, values);
        }
    }
}

schema::TableDef workingTableOfFamily(const char* finalTable) {
    return schema::workingTableOf(schema::familyOf(QString::fromLatin1(finalTable)));
}

void bindLists(FrmQZNModel& form, db::Database& db, const FamilyCopy& family,
               const WorkingCopyKey& key) {
    const schema::TableDef working = workingTableOfFamily(family.table);
    for (const ListBinding& binding : family.lists) {
        loadBoundList(form, db, binding, working, key);
        addValueItems(form, db, binding);
    }
}

// The financial operations: one "SI"/"NO" item per copied operation on the
// term column (10) of both lists, whatever the kind of operation. An
// operation whose term is empty or no whole number gets no item.
void addTermItems(FrmQZNModel& form, db::Database& db, const WorkingCopyKey&) {
    const int termColumn = 10;
    ValueList& administered = form.list(ctl::grdOperAdministradas).column(termColumn).values;
    ValueList& administering = form.list(ctl::grdAdmistOperaciones).column(termColumn).values;
    db::Query q = db.query(QStringLiteral("SELECT plazo_durac FROM TMPFMBWOPERFIN ORDER BY rowid"));
    while (q.next()) {
        const QVariant term = q.value(0);
        if (term.isNull()) {
            continue;
        }
        const std::optional<double> number = vb::ToNumber(q.text(0));
        if (!number) {
            continue;
        }
        int value = 0;
        try {
            value = vb::CInt(*number);
        } catch (const Error&) {
            continue; // beyond a whole number of the term's size
        }
        fAgregaSiNo(administered, value);
        fAgregaSiNo(administering, value);
    }
}

} // namespace

QString keyRuc(const QString& text) {
    const QString ruc = text.trimmed();
    if (ruc.size() != 11) {
        return {};
    }
    for (const QChar c : ruc) {
        if (c < u'0' || c > u'9') {
            return {};
        }
    }
    return ruc;
}

void copyPaymentsOnAccount(db::Database& db, const WorkingCopyKey& key) {
    db.execute(QStringLiteral("DELETE FROM TMPACTA"));
    const QString ruc = keyRuc(key.ruc);
    if (ruc.isEmpty()) {
        return;
    }
    QStringList columns;
    for (const db::ColumnDef& column : schema::tmpActaColumns()) {
        columns << column.name;
    }
    // The history rows are selected without the document type.
    const KeyCondition where = keyCondition(key, ruc, key.historico, !key.historico);
    db.execute(QStringLiteral("INSERT INTO TMPACTA (%1) SELECT %1 FROM %2%3 ORDER BY %4")
                   .arg(joined(columns),
                        key.historico ? QStringLiteral("HACTA") : QStringLiteral("ACTA"), where.sql,
                        joined(schema::tmpActaTable().key)),
               where.params);
}

void emptyCounterparties(db::Database& db) {
    db.execute(QStringLiteral("DELETE FROM TMPFMBWCASEF"));
}

void copyDetailFamilies(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key) {
    for (const FamilyCopy& family : families()) {
        copyFamily(db, family, key);
        if (family.beforeLists) {
            family.beforeLists(form, db, key);
        }
        bindLists(form, db, family, key);
        if (family.afterLists) {
            family.afterLists(form, db, key);
        }
    }
    seedWorkingBalance(db, key);
    loadList(form, db, ctl::grdBalanceAPP, QStringLiteral("TMPFMBWBALANCE"),
             {QStringLiteral("codigo")}, QString());
    pMuestraTotalesBalance(form, db);
    loadBoundList(form, db, kVehicleList, workingTableOfFamily("FMBWVEHIC"), key);
}

void loadWorkingLists(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key) {
    for (const FamilyCopy& family : families()) {
        const schema::TableDef working = workingTableOfFamily(family.table);
        for (const ListBinding& binding : family.lists) {
            loadBoundList(form, db, binding, working, key);
        }
    }
    loadBoundList(form, db, kVehicleList, workingTableOfFamily("FMBWVEHIC"), key);
}

void moveWorkingRows(db::Database& db, const WorkingCopyKey& from, const QString& to) {
    WorkingCopyKey target = from;
    target.ruc = to;
    const KeyCondition held = keyCondition(from, vb::Trim(from.ruc), false);
    const KeyCondition adopted = keyCondition(target, vb::Trim(to), false);
    for (const FamilyCopy& family : families()) {
        const QString working = db::quoted(workingTableOfFamily(family.table).name);
        db.execute(QStringLiteral("DELETE FROM ") + working + adopted.sql, adopted.params);
        db::Params params{vb::Trim(to)};
        params.insert(params.end(), held.params.begin(), held.params.end());
        db.execute(QStringLiteral("UPDATE %1 SET DOC_ID_D = ?%2").arg(working, held.sql), params);
    }
}

QStringList workingTableNames() {
    QStringList names{QStringLiteral("TMPACTA")};
    for (const FamilyCopy& family : families()) {
        names << QStringLiteral("TMP") + QString::fromLatin1(family.table);
    }
    names << QStringLiteral("TMPFMBWBALANCE");
    return names;
}

} // namespace kvr
