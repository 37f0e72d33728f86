/*
 * Implements the detail-list dialog over one ListDecl. The constructor builds the layout, the grid
 * columns and the button handlers from the declaration. start() loads the return's rows of the
 * working table into the grid, fills the columns' value lists and shows the totals. New and Modify
 * open the entry dialog through the dispatcher, then re-read the rows with the written row
 * current; Delete confirms and removes the row by its key. Every change of the rows runs through
 * showTotal, which also publishes the dialog's result, so the result always tracks the rows shown.
 */
#include "detail_list.h"

#include "command.h"
#include "db_types.h"
#include "form_dispatcher.h"
#include "list_fillers.h"
#include "row_choice.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>

namespace kvr::details {

// These names key both the control definitions made by listControls and the handlers bound in the
// constructor, so both sides must use these constants.
const QString ListDialog::kGrid = QStringLiteral("grdDetalleCasilla");
const QString ListDialog::kNew = QStringLiteral("cmdAccion_0");
const QString ListDialog::kModify = QStringLiteral("cmdAccion_1");
const QString ListDialog::kDelete = QStringLiteral("cmdAccion_2");
const QString ListDialog::kLeave = QStringLiteral("cmdAccion_3");
const QString ListDialog::kImport = QStringLiteral("cmdAccion_4");

namespace {

constexpr auto kDeleteQuestion = "¿ Esta seguro de eliminar el registro ? ";
constexpr auto kDeleteFailedTitle = "Error al Ejecutar Sentencia SQL";

ControlDef control(const QString& name, ControlKind kind, const QString& text = QString()) {
    ControlDef def;
    def.name = name;
    def.kind = kind;
    def.text = text;
    return def;
}

// The order of this list matches the caption list in listControls, and the same list becomes the
// layout's buttons, so the two stay in step.
QStringList buttonsOf(const ListDecl& decl) {
    QStringList buttons{ListDialog::kNew, ListDialog::kModify, ListDialog::kDelete,
                        ListDialog::kLeave};
    if (decl.import) {
        buttons << ListDialog::kImport;
    }
    return buttons;
}

// A column's value list: the catalogue's entries (those flagged for the list
// when a flag position is given) in numeric code order.
void fillValues(db::Database& db, ValueList& list, const ParamValues& values) {
    // Without a flag position the catalogue helper does the whole fill; otherwise the query below
    // filters on a one-character flag inside Funcion.
    if (values.flagPosition <= 0) {
        fListaParametro(db, list, values.numero, values.start, values.length, values.numericValue);
        return;
    }
    // substr counts from 1. val(Argumento) sorts the codes numerically, so 2 comes before 10, and
    // the text itself breaks ties.
    db::Query q = db.query(QStringLiteral("SELECT Funcion, Argumento FROM Param WHERE Numero = ? "
                                          "AND substr(Funcion, ?, 1) = '1' "
                                          "ORDER BY val(Argumento), Argumento"),
                           {values.numero, values.flagPosition});
    while (q.next()) {
        const QString argumento = q.text(1);
        // The stored value is numeric or text to match the column's stored codes. The shown text
        // is the cut of Funcion: with start 1 and length 70, its first 70 characters.
        list.add(values.numericValue ? QVariant(vb::Val(argumento)) : QVariant(argumento),
                 vb::Mid(q.text(0), values.start, values.length));
    }
}

} // namespace

ListColumn storedAmount(QString field, QString caption) {
    ListColumn column{std::move(field), std::move(caption)};
    column.amount = true;
    return column;
}

ListText fixedText(QString text) {
    return [text = std::move(text)](const ListDialog&) { return text; };
}

// The first dispatcher row with this dialog name decides the protocol; an unknown dialog gets an
// empty one. TwoLabels always names the two fixed labels as text results; any other result, except
// None, is one member, typed Double or Text.
FormProtocol dispatchedProtocol(const QString& dialog) {
    FormProtocol protocol;
    for (const DispatchRow& row : dispatcherRows()) {
        if (row.dialog == dialog) {
            protocol.members = row.members;
            if (row.result == DispatchResult::TwoLabels) {
                protocol.results = {{QStringLiteral("lblTotalGastoCosto"), MemberType::Text},
                                    {QStringLiteral("lblTotMtoRet"), MemberType::Text}};
            } else if (row.result != DispatchResult::None) {
                protocol.results = {{row.resultMember, row.result == DispatchResult::Double
                                                           ? MemberType::Double
                                                           : MemberType::Text}};
            }
            break;
        }
    }
    return protocol;
}

// The controls come in this order: the grid, the total, the further total labels, and the caption
// labels (only when the totals stand under captions), then the buttons.
std::vector<ControlDef> listControls(const ListDecl& decl) {
    std::vector<ControlDef> controls{control(ListDialog::kGrid, ControlKind::Grid)};
    if (decl.totalInLabel) {
        controls.push_back(control(decl.totalControl, ControlKind::Label));
    } else {
        ControlDef total = control(decl.totalControl, ControlKind::TextField);
        total.locked = true;
        total.color = BoxColor::Grey;
        controls.push_back(total);
    }
    for (const ListSum& more : decl.moreTotals) {
        controls.push_back(control(more.control, ControlKind::Label));
    }
    if (!decl.totalCaptionLabel.isEmpty()) {
        controls.push_back(control(decl.totalCaptionLabel, ControlKind::Label));
        for (const ListSum& more : decl.moreTotals) {
            controls.push_back(control(more.captionLabel, ControlKind::Label, more.caption));
        }
    }
    const QStringList captions{QStringLiteral("&Nuevo"), QStringLiteral("&Modificar"),
                               QStringLiteral("&Eliminar"), QStringLiteral("&Salir")};
    const QStringList buttons = buttonsOf(decl);
    // Only the Import button runs past the four captions. With an import declared there are five
    // buttons, and index 4 takes the import's caption, so decl.import is never read when it is
    // absent.
    for (int i = 0; i < buttons.size(); ++i) {
        controls.push_back(control(buttons[i], ControlKind::Button,
                                   i < captions.size() ? captions[i] : decl.import->caption));
    }
    return controls;
}

// When the total sits in a text field, every label, including the further totals, is a caption.
DetailDialog::LabelDisplay ListDialog::labelDisplay(const QString& label) const {
    const bool total =
        decl_.totalInLabel &&
        (label == decl_.totalControl ||
         std::any_of(decl_.moreTotals.begin(), decl_.moreTotals.end(),
                     [&label](const ListSum& more) { return more.control == label; }));
    return total ? LabelDisplay::Figure : LabelDisplay::Caption;
}

ListDialog::ListDialog(const ListDecl& decl, DetailServices services)
    : DetailDialog(decl.protocol, std::move(services), listControls(decl)), decl_(decl) {
    // start() relies on rows[1] being the total's row to set its caption, so this order must hold.
    layout_.rows = {{QString(), kGrid}, {QString(), decl_.totalControl}};
    if (decl_.totalCaptionLabel.isEmpty()) {
        for (const ListSum& more : decl_.moreTotals) {
            layout_.rows.push_back({more.caption, more.control});
        }
    } else {
        // One row of totals, each under its caption.
        DialogRow& totals = layout_.rows.back();
        // With a caption label, the further totals join the total's row beside it instead of
        // taking rows of their own, each caption label stacked over its figure.
        totals.over.push_back({decl_.totalCaptionLabel, 1});
        for (const ListSum& more : decl_.moreTotals) {
            totals.beside << more.control;
            totals.over.push_back({more.captionLabel, 1});
        }
    }
    layout_.buttons = buttonsOf(decl_);

    // The grid columns keep the declaration's order, so index i here is decl_.columns[i] when
    // start() fills value lists.
    std::vector<GridColumn> columns;
    for (const ListColumn& c : decl_.columns) {
        GridColumn column;
        column.field = c.field;
        column.caption = c.caption;
        column.picture = c.picture;
        column.visible = !c.hidden;
        column.number = c.amount;
        column.leastDigits = c.leastDigits;
        columns.push_back(std::move(column));
    }
    model_.setColumns(std::move(columns));

    // Each handler goes through a method that checks the button is enabled first, so disabling a
    // frame is enough to block it.
    controls().setHandler(kNew, ControlEvent::Click, [this] { addRow(); });
    controls().setHandler(kModify, ControlEvent::Click, [this] { modifyRow(); });
    controls().setHandler(kDelete, ControlEvent::Click, [this] { deleteRow(); });
    controls().setHandler(kLeave, ControlEvent::Click, [this] { leave(); });
    if (decl_.import) {
        controls().setHandler(kImport, ControlEvent::Click, [this] { importRows(); });
    }
    controls().setHandler(kGrid, ControlEvent::DoubleClick, [this] { doubleClick(); });
}

// Without a callback the caption is empty and the help context is 0.
QString ListDialog::caption() const {
    return decl_.caption ? decl_.caption(*this) : QString();
}

int ListDialog::helpContext() const {
    return decl_.helpContext ? decl_.helpContext(*this) : 0;
}

// Only the list's one grid has a model; any other name gets null.
QueryTableModel* ListDialog::grid(const QString& name) {
    return name == kGrid ? &model_ : nullptr;
}

// The rows belong to the return named by the sRuc member and the services' period and form. Every
// query and delete of the list goes through this.
WorkingRows ListDialog::rows() const {
    return WorkingRows(
        services_.db, decl_.table,
        {memberText(QStringLiteral("sRuc")), services_.periodo, services_.formulario});
}

ColumnValues ListDialog::conditions() const {
    return decl_.conditions ? decl_.conditions(*this) : ColumnValues{};
}

QString ListDialog::totalText() const {
    return totalText(decl_.totalControl);
}

QString ListDialog::totalText(const QString& control) const {
    return controls().field(control).text;
}

QString ListDialog::resultText() const {
    return handedBackTotal(totalText(),
                           decl_.resultPicture ? decl_.resultPicture(*this) : QString());
}

// Captions are computed here, not in the constructor, because they read the dialog's members.
void ListDialog::start() {
    BusyScope busy(services_.busy);
    layout_.frameCaption = decl_.frameCaption ? decl_.frameCaption(*this) : QString();
    const QString totalCaption = decl_.totalCaption ? decl_.totalCaption(*this) : QString();
    if (decl_.totalCaptionLabel.isEmpty()) {
        // Without a caption label the caption stands beside the total in layout row 1; otherwise
        // it is the label's text.
        layout_.rows[1].caption = totalCaption;
    } else {
        controls().field(decl_.totalCaptionLabel).text = totalCaption;
    }

    db::Params params;
    // where() appends its values to params in step with its placeholders. Ordering by rowid lists
    // the rows in the order they were written.
    const QString sql = QStringLiteral("SELECT * FROM %1").arg(db::quoted(decl_.table)) +
                        rows().where(conditions(), params) + QStringLiteral(" ORDER BY rowid");
    model_.load(services_.db, sql, params);

    // Value lists are filled after the model has its columns, by the same index the constructor
    // used.
    for (int i = 0; i < static_cast<int>(decl_.columns.size()); ++i) {
        if (const auto& values = decl_.columns[static_cast<std::size_t>(i)].values) {
            fillValues(services_.db, model_.column(i).values, *values);
        }
    }
    showTotal();

    // A sent return keeps only Leave enabled; the double-click is checked separately in
    // doubleClick.
    if (historico()) {
        for (const QString& button : layout_.buttons) {
            if (button != kLeave) {
                controls().frame(button).enabled = false;
            }
        }
    }
}

// Each call runs its own query over the same conditions the grid was loaded with.
QString ListDialog::sumText(const QString& column) const {
    db::Params params;
    const QString where = rows().where(conditions(), params);
    return listSumText(services_.db, decl_.table, column, where, params, decl_.totalPicture);
}

// Count reads the rows held in the model, while Sum asks the database again.
void ListDialog::showTotal() {
    controls().field(decl_.totalControl).text = decl_.total == ListTotal::Count
                                                    ? QString::number(model_.rowCount())
                                                    : sumText(decl_.sumColumn);
    for (const ListSum& more : decl_.moreTotals) {
        controls().field(more.control).text = sumText(more.column);
    }
    // The result follows the total, so that a window closed otherwise than by
    // Leave still hands back the total of the rows as they stand.
    publishResult();
}

// The first result always gets resultText; a later one is published only when its name is a
// further total's control. In the expense list, for example, lblTotalGastoCosto gets the
// handed-back total and lblTotMtoRet its label's text.
void ListDialog::publishResult() {
    const std::vector<MemberDecl>& results = decl_.protocol.results;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const QString& name = results[i].name;
        if (i == 0) {
            publish(name, resultText());
            continue;
        }
        const bool namesATotal =
            std::any_of(decl_.moreTotals.begin(), decl_.moreTotals.end(),
                        [&name](const ListSum& more) { return more.control == name; });
        if (namesATotal) {
            publish(name, totalText(name));
        }
    }
}

// Without a written row the refresh leaves the first row current.
void ListDialog::reread(const WrittenRow* written) {
    model_.refresh(services_.db);
    if (written) {
        written->choose(services_.db, model_);
    }
    showTotal();
}

// A button with no definition, such as Import on a list without an import, counts as disabled.
bool ListDialog::enabled(const QString& button) const {
    const ControlDef* def = controls().definition(button);
    return def && controls().frame(button).enabled;
}

// Row values come from the model's stored values, not the texts its value lists show.
QString ListDialog::argument(const ListArg& arg, int row) const {
    switch (arg.from) {
    case ListArg::From::Nothing:
        return {};
    case ListArg::From::Member:
        return memberText(arg.name);
    case ListArg::From::Column:
    case ListArg::From::DateColumn: {
        // New and Import pass row -1, so every column argument is empty for them.
        if (row < 0) {
            return {};
        }
        const QVariant stored = model_.value(row, arg.name);
        const QString text = stored.isNull() ? QString() : stored.toString();
        if (arg.from == ListArg::From::DateColumn) {
            const auto date = db::parseDate(text);
            // A date that does not parse is passed on as stored.
            return date ? db::dayMonthYear(*date) : text;
        }
        return text;
    }
    }
    return {};
}

// The argument values are built in the order of opening.arr, and the dialog opened receives them
// in that order.
void ListDialog::open(const ListOpening& opening, int iAccion, int row) {
    QVariantList arr;
    for (const ListArg& arg : opening.arr) {
        arr << argument(arg, row);
    }
    fAbreFormulario(memberText(QStringLiteral("sRuc")), iAccion, opening.key,
                    argument(opening.p1, row), QString(), historico(),
                    memberText(QStringLiteral("sCorrel")), arr, services_.util, services_.forms);
    // Back from the entry, the keys act on the list, on the row it highlights.
    controls().requestFocus(kGrid);
}

int ListDialog::chosenRow(const RowChoiceTexts& texts) const {
    // A row whose first column shows nothing is still a row that can be
    // modified or deleted once chosen.
    return kvr::chosenRow(model_, services_.util, texts);
}

// The cap counts the stored rows matching the limit's conditions. With a limit of 5 and 5 rows,
// New shows the message built from 5 and opens nothing.
void ListDialog::addRow() {
    if (!enabled(kNew)) {
        return;
    }
    if (const RowLimit* limit = decl_.newLimit) {
        const int count = rows().count(limit->conditions);
        if (count >= limit->limit) {
            services_.messages.critical(limit->message(count), caption());
            return;
        }
    }
    // The WrittenRow is made before the entry opens, so that reread can make the row the entry
    // wrote current.
    const WrittenRow written(services_.db, decl_.table, decl_.deleteKey, model_);
    open(decl_.entry, decl_.newAccion, -1);
    reread(&written);
}

void ListDialog::modifyRow() {
    if (!enabled(kModify)) {
        return;
    }
    // chosenRow gives -1 after showing one of these messages, for an empty list or for no
    // selection.
    const int row = chosenRow({QStringLiteral("No existen datos para modificar."),
                               QStringLiteral("Tiene que seleccionar el registro a modificar.")});
    if (row < 0) {
        return;
    }
    const WrittenRow written(services_.db, decl_.table, decl_.deleteKey, model_);
    open(decl_.entry, decl_.modifyAccion, row);
    reread(&written);
}

void ListDialog::deleteRow() {
    if (!enabled(kDelete)) {
        return;
    }
    const int row =
        chosenRow({QStringLiteral("No existen datos para eliminar."), kNoRowChosenToDelete});
    if (row < 0) {
        return;
    }
    const Answer answer = services_.messages.show(
        {QString::fromUtf8(kDeleteQuestion), caption(), Buttons::YesNo, Icon::Question, 0});
    if (answer != Answer::Yes) {
        if (decl_.firstRowAfterDeclinedDelete) {
            model_.setCurrentRow(0);
            showTotal();
        }
        return;
    }
    // The key is the list's conditions plus the chosen row's deleteKey values. For the credit list
    // that is casilla with tip_norma, num_norma, anho_norma and art_norma.
    ColumnValues key = conditions();
    for (const QString& column : decl_.deleteKey) {
        key.push_back({column, model_.value(row, column)});
    }
    // A failed delete is reported by the command; the row is still listed.
    runCommand(services_.db, services_.messages, QString::fromUtf8(kDeleteFailedTitle),
               [this, &key] { rows().remove(key); });
    // The rows are re-read even after a failed delete, so the grid and total match the table.
    reread();
}

// Publishing again before closing hands back the total exactly as it is shown at Leave.
void ListDialog::leave() {
    publishResult();
    requestClose();
}

// The decl_.import check keeps a stray handler from dereferencing an absent import.
void ListDialog::importRows() {
    if (!decl_.import || !enabled(kImport)) {
        return;
    }
    open(decl_.import->opening, decl_.import->iAccion, -1);
    reread();
}

void ListDialog::doubleClick() {
    // A sent return stays as it was sent: no entry dialog opens for it.
    if (decl_.doubleClickModifies && !historico()) {
        modifyRow();
    }
}

} // namespace kvr::details
