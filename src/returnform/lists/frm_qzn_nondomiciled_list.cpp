/*
 * Runs the non-domiciled beneficiaries page: its list, its New, Modify and Delete buttons and its
 * two totals. install sets up the grid's columns and the click, double-click and row-change
 * handlers; each handler builds a fresh part over the form when it fires. The list and the totals
 * read the same rows through beneficiariesOf: the final table for a working return, the history
 * table for a sent one. New and Modify pass their values to the frmNoDomic editor through the
 * ReturnExchange. After each change, the list is read again and the totals are recomputed.
 */
#include "frm_qzn_nondomiciled_list.h"

#include "form_dispatcher.h"
#include "host_tables.h"
#include "in_place_rows.h"
#include "return_control_names.h"
#include "return_rows.h"
#include "row_choice.h"
#include "session.h"
#include "vb_format.h"
#include "written_row.h"

#include <QVariantList>
#include <optional>
#include <utility>

namespace kvr {

namespace {

// The picture that both totals are formatted with in pTotales.
const QString kTotalPicture = QStringLiteral("###,###,###,##0");

// The list's columns: the beneficiary, the country's name, the address, the
// document, the three amounts (shown as stored, at the right) and the
// country's code.
std::vector<GridColumn> columns() {
    // Builds one grid column; only the three amount columns pass true, which marks them as
    // numbers.
    const auto column = [](const char* field, const QString& caption, bool amount = false) {
        GridColumn c;
        c.field = QString::fromLatin1(field);
        c.caption = caption;
        c.number = amount;
        return c;
    };
    return {
        column("Beneficiario", QStringLiteral("Beneficiario")),
        column("PAIS", QStringLiteral("País")),
        column("direccion", QStringLiteral("Dirección")),
        column("tipo_doc", QStringLiteral("Tipo de Doc.")),
        column("nro_doc", QStringLiteral("Nro. Documento")),
        column("No_retencion",
               QStringLiteral("Gasto anual (solo mayores a S/. 10,200) No sujeto a retención S/."),
               true),
        column("retencion",
               QStringLiteral("Gasto anual (solo mayores a S/. 10,200) Sujeto a retención S/."),
               true),
        column("mto_retenido", QStringLiteral("Monto Retenido"), true),
        column("cod_pais", QStringLiteral("País"))};
}

QString storedCellText(const QueryTableModel& list, int row, const QString& field) {
    const QVariant value = list.value(row, field);
    return value.isNull() ? QString() : value.toString();
}

// The tables a change of the list writes: the beneficiaries and their stored
// expenses, written in place, and the expenses' working rows.
const QStringList& listTables() {
    // Built once, on the first call: the tables written in place, followed by the working expense
    // table. markChangedWhenRowsChange and runRowsCommand watch exactly this set.
    static const QStringList tables =
        listRowsWrittenInPlace() + QStringList{QStringLiteral("TMPFMBWGNDOMRRTA")};
    return tables;
}

// The beneficiaries of the return: the final table of a working return, the
// history table of the sent copy; the condition on its rows (alias A) and
// its parameters.
struct Beneficiaries {
    QString table;
    QString condition;
    db::Params params;
};

// The condition refers to alias A, so callers must append it after "AS A". Its placeholders take
// the parameters in order: ruc, period, form and, for a sent copy, the correlative.
Beneficiaries beneficiariesOf(const FrmQZNModel& form, const QString& ruc) {
    const FrmQZNModel::Services& s = form.services();
    Beneficiaries b{form.bHistorico ? QStringLiteral("HFMBWNODOMIC")
                                    : QStringLiteral("FMBWNODOMIC"),
                    QStringLiteral(" WHERE A.DOC_ID_D = ? AND A.TIP_DOC_D = 6 AND A.PERIODO = ? "
                                   "AND A.FORMULARIO = ? AND A.SEMANA = 0"),
                    {ruc, s.periodo, s.formulario}};
    // A sent return keeps several copies in the history table; the correlative limits the rows to
    // the copy being shown.
    if (form.bHistorico) {
        b.condition += QStringLiteral(" AND A.CORREL = ?");
        b.params.push_back(form.sCorrel);
    }
    return b;
}

} // namespace

void FrmQZNNonDomiciledList::install(FrmQZNModel& form) {
    QueryTableModel& list = form.list(ctl::grdGastos);
    // Columns are set only while the grid has none, so a second install keeps the existing ones.
    if (list.columnCount() == 0) {
        list.setColumns(columns());
    }
    ControlRegistry& controls = form.controls();
    // Buttons 0 to 2 map to New, Modify and Delete. The lambdas hold the form by reference, so the
    // form must outlive its control registry's handlers.
    for (int index = 0; index < 3; ++index) {
        controls.setHandler(ctl::cmdNoDomic[index], ControlEvent::Click, [&form, index] {
            FrmQZNNonDomiciledList(form).cmdNoDomic_Click(index);
        });
    }
    controls.setHandler(ctl::grdGastos, ControlEvent::DoubleClick,
                        [&form] { FrmQZNNonDomiciledList(form).grdGastos_DblClick(); });
    controls.setHandler(ctl::grdGastos, ControlEvent::RowChange,
                        [&form] { FrmQZNNonDomiciledList(form).grdGastos_RowColChange(); });
}

QString FrmQZNNonDomiciledList::rucDeclarante() const {
    return form().rowsRuc();
}

void FrmQZNNonDomiciledList::pCargaNoDomiciliados() {
    FrmQZNModel& f = form();
    const int page = std::as_const(f.controls()).tabs(ctl::SSTab4).current;
    // Page 0 only moves the focus when its name field is enabled; a disabled field cannot take it.
    if (page == 0) {
        if (std::as_const(f.controls()).field(ctl::TxtNombreA).enabled) {
            f.controls().requestFocus(ctl::TxtNombreA);
        }
        f.helpContext = 1038;
    }
    // Only the beneficiaries page (index 3) loads rows; any other page stops here.
    if (page != 3) {
        return;
    }
    loadBeneficiaries();
    // Enter on this page triggers New.
    f.defaultButton = ctl::cmdNoDomic[0];
    f.helpContext = 1036;
}

void FrmQZNNonDomiciledList::loadBeneficiaries() {
    FrmQZNModel& f = form();
    db::Database* db = f.services().db;
    if (!db) {
        return;
    }
    // Every beneficiary is listed, also one whose country the parameter
    // table does not know (its country name is then empty), so that it can
    // be changed or deleted.
    const Beneficiaries b = beneficiariesOf(f, rucDeclarante());
    f.list(ctl::grdGastos)
        .load(*db,
              QStringLiteral("SELECT A.Beneficiario, A.cod_pais, A.direccion, A.tipo_doc, "
                             "A.nro_doc, A.No_retencion, A.retencion, A.mto_retenido, "
                             "substr(B.Funcion, 1, 30) AS PAIS FROM ") +
                  b.table +
                  QStringLiteral(" AS A LEFT JOIN PARAM AS B ON B.Numero = '976' "
                                 "AND B.Argumento = A.cod_pais") +
                  b.condition + QStringLiteral(" ORDER BY A.Beneficiario, A.tipo_doc, A.nro_doc"),
              b.params);
    // The totals follow every load, so they always match the rows just read.
    pTotales();
}

void FrmQZNNonDomiciledList::cmdNoDomic_Click(int Index) {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    ReturnExchange scratch;
    // Without an exchange service, the values go into a local object that is dropped when the
    // click ends.
    ReturnExchange& exchange = s.exchange ? *s.exchange : scratch;
    QueryTableModel& list = f.list(ctl::grdGastos);
    const int row = list.currentRow();
    // The editor's action is 0 for New and 1 for Modify. Either way, the list is read again
    // afterwards, whether or not the dialog ran.
    const auto open = [&](int iAccion) {
        // The list read again keeps the beneficiary just written chosen.
        std::optional<WrittenRow> written;
        if (s.db) {
            // WrittenRow is built from the same table the list reads and keyed on document type
            // and number. A later choose can then find the row the editor wrote.
            written.emplace(*s.db, beneficiariesOf(f, rucDeclarante()).table,
                            QStringList{QStringLiteral("tipo_doc"), QStringLiteral("nro_doc")},
                            list);
        }
        if (s.forms && s.util) {
            markChangedWhenRowsChange(f, listTables(), [&] {
                // The editor gets the taxpayer and the row's values through the exchange; the two
                // empty values in the list carry nothing.
                fAbreFormulario(exchange.gsRucDeclarante, iAccion, QStringLiteral("frmNoDomic"),
                                QString(), QString(), f.bHistorico, f.sCorrel,
                                QVariantList{QString(), QString()}, *s.util, *s.forms);
            });
        }
        refresh(written ? &*written : nullptr);
    };

    switch (Index) {
    case 0:
        exchange.gsRucDeclarante = rucDeclarante();
        open(0);
        break;
    case 1:
        // Modify with no current row opens nothing and only clears the busy pointer.
        if (row < 0) {
            f.busyPointer = false;
            return;
        }
        exchange.gsRucDeclarante = rucDeclarante();
        // The row's stored texts go into the exchange so the editor opens already filled. Null
        // cells become empty strings.
        exchange.gsNoDomTipoDoc = storedCellText(list, row, QStringLiteral("tipo_doc"));
        exchange.gsNoDomNumDoc = storedCellText(list, row, QStringLiteral("nro_doc"));
        exchange.gsNoDomBeneficiario = storedCellText(list, row, QStringLiteral("Beneficiario"));
        exchange.gsNoDomPais = storedCellText(list, row, QStringLiteral("cod_pais"));
        exchange.gsNoDomDireccion = storedCellText(list, row, QStringLiteral("direccion"));
        exchange.gsNoDomSinRetencion = storedCellText(list, row, QStringLiteral("No_retencion"));
        exchange.gsNoDomRetencion = storedCellText(list, row, QStringLiteral("retencion"));
        exchange.gsNoDomMontoRetenido = storedCellText(list, row, QStringLiteral("mto_retenido"));
        open(1);
        break;
    case 2: {
        exchange.gsRucDeclarante = rucDeclarante();
        // An empty list says nothing; beneficiaries listed but none chosen are told so.
        if (chosenRow(list, *s.util, {QString(), kNoRowChosenToDelete}) < 0) {
            f.busyPointer = false;
            return;
        }
        const Answer answer = s.messages->show(
            {QStringLiteral("Si Elimina los datos de No domiciliados eliminará también el "
                            "detalle de Gastos. ¿Confirma que va a eliminar?"),
             f.caption, Buttons::YesNo, Icon::Question, 1});
        if (answer != Answer::Yes) {
            f.busyPointer = false;
            return;
        }
        if (!s.db) {
            return;
        }
        // The beneficiary and its expense detail, working and final, go
        // together or not at all.
        db::Database& db = *s.db;
        // The same parameters serve all three deletes: the return's key first, then the document
        // type and number of the current row.
        const db::Params params{exchange.gsRucDeclarante, s.periodo, s.formulario,
                                storedCellText(list, row, QStringLiteral("tipo_doc")),
                                storedCellText(list, row, QStringLiteral("nro_doc"))};
        // runRowsCommand takes the set of tables the delete touches, so the beneficiary and its
        // expense rows go together.
        runRowsCommand(f, listTables(), [&] { deleteBeneficiary(db, params); });
        // No written row after a delete, so the list returns with its first row current.
        refresh();
        break;
    }
    default:
        break;
    }
}

void FrmQZNNonDomiciledList::deleteBeneficiary(db::Database& db, const db::Params& params) {
    // Only the final beneficiaries table with SEMANA = 0 is cleared; the history table is not
    // touched.
    db.execute(QStringLiteral("DELETE FROM FMBWNODOMIC") + kReturnRowsWhere +
                   QStringLiteral(" AND SEMANA = 0 AND TIPO_DOC = ? AND NRO_DOC = ?"),
               params);
    // The expense detail is removed from both the working and the final tables with the same key.
    for (const char* table : {"TMPFMBWGNDOMRRTA", "FMBWGNDOMRRTA"}) {
        db.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) + kReturnRowsWhere +
                       QStringLiteral(" AND tipo_doc = ? AND nro_doc = ?"),
                   params);
    }
}

void FrmQZNNonDomiciledList::grdGastos_DblClick() {
    // On a sent return, a double-click does nothing, so its rows cannot be opened for changes.
    if (!form().bHistorico) {
        cmdNoDomic_Click(1);
    }
}

void FrmQZNNonDomiciledList::grdGastos_RowColChange() {
    pTotales();
}

void FrmQZNNonDomiciledList::refresh(const WrittenRow* written) {
    FrmQZNModel& f = form();
    if (db::Database* db = f.services().db) {
        QueryTableModel& list = f.list(ctl::grdGastos);
        list.refresh(*db);
        // Choosing the written row happens after the refresh, because a refresh resets the current
        // row.
        if (written) {
            written->choose(*db, list);
        }
    }
    // The list read again moves its current row, which brings its totals up
    // to date.
    grdGastos_RowColChange();
}

void FrmQZNNonDomiciledList::pTotales() {
    FrmQZNModel& f = form();
    db::Database* db = f.services().db;
    if (!db) {
        return;
    }
    // The totals add the amounts of the rows the list shows (the sent copy's
    // rows for a sent return); with no row both are empty.
    const Beneficiaries b = beneficiariesOf(f, rucDeclarante());
    // ifnull turns Null into an empty text before val. sum gives Null when there are no rows, and
    // the code below then leaves the total empty.
    db::Query q = db->query(QStringLiteral("SELECT sum(val(ifnull(A.No_retencion, ''))), "
                                           "sum(val(ifnull(A.retencion, ''))) FROM ") +
                                b.table + QStringLiteral(" AS A") + b.condition,
                            b.params);
    QString notSubject;
    QString subject;
    // Each total is formatted separately; a Null sum leaves its field empty rather than showing
    // zero.
    if (q.next()) {
        if (!q.value(0).isNull()) {
            notSubject = vb::Format(q.value(0).toDouble(), kTotalPicture);
        }
        if (!q.value(1).isNull()) {
            subject = vb::Format(q.value(1).toDouble(), kTotalPicture);
        }
    }
    ControlRegistry& controls = f.controls();
    // Both fields are written on every call, so a list that becomes empty also clears the old
    // totals.
    controls.setFieldText(ctl::txtTotalNoSujeto, notSubject);
    controls.setFieldText(ctl::txtTotalSujeto, subject);
}

} // namespace kvr
