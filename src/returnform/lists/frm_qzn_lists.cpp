#include "frm_qzn_lists.h"

#include "db_types.h"
#include "form_dispatcher.h"
#include "host_tables.h"
#include "return_control_names.h"
#include "return_rows.h"
#include "row_choice.h"
#include "utilitarios.h"
#include "vb_number.h"
#include "vb_text.h"

#include <QDate>
#include <array>
#include <optional>
#include <vector>

namespace kvr {

// The types of a list's fields stand beside the list, which the header
// declares, rather than in the anonymous namespace.

// How Modify finds out that the list has no row to hand over.
enum class ModifyCheck {
    NullField,        // the named field of the current row is Null: nothing happens
    NoCurrentRecord,  // no current row: the pointer back to normal, nothing else
    PartnersMessage,  // no row: a message box titled with the form's caption
    DataAndSelection, // no row, or an empty first column: the helper object's message
};

// A key column of the delete: the column and how its value is bound.
struct KeyColumn {
    const char* field;
    bool date = false;     // bound as a date, whatever text the row holds
    bool nullable = false; // not part of the table's key: a Null matches a Null
};

// One list: its buttons, grid and working table, the dialog it opens with the
// fields it hands over on Modify, the columns its delete binds, its tests,
// its question and, for two lists, its import.
struct DetailList {
    ctl::ControlArray buttons;
    QLatin1StringView grid;
    const char* table;
    const char* dialog;
    // The kind of financial operation handed over first ("1", "2"), and fixed
    // in the delete; nullptr for the other lists.
    const char* kind;
    std::vector<const char*> handOver;
    std::vector<KeyColumn> deleteKey;
    ModifyCheck modifyCheck;
    const char* modifyField; // ModifyCheck::NullField
    // Delete on an empty list: the message; nullptr where the selection test alone applies.
    const char* emptyDeleteMessage;
    const char* question;
    Icon questionIcon;
    int questionDefault;   // 0 Yes, 1 No
    const char* importKey; // nullptr: no Import button
    int importMode;
    // Profit distribution and vehicles: a No answer to the delete question
    // makes the first row current.
    bool placesRow;
};

namespace {

const char* const kDeleteQuestionRetention = "¿ Esta seguro de eliminar el registro ? ";

const DetailList kPartners{ctl::cmdSocios,
                           ctl::grdPricipalesSocios,
                           "TMPFMBWSOCIOS",
                           "frmDetalleSocios",
                           nullptr,
                           {"tipo_socio", "tipo_doc_socio", "nro_doc_socio"},
                           {{"tipo_socio"}, {"tipo_doc_socio"}, {"nro_doc_socio"}},
                           ModifyCheck::PartnersMessage,
                           nullptr,
                           nullptr,
                           "Desea eliminar los datos del socio ?",
                           Icon::Question,
                           1,
                           "frmImportarSocios",
                           1,
                           false};

const DetailList kRentals{ctl::cmdAlquileres,
                          ctl::grdAlquileres,
                          "TMPFMBWALQUILER",
                          "frmDetalleAlquileres",
                          nullptr,
                          {"tipo_doc", "nro_doc"},
                          {{"tipo_doc"}, {"nro_doc"}},
                          ModifyCheck::NullField,
                          "tipo_doc",
                          "No existen registros para eliminar.",
                          "Desea eliminar los datos del alquiler ?",
                          Icon::Question,
                          1,
                          nullptr,
                          0,
                          false};

const DetailList kShrinkage{
    ctl::cmdMermas,
    ctl::grdMermas,
    "TMPFMBWMERMAS",
    "frmDetalleMermas",
    nullptr,
    {"ind_inf_tecnico", "num_inf_tecnico", "tip_documento", "num_documento"},
    {{"ind_inf_tecnico"}, {"num_inf_tecnico"}, {"tip_documento"}, {"num_documento"}},
    ModifyCheck::NullField,
    "tip_documento",
    nullptr,
    "Desea eliminar los datos de la merma ?",
    Icon::Question,
    1,
    nullptr,
    0,
    false};

// The write-off's own number is part of the delete, so a row that shares
// every other key column with another one goes alone.
const DetailList kWriteOffs{
    ctl::cmdDesmedros,
    ctl::grdDesmedros,
    "TMPFMBWDESMEDROS",
    "frmDetalleDesmedros",
    nullptr,
    {"ind_destruccion", "tip_documento", "num_documento", "id_juzg_paz", "num_corr_desm"},
    {{"ind_destruccion"}, {"tip_documento"}, {"num_documento"}, {"id_juzg_paz"}, {"num_corr_desm"}},
    ModifyCheck::NullField,
    "tip_documento",
    nullptr,
    "Desea eliminar los datos del desmedro ?",
    Icon::Question,
    1,
    nullptr,
    0,
    false};

const DetailList kRoyalties{ctl::cmdRegalias,
                            ctl::grdRegalias,
                            "TMPFMBWREGALIAS",
                            "frmDetalleRegalias",
                            nullptr,
                            {"tip_documento", "num_documento", "fec_contrato"},
                            {{"tip_documento"}, {"num_documento"}, {"fec_contrato", true}},
                            ModifyCheck::NullField,
                            "tip_documento",
                            nullptr,
                            "Desea eliminar los datos de la regalía ?",
                            Icon::Question,
                            1,
                            nullptr,
                            0,
                            false};

const DetailList kExtraordinaryLosses{ctl::cmdPerdidasExtraord,
                                      ctl::grdPerdidasExtraord,
                                      "TMPFMBWPEREXTRA",
                                      "frmPerdidasExtraord",
                                      nullptr,
                                      {"num_corr_perd"},
                                      {{"num_corr_perd"}},
                                      ModifyCheck::NullField,
                                      "num_corr_perd",
                                      nullptr,
                                      "Desea eliminar los datos de la pérdida extraordinaria ?",
                                      Icon::Question,
                                      1,
                                      nullptr,
                                      0,
                                      false};

// The two financial-operations lists share one working table; each delete
// fixes its own kind, so it never reaches a row of the other list.
const std::vector<KeyColumn> kOperationKey{
    {"correl_cont"}, {"tip_documento", false, true}, {"num_documento", false, true}};

const DetailList kOperationsAdministered{ctl::cmdOperAdminis,
                                         ctl::grdOperAdministradas,
                                         "TMPFMBWOPERFIN",
                                         "frmOperacFinancieras",
                                         "1",
                                         {"correl_cont", "tip_documento", "num_documento"},
                                         kOperationKey,
                                         ModifyCheck::NullField,
                                         "correl_cont",
                                         nullptr,
                                         "Desea eliminar los datos de la operacion ?",
                                         Icon::Question,
                                         1,
                                         nullptr,
                                         0,
                                         false};

const DetailList kOperationsAdministering{ctl::cmdAdministradorOper,
                                          ctl::grdAdmistOperaciones,
                                          "TMPFMBWOPERFIN",
                                          "frmOperacFinancieras",
                                          "2",
                                          {"correl_cont", "tip_documento", "num_documento"},
                                          kOperationKey,
                                          ModifyCheck::NoCurrentRecord,
                                          nullptr,
                                          nullptr,
                                          "Desea eliminar los datos de la operacion ?",
                                          Icon::Question,
                                          1,
                                          nullptr,
                                          0,
                                          false};

const DetailList kDistribution{ctl::cmdDistribucion,
                               ctl::grdDistribucion,
                               "TMPFQZNREDUIT",
                               "frmRetDistribucionUtil",
                               nullptr,
                               {"tipo_doc", "nro_doc", "num_correlativo"},
                               {{"tipo_doc"}, {"nro_doc"}, {"num_correlativo"}},
                               ModifyCheck::DataAndSelection,
                               nullptr,
                               "No existen datos para eliminar.",
                               kDeleteQuestionRetention,
                               Icon::None,
                               0,
                               "frmImportarU41",
                               0,
                               true};

const DetailList kVehicles{ctl::cmdVehiculos,
                           ctl::grdVehiculos,
                           "TMPFMBWVEHIC",
                           "frmDetVehiculos",
                           nullptr,
                           {"cod_categ", "des_placa"},
                           {{"cod_categ"}, {"des_placa"}},
                           ModifyCheck::DataAndSelection,
                           nullptr,
                           "No existen datos para eliminar.",
                           kDeleteQuestionRetention,
                           Icon::Question,
                           0,
                           nullptr,
                           0,
                           true};

using ClickHandler = void (FrmQZNLists::*)(int);

struct Installed {
    const DetailList* list;
    ClickHandler handler;
};

const std::array<Installed, 10> kLists{{
    {&kPartners, &FrmQZNLists::cmdSocios_Click},
    {&kRentals, &FrmQZNLists::cmdAlquileres_Click},
    {&kShrinkage, &FrmQZNLists::cmdMermas_Click},
    {&kWriteOffs, &FrmQZNLists::cmdDesmedros_Click},
    {&kRoyalties, &FrmQZNLists::cmdRegalias_Click},
    {&kExtraordinaryLosses, &FrmQZNLists::cmdPerdidasExtraord_Click},
    {&kOperationsAdministered, &FrmQZNLists::cmdOperAdminis_Click},
    {&kOperationsAdministering, &FrmQZNLists::cmdAdministradorOper_Click},
    {&kDistribution, &FrmQZNLists::cmdDistribucion_Click},
    {&kVehicles, &FrmQZNLists::cmdVehiculos_Click},
}};

QString text(const char* s) {
    return QString::fromUtf8(s);
}

// A date as the row holds it: a day without its time, or nothing when the
// stored value is no date.
std::optional<QDate> dateOf(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QDate) {
        return stored.toDate();
    }
    if (const auto moment = db::parseDateTime(stored.toString())) {
        return moment->date();
    }
    return std::nullopt;
}

// A value of the current row as the dialogs take it: dates as dd/mm/yyyy,
// everything else as its text ("" for Null).
QString handOverText(const QVariant& stored, bool date) {
    if (stored.isNull()) {
        return {};
    }
    if (date) {
        if (const auto day = dateOf(stored)) {
            return db::dayMonthYear(*day);
        }
    }
    return stored.toString();
}

bool isDateField(const DetailList& def, const char* field) {
    for (const KeyColumn& key : def.deleteKey) {
        if (key.date && qstrcmp(key.field, field) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void FrmQZNLists::install(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    for (const Installed& entry : kLists) {
        const int last = entry.list->importKey ? 3 : 2;
        for (int index = 0; index <= last; ++index) {
            const ClickHandler handler = entry.handler;
            controls.setHandler(entry.list->buttons[index], ControlEvent::Click,
                                [&form, handler, index] { (FrmQZNLists(form).*handler)(index); });
        }
    }
    controls.setHandler(ctl::grdDistribucion, ControlEvent::DoubleClick,
                        [&form] { FrmQZNLists(form).grdDistribucion_DblClick(); });
    controls.setHandler(ctl::grdVehiculos, ControlEvent::DoubleClick,
                        [&form] { FrmQZNLists(form).grdVehiculos_DblClick(); });
}

void FrmQZNLists::cmdSocios_Click(int Index) {
    click(kPartners, Index);
}
void FrmQZNLists::cmdAlquileres_Click(int Index) {
    click(kRentals, Index);
}
void FrmQZNLists::cmdMermas_Click(int Index) {
    click(kShrinkage, Index);
}
void FrmQZNLists::cmdDesmedros_Click(int Index) {
    click(kWriteOffs, Index);
}
void FrmQZNLists::cmdRegalias_Click(int Index) {
    click(kRoyalties, Index);
}
void FrmQZNLists::cmdPerdidasExtraord_Click(int Index) {
    click(kExtraordinaryLosses, Index);
}
void FrmQZNLists::cmdOperAdminis_Click(int Index) {
    click(kOperationsAdministered, Index);
}
void FrmQZNLists::cmdAdministradorOper_Click(int Index) {
    click(kOperationsAdministering, Index);
}
void FrmQZNLists::cmdDistribucion_Click(int Index) {
    click(kDistribution, Index);
}
void FrmQZNLists::cmdVehiculos_Click(int Index) {
    click(kVehicles, Index);
}

void FrmQZNLists::grdDistribucion_DblClick() {
    if (!form().bHistorico) {
        modificar(kDistribution);
    }
}

void FrmQZNLists::grdVehiculos_DblClick() {
    if (!form().bHistorico) {
        modificar(kVehicles);
    }
}

QString FrmQZNLists::listRuc() const {
    return form().rowsRuc();
}

void FrmQZNLists::click(const DetailList& def, int index) {
    switch (index) {
    case 0:
        nuevo(def);
        break;
    case 1:
        modificar(def);
        break;
    case 2:
        eliminar(def);
        break;
    case 3:
        if (def.importKey) {
            importar(def);
        }
        break;
    default:
        break;
    }
}

void FrmQZNLists::nuevo(const DetailList& def) {
    QueryTableModel& list = form().list(def.grid);
    // At most 100 partners: the user is told, no dialog opens, the list is read again.
    if (&def == &kPartners && list.rowCount() >= 100) {
        form().services().messages->show(
            {QStringLiteral(" Solo deben registrarse los 100 principales socios. Estan "
                            "registrados ") +
                 vb::Str(list.rowCount()),
             form().caption, Buttons::Ok, Icon::Critical, 0});
        refresh(def);
        return;
    }
    QVariantList values;
    if (def.kind) {
        values << text(def.kind);
    }
    for (std::size_t i = 0; i < def.handOver.size(); ++i) {
        values << QString();
    }
    const std::optional<WrittenRow> written = writtenRow(def);
    openDialogOver(def, 1, values);
    refresh(def, written);
}

void FrmQZNLists::modificar(const DetailList& def) {
    QueryTableModel& list = form().list(def.grid);
    const int row = list.currentRow();
    switch (def.modifyCheck) {
    case ModifyCheck::NullField:
        if (row < 0 || list.value(row, text(def.modifyField)).isNull()) {
            return;
        }
        break;
    case ModifyCheck::NoCurrentRecord:
        if (row < 0) {
            form().busyPointer = false;
            return;
        }
        break;
    case ModifyCheck::PartnersMessage:
        // A list with rows but none current has nothing to modify either.
        if (list.rowCount() == 0 || row < 0) {
            form().services().messages->show(
                {QStringLiteral(" No existen registros para modificar"), form().caption,
                 Buttons::Ok, Icon::Critical, 0});
            return;
        }
        break;
    case ModifyCheck::DataAndSelection:
        if (list.rowCount() < 1) {
            showError(QStringLiteral("No existen datos para modificar."));
            return;
        }
        if (firstColumnText(def).isEmpty()) {
            showError(QStringLiteral("Tiene que seleccionar el registro a modificar."));
            return;
        }
        break;
    }
    QVariantList values;
    if (def.kind) {
        values << text(def.kind);
    }
    for (const char* field : def.handOver) {
        values << handOverText(list.value(row, text(field)), isDateField(def, field));
    }
    const std::optional<WrittenRow> written = writtenRow(def);
    openDialogOver(def, 2, values);
    refresh(def, written);
}

void FrmQZNLists::eliminar(const DetailList& def) {
    QueryTableModel& list = form().list(def.grid);
    // An empty list says its own text, or the one of a row not chosen.
    const QString noRows =
        def.emptyDeleteMessage ? text(def.emptyDeleteMessage) : kNoRowChosenToDelete;
    const int row = chosenRow(list, *form().services().util, {noRows, kNoRowChosenToDelete});
    if (row < 0) {
        return;
    }
    const Answer answer =
        form().services().messages->show({text(def.question), form().caption, Buttons::YesNo,
                                          def.questionIcon, def.questionDefault});
    if (answer != Answer::Yes) {
        form().busyPointer = false;
        if (def.placesRow && list.rowCount() > 0) {
            list.setCurrentRow(0);
        }
        return;
    }

    // The chosen row alone: the return's key, then the row's own key values,
    // each bound.
    QString sql = QStringLiteral("DELETE FROM ") + text(def.table) + kReturnRowsWhere;
    db::Params params{listRuc(), form().services().periodo, form().services().formulario};
    if (def.kind) {
        sql += QStringLiteral(" AND ind_tipo_oper = ?");
        params.push_back(QString::fromLatin1(def.kind).toInt());
    }
    for (const KeyColumn& key : def.deleteKey) {
        sql += QStringLiteral(" AND %1 %2 ?")
                   .arg(text(key.field), key.nullable ? QStringLiteral("IS") : QStringLiteral("="));
        const QVariant stored = list.value(row, text(key.field));
        std::optional<QDate> day;
        if (key.date) {
            day = dateOf(stored);
        }
        params.push_back(day ? QVariant(*day) : stored);
    }
    if (db::Database* db = form().services().db) {
        runRowsCommand(form(), {text(def.table)}, [&] { db->execute(sql, params); });
    }
    // Also after a refused statement: the list shows the rows still there.
    refresh(def);
}

void FrmQZNLists::importar(const DetailList& def) {
    QueryTableModel& list = form().list(def.grid);
    // The partners' import counts on from the rows listed, up to 100 in all.
    const QVariantList values{&def == &kPartners ? QString::number(list.rowCount()) : QString()};
    markChangedWhenRowsChange(form(), {text(def.table)},
                              [&] { openDialog(text(def.importKey), def.importMode, values); });
    refresh(def);
}

void FrmQZNLists::openDialogOver(const DetailList& def, int mode, const QVariantList& values) {
    markChangedWhenRowsChange(form(), {text(def.table)},
                              [&] { openDialog(text(def.dialog), mode, values); });
}

void FrmQZNLists::openDialog(const QString& key, int mode, const QVariantList& values) {
    const FrmQZNModel::Services& services = form().services();
    if (!services.forms) {
        return;
    }
    cUtilitarios spare{*services.messages};
    const cUtilitarios& util = services.util ? *services.util : spare;
    fAbreFormulario(listRuc(), mode, key, QString(), QString(), form().bHistorico, form().sCorrel,
                    values, util, *services.forms);
}

std::optional<WrittenRow> FrmQZNLists::writtenRow(const DetailList& def) {
    db::Database* db = form().services().db;
    if (!db) {
        return std::nullopt;
    }
    QStringList key;
    for (const KeyColumn& column : def.deleteKey) {
        key << text(column.field);
    }
    return WrittenRow(*db, text(def.table), key, form().list(def.grid));
}

void FrmQZNLists::refresh(const DetailList& def, const std::optional<WrittenRow>& written) {
    db::Database* db = form().services().db;
    if (!db) {
        return;
    }
    // The list's query selects the return's rows: a new return's lists
    // follow the taxpayer it adopts when it adopts one.
    QueryTableModel& list = form().list(def.grid);
    list.refresh(*db);
    if (written) {
        written->choose(*db, list);
    }
}

QString FrmQZNLists::firstColumnText(const DetailList& def) {
    QueryTableModel& list = form().list(def.grid);
    const int row = list.currentRow();
    if (row < 0 || list.columnCount() == 0) {
        return {};
    }
    // The stored value: a code that its value list does not name still counts.
    const QVariant stored = list.value(row, list.column(0).field);
    return stored.isNull() ? QString() : stored.toString();
}

void FrmQZNLists::showError(const QString& message) {
    listError(message);
}

} // namespace kvr
