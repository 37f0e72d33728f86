/*
 * Wires the Yes/No topic questions of the identification part to what each answer opens, closes or
 * clears. The six detail-list questions share one path: a ListTopic constant describes the list,
 * listTopicClick enables it on Yes and, on a No over rows, asks, deletes the topic's working rows
 * through deleteTopicRows and goes back to Yes if any row survives. The box questions close boxes
 * through closeBox; donations only register stored-box ranges for the save to drop, and a later
 * Yes takes that registration back. Mining and hydrocarbons exclude each other: each Yes first
 * applies the other's No, and only then are the mining lists told to follow both answers.
 */
#include "frm_qzn_topics.h"

#include "box_list_boxes.h"
#include "command.h"
#include "frm_qzn_mining_lists.h"
#include "host_tables.h"
#include "return_control_names.h"
#include "return_rows.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kvr {

// A question that governs a detail list: the list's buttons (elements 0 to
// 2), its grid, the confirmation of a No that would discard rows, the
// working table that holds the rows and, for the financial operations, the
// kind of operation (ind_tipo_oper) the list shows.
struct ListTopic {
    QLatin1StringView option;
    ctl::ControlArray buttons;
    QLatin1StringView grid;
    // A UTF-8 text, turned into a QString by name() when the question box is shown.
    const char* confirmation;
    // The working table name, pasted as it stands after DELETE FROM in deleteTopicRows.
    const char* table;
    int operationKind = 0; // 0: every row of the return in the table
    // Only the extraordinary-losses topic sets this. Its Yes then marks the return changed outside
    // an opening, and a No that closes the list marks it too.
    bool marksChange = false;
};

namespace {

// Aggregate initialisation follows the field order. The first three topics leave operationKind at
// 0 and marksChange false, so a confirmed No deletes every row of the return's key in their table.
const ListTopic kMermas{
    ctl::OptMermas, ctl::cmdMermas, ctl::grdMermas,
    "Usted tiene registrado detalle de Mermas. Si selecciona NO se eliminarán los registros. "
    "¿Desea continuar?",
    "TMPFMBWMERMAS"};
const ListTopic kDesmedros{
    ctl::OptDesmedros, ctl::cmdDesmedros, ctl::grdDesmedros,
    "Usted tiene registrado detalle de Desmedros. Si selecciona NO se eliminarán los registros. "
    "¿Desea continuar?",
    "TMPFMBWDESMEDROS"};
const ListTopic kRegalias{
    ctl::OptRegalias, ctl::cmdRegalias, ctl::grdRegalias,
    "Usted tiene registrado detalle de Regalías. Si selecciona NO se eliminarán los registros. "
    "¿Desea continuar?",
    "TMPFMBWREGALIAS"};
const ListTopic kPerdidaExtraord{
    ctl::OptPerdidaExtraord,
    ctl::cmdPerdidasExtraord,
    ctl::grdPerdidasExtraord,
    "Usted tiene registrado detalle de Pérdidas Extraordinarias. Si selecciona NO se eliminarán "
    "los registros. ¿Desea continuar?",
    "TMPFMBWPEREXTRA",
    0,
    true};
// Both financial-operations topics share TMPFMBWOPERFIN. Kinds 1 and 2 keep a confirmed No on one
// question from deleting the other's rows.
const ListTopic kOperFinAdmin{
    ctl::OptOperFinAdmin,
    ctl::cmdOperAdminis,
    ctl::grdOperAdministradas,
    "Usted tiene registrado detalle de operaciones. Si selecciona NO se eliminarán los "
    "registros. ¿Desea continuar?",
    "TMPFMBWOPERFIN",
    1};
const ListTopic kOperAdminFin{
    ctl::OptOperAdminFin,
    ctl::cmdAdministradorOper,
    ctl::grdAdmistOperaciones,
    "Usted tiene registrado detalle de operaciones administradas. Si selecciona NO se eliminarán "
    "los registros. ¿Desea continuar?",
    "TMPFMBWOPERFIN",
    2};

// The title of the box that reports a statement the database refused.

// The stored boxes of the donations detail, dropped by a No.
const std::pair<int, int> kDonationBoxes[] = {{250, 264}, {510, 519}};

// Only an exact pair counts: a registered range such as {250, 260} is not taken for a donation
// range.
bool isDonationRange(const std::pair<int, int>& range) {
    return std::find(std::begin(kDonationBoxes), std::end(kDonationBoxes), range) !=
           std::end(kDonationBoxes);
}

// The empty text of the reorganisation date.
const QString kEmptyDate = QStringLiteral("__/__/____");

QString name(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

void FrmQZNTopics::install(FrmQZNModel& form) {
    using Handler = void (FrmQZNTopics::*)(int);
    // Pointers to member handlers, so one loop installs all seventeen questions in the same way.
    const std::pair<QLatin1StringView, Handler> handlers[] = {
        {ctl::OptMermas, &FrmQZNTopics::OptMermas_Click},
        {ctl::OptDesmedros, &FrmQZNTopics::OptDesmedros_Click},
        {ctl::OptRegalias, &FrmQZNTopics::OptRegalias_Click},
        {ctl::OptPerdidaExtraord, &FrmQZNTopics::OptPerdidaExtraord_Click},
        {ctl::OptOperFinAdmin, &FrmQZNTopics::OptOperFinAdmin_Click},
        {ctl::OptOperAdminFin, &FrmQZNTopics::OptOperAdminFin_Click},
        {ctl::OptIngAnual, &FrmQZNTopics::OptIngAnual_Click},
        {ctl::OptDonaciones, &FrmQZNTopics::OptDonaciones_Click},
        {ctl::OptReorganizacion, &FrmQZNTopics::OptReorganizacion_Click},
        {ctl::OptActEco, &FrmQZNTopics::OptActEco_Click},
        {ctl::OptAlquileres, &FrmQZNTopics::OptAlquileres_Click},
        {ctl::OptMineria, &FrmQZNTopics::OptMineria_Click},
        {ctl::OptHidrocarburos, &FrmQZNTopics::OptHidrocarburos_Click},
        {ctl::OptContMonExt, &FrmQZNTopics::OptContMonExt_Click},
        {ctl::OptPTransfRealizo, &FrmQZNTopics::OptPTransfRealizo_Click},
        {ctl::OptPTransaccPaisesNBI, &FrmQZNTopics::OptPTransaccPaisesNBI_Click},
        {ctl::OptArrastre2005, &FrmQZNTopics::OptArrastre2005_Click},
    };
    for (const auto& entry : handlers) {
        const auto handler = entry.second;
        // The form is captured by reference and must outlive the option handlers. A new
        // FrmQZNTopics is built over it for each click.
        form.controls().option(entry.first).onClick = [&form, handler](int index) {
            FrmQZNTopics topics(form);
            (topics.*handler)(index);
        };
    }
}

// --- Questions that govern a detail list -----------------------------------------------------

void FrmQZNTopics::OptMermas_Click(int Index) {
    listTopicClick(kMermas, Index);
}

void FrmQZNTopics::OptDesmedros_Click(int Index) {
    listTopicClick(kDesmedros, Index);
}

void FrmQZNTopics::OptRegalias_Click(int Index) {
    listTopicClick(kRegalias, Index);
}

void FrmQZNTopics::OptPerdidaExtraord_Click(int Index) {
    listTopicClick(kPerdidaExtraord, Index);
}

void FrmQZNTopics::OptOperFinAdmin_Click(int Index) {
    listTopicClick(kOperFinAdmin, Index);
}

void FrmQZNTopics::OptOperAdminFin_Click(int Index) {
    listTopicClick(kOperAdminFin, Index);
}

// Index 1 opens the list. Index 0 closes it, after a confirmation when rows exist. Any other index
// does nothing.
void FrmQZNTopics::listTopicClick(const ListTopic& topic, int index) {
    FrmQZNModel& f = form();
    if (index == 1) {
        setListEnabled(topic, true);
        if (topic.marksChange && !f.bCargando) {
            f.markChanged();
        }
        return;
    }
    if (index != 0) {
        return;
    }
    // An opening restores the answer before the lists hold their rows: the
    // list keeps the state it has.
    if (f.bCargando) {
        return;
    }
    QueryTableModel& list = f.list(topic.grid);
    // An empty list closes at once, with no question and no delete.
    if (list.rowCount() > 0) {
        const Answer answer = f.services().messages->show(
            {name(topic.confirmation), f.caption, Buttons::YesNo, Icon::Question, 0});
        // The short-circuit keeps deleteTopicRows to a confirmed Yes. The count is checked again
        // after the refresh because the delete is limited to rowsRuc, the period and the form, so
        // rows listed under another key survive it.
        if (answer != Answer::Yes || !deleteTopicRows(topic) || list.rowCount() > 0) {
            // The rows stay (declined, refused by the database, or not rows
            // of this return's key), so the answer goes back to Yes, whose
            // handler opens the list again: a No never stands over rows.
            OptionPair& pair = f.controls().option(topic.option);
            // Clearing before select(1) makes the pair show Yes alone, even if both elements held
            // a value.
            pair.clear();
            pair.select(1);
            return;
        }
    }
    setListEnabled(topic, false);
    if (topic.marksChange) {
        f.markChanged();
    }
}

// Returns false without a database, which sends listTopicClick back to Yes with the rows kept.
bool FrmQZNTopics::deleteTopicRows(const ListTopic& topic) {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (!s.db) {
        return false;
    }
    // kReturnRowsWhere binds the return key. Its three parameters come first, in the order given
    // here.
    QString sql = QStringLiteral("DELETE FROM ") + name(topic.table) + kReturnRowsWhere;
    db::Params params{f.rowsRuc(), s.periodo, s.formulario};
    // The kind's placeholder is appended last, so its value must be pushed after the key
    // parameters.
    if (topic.operationKind != 0) {
        sql += QStringLiteral(" AND ind_tipo_oper = ?");
        params.push_back(topic.operationKind);
    }
    // Rows deleted are a change of the return, whatever the topic's answer marks.
    const bool deleted =
        runRowsCommand(f, {name(topic.table)}, [&] { s.db->execute(sql, params); });
    // The list is re-read even when the command failed. listTopicClick then judges by what the
    // table still holds.
    f.list(topic.grid).refresh(*s.db);
    return deleted;
}

void FrmQZNTopics::setListEnabled(const ListTopic& topic, bool enabled) {
    ControlRegistry& controls = form().controls();
    // The three button elements, 0 to 2, of the topic's array.
    for (int i = 0; i <= 2; ++i) {
        controls.frame(topic.buttons[i]).enabled = enabled;
    }
    controls.frame(topic.grid).enabled = enabled;
}

// --- Questions that govern boxes -------------------------------------------------------------

void FrmQZNTopics::OptIngAnual_Click(int Index) {
    // Yes opens box 215 and No closes and empties it. Other indexes are ignored.
    if (Index == 1) {
        form().boxes().open(215);
    } else if (Index == 0) {
        closeBox(215);
    }
}

void FrmQZNTopics::OptDonaciones_Click(int Index) {
    FrmQZNModel& f = form();
    if (Index == 1) {
        // Box 227 is opened by hand, cyan and enabled, rather than through open().
        Box& box = f.boxes().box(227);
        box.color = BoxColor::Cyan;
        box.enabled = true;
        withdrawDonationDrop();
        // The donations typed before a No are still listed: the box shows
        // their total again (the opening shows the stored box instead).
        if (!f.bCargando && !f.bHistorico) {
            showBoxListTotal(f, 227);
        }
        return;
    }
    if (Index != 0) {
        return;
    }
    closeBox(227);
    // Nothing is deleted at once: an opening and a sent copy write nothing,
    // and the stored boxes go only when the return is saved with this answer.
    const auto& dropped = f.droppedBoxes();
    // A drop already registered is not registered twice. Repeated No answers leave one pair of
    // donation ranges.
    if (f.bCargando || f.bHistorico ||
        std::any_of(dropped.begin(), dropped.end(), isDonationRange)) {
        return;
    }
    // Both ranges, boxes 250 to 264 and 510 to 519, are registered for removal when the return is
    // saved.
    for (const auto& [first, last] : kDonationBoxes) {
        f.dropStoredBoxes(first, last);
    }
}

// A Yes after a No keeps the stored donation boxes: the drop is taken back,
// any other answer's drop stays.
void FrmQZNTopics::withdrawDonationDrop() {
    FrmQZNModel& f = form();
    // Copied into its own vector before clearDroppedBoxes, so the ranges to keep can be registered
    // again. Example: {250,264}, {510,519} and {300,310} leave only {300,310}.
    const std::vector<std::pair<int, int>> dropped = f.droppedBoxes();
    if (std::none_of(dropped.begin(), dropped.end(), isDonationRange)) {
        return;
    }
    f.clearDroppedBoxes();
    for (const auto& range : dropped) {
        if (!isDonationRange(range)) {
            f.dropStoredBoxes(range.first, range.second);
        }
    }
}

// Yes enables box 278, the reorganisation date (white) and its type list. No closes the box, greys
// the date and disables the list.
void FrmQZNTopics::OptReorganizacion_Click(int Index) {
    FrmQZNModel& f = form();
    BoxStore& boxes = f.boxes();
    ControlRegistry& controls = f.controls();
    Box& date = controls.field(ctl::mkeFechaReorganiza);
    ComboState& type = controls.combo(ctl::cboTipoReorganizacion);
    if (Index == 1) {
        Box& box278 = boxes.box(278);
        box278.enabled = true;
        box278.color = BoxColor::Cyan;
        date.enabled = true;
        date.color = BoxColor::White;
        type.enabled = true;
    } else if (Index == 0) {
        closeBox(278);
        const FrmQZNModel::Services& s = f.services();
        // The detail rows of box 278 are deleted only outside an opening and a sent copy, and only
        // with a database.
        if (!f.bCargando && !f.bHistorico && s.db) {
            runCommand(*s.db, *s.messages, sqlErrorTitle(), [&] {
                s.db->execute(QStringLiteral("DELETE FROM TMPFMBWDETVAR WHERE casilla = ?"),
                              {QStringLiteral("278")});
            });
        }
        date.enabled = false;
        date.color = BoxColor::Grey;
        // During an opening the date and the type keep the values being restored.
        if (!f.bCargando) {
            controls.setFieldText(ctl::mkeFechaReorganiza, kEmptyDate);
        }
        type.enabled = false;
        if (!f.bCargando) {
            type.setListIndex(-1);
        }
    }
    // Outside an opening, any click marks the return changed, whatever its index.
    if (!f.bCargando) {
        f.markChanged();
    }
}

void FrmQZNTopics::closeBox(int box) {
    BoxStore& boxes = form().boxes();
    // Closed first, and emptied only outside an opening, so a loaded return keeps its stored text
    // in the box.
    boxes.close(box, false);
    if (!form().bCargando) {
        boxes.setText(box, QString());
    }
}

// --- Questions that govern a tab -------------------------------------------------------------

void FrmQZNTopics::OptActEco_Click(int Index) {
    if (Index == 0 || Index == 1) {
        // Tab 3 of SSTab3 follows the answer: enabled on Yes and disabled on No.
        form().controls().tabs(ctl::SSTab3).enabled[3] = Index == 1;
    }
}

void FrmQZNTopics::OptAlquileres_Click(int Index) {
    if (Index == 0 || Index == 1) {
        TabState& tabs = form().controls().tabs(ctl::SSTab4);
        // Tab 6 of SSTab4 is both enabled and shown on Yes, and disabled and hidden on No.
        tabs.enabled[6] = Index == 1;
        tabs.visible[6] = Index == 1;
    }
}

// --- Mining and hydrocarbons -----------------------------------------------------------------

void FrmQZNTopics::OptHidrocarburos_Click(int Index) {
    // The answer is applied first, so followAnswers sees both industries' states already settled.
    answerHydrocarbons(Index);
    FrmQZNMiningLists(form()).followAnswers();
}

void FrmQZNTopics::OptMineria_Click(int Index) {
    answerMining(Index);
    FrmQZNMiningLists(form()).followAnswers();
}

void FrmQZNTopics::answerHydrocarbons(int Index) {
    ControlRegistry& controls = form().controls();
    TabState& statements = controls.tabs(ctl::SSTab3);
    TabState& main = controls.tabs(ctl::SSTab1);
    if (Index == 1) {
        for (const int n : {275, 276, 277}) {
            form().boxes().open(n);
        }
        // answerMining(0) never calls back here, so there is no recursion. It shows main tabs 2
        // and 3; the line below hides tab 2 again, so after a hydrocarbons Yes tab 3 stays visible
        // and tab 2 hidden.
        answerMining(0);
        setLabelEnabled(ctl::Label1[44], false);
        setPairEnabled(ctl::OptMineria, false);
        // The mining pair ends up unanswered and disabled. Only a hydrocarbons No enables it
        // again.
        controls.option(ctl::OptMineria).clear();
        statements.enabled[4] = false;
        statements.enabled[5] = true;
        lockBenefitQuestion();
        main.visible[2] = false;
    } else if (Index == 0) {
        for (const int n : {275, 276, 277}) {
            closeBox(n);
        }
        setPairEnabled(ctl::OptMineria, true);
        setLabelEnabled(ctl::Label1[44], true);
        statements.enabled[5] = false;
        main.visible[2] = true;
    }
}

void FrmQZNTopics::answerMining(int Index) {
    ControlRegistry& controls = form().controls();
    TabState& statements = controls.tabs(ctl::SSTab3);
    TabState& main = controls.tabs(ctl::SSTab1);
    if (Index == 1) {
        form().boxes().open(228);
        // The hydrocarbons No enables mining's own pair and label, and the lines below disable
        // them again. Its statements tab 5 stays disabled, and mining hides main tabs 2 and 3 and
        // enables statements tab 4.
        answerHydrocarbons(0);
        setLabelEnabled(ctl::Label1[41], false);
        setPairEnabled(ctl::OptHidrocarburos, false);
        controls.option(ctl::OptHidrocarburos).clear();
        statements.enabled[4] = true;
        statements.enabled[5] = false;
        lockBenefitQuestion();
        main.visible[2] = false;
        main.visible[3] = false;
    } else if (Index == 0) {
        closeBox(228);
        setLabelEnabled(ctl::Label1[41], true);
        setPairEnabled(ctl::OptHidrocarburos, true);
        statements.enabled[4] = false;
        main.visible[2] = true;
        main.visible[3] = true;
    }
}

// The tax-benefit question, unanswered and locked: a mining or hydrocarbons
// return takes no benefit regime.
void FrmQZNTopics::lockBenefitQuestion() {
    ControlRegistry& controls = form().controls();
    setLabelEnabled(ctl::Label1[6], false);
    controls.option(ctl::OptBeneficiosTrib).clear();
    setPairEnabled(ctl::OptBeneficiosTrib, false);
    setLabelEnabled(ctl::Label1[9], false);
    ComboState& benefits = controls.combo(ctl::cboBeneficiosTrib);
    // The benefit list keeps its restored choice during an opening but is disabled either way. Box
    // 201 closes with it.
    if (!form().bCargando) {
        benefits.setListIndex(-1);
    }
    benefits.enabled = false;
    setLabelEnabled(ctl::Label1[36], false);
    closeBox(201);
}

// --- Dependent questions ---------------------------------------------------------------------

void FrmQZNTopics::OptContMonExt_Click(int Index) {
    if (Index == 1) {
        setPairEnabled(ctl::OptDecPagMonExt, true);
    } else if (Index == 0) {
        // A No disables the dependent pair and clears its answer; a Yes enables it unanswered.
        setPairEnabled(ctl::OptDecPagMonExt, false);
        form().controls().option(ctl::OptDecPagMonExt).clear();
    }
}

void FrmQZNTopics::OptPTransfRealizo_Click(int Index) {
    if (Index == 1) {
        // The obligation questions open only when transfers were made (Yes) and the NBI-countries
        // question is answered No (element 0).
        setObligationQuestionsOpen(
            form().controls().option(ctl::OptPTransaccPaisesNBI).isSelected(0));
    } else if (Index == 0) {
        setObligationQuestionsOpen(false);
    }
}

void FrmQZNTopics::OptPTransaccPaisesNBI_Click(int Index) {
    if (Index == 1) {
        setObligationQuestionsOpen(false);
    } else if (Index == 0) {
        // The mirror case: a No here opens them only when the transfers question stands at Yes.
        setObligationQuestionsOpen(form().controls().option(ctl::OptPTransfRealizo).isSelected(1));
    }
}

// The two obligation questions of transfer prices (the informative return
// and the technical study), each with its frame and caption: open, they keep
// their answers; closed, they lose them.
void FrmQZNTopics::setObligationQuestionsOpen(bool open) {
    ControlRegistry& controls = form().controls();
    for (const QLatin1StringView frame : {ctl::fraPTDesJurInf, ctl::fraPTEstudioTec}) {
        controls.frame(frame).enabled = open;
    }
    for (const QString& label : {ctl::Label1[35], ctl::Label1[71]}) {
        setLabelEnabled(label, open);
    }
    for (const QLatin1StringView question : {ctl::optPTDesJurInf, ctl::optPTEstudioTec}) {
        setPairEnabled(question, open);
        // Closing clears both obligation answers; opening leaves them as they are.
        if (!open) {
            controls.option(question).clear();
        }
    }
}

// --- The loss carry-forward system -----------------------------------------------------------

void FrmQZNTopics::OptArrastre2005_Click(int Index) {
    FrmQZNModel& f = form();
    // During an opening no message is shown; indexes other than 0 and 1 are ignored. Nothing is
    // stored here, the choice only informs.
    if (f.bCargando || (Index != 0 && Index != 1)) {
        return;
    }
    f.services().messages->show({QStringLiteral("Usted está optando por el sistema de arrastre ") +
                                     (Index == 0 ? QStringLiteral("A") : QStringLiteral("B")),
                                 f.caption, Buttons::Ok, Icon::Information, 0});
}

// --- Control helpers -------------------------------------------------------------------------

void FrmQZNTopics::setPairEnabled(const QString& pair, bool enabled) {
    OptionPair& options = form().controls().option(pair);
    // assign keeps the pair's element count and sets every element alike.
    options.enabled.assign(options.enabled.size(), enabled);
}

void FrmQZNTopics::setLabelEnabled(const QString& label, bool enabled) {
    // Labels are reached as fields of the registry, only their enabled flag is touched.
    form().controls().field(label).enabled = enabled;
}

} // namespace kvr
