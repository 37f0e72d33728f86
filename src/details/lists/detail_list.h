#pragma once

#include "box_list_totals.h"
#include "detail_dialog.h"
#include "query_table_model.h"
#include "row_choice.h"
#include "row_limit.h"
#include "working_row.h"
#include "written_row.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

// The detail-list dialog: the working rows of one box in a read-only grid,
// their total (a sum or a count) under it, and the buttons New, Modify,
// Delete and Leave (and Import where declared). New and Modify open the
// family's entry dialog by its key and re-read the rows when it has closed,
// the row it wrote then current;
// Delete removes the current row by its stored key; Leave hands the total
// back as the dialog's result. A list is a ListDecl.
namespace kvr::details {

class ListDialog;

// A text of the list that may depend on its members (the box it serves).
using ListText = std::function<QString(const ListDialog&)>;
ListText fixedText(QString text);

// A grid column's value list from a PARAM catalogue (fListaParametro): the
// cut of Funcion shown in place of the stored code.
struct ParamValues {
    QString numero;
    int start = 1;
    int length = 0;
    bool numericValue = true;
    // Only the entries with "1" at this position of Funcion (a usage flag of
    // the document types); 0 takes every entry.
    int flagPosition = 0;
};

struct ListColumn {
    QString field;
    QString caption;
    bool hidden = false;
    QString picture = QString(); // a number picture, or "dd/mm/yyyy" for a stored date
    std::optional<ParamValues> values = std::nullopt;
    bool amount = false; // an amount shown as stored, at the right of its cell
    int leastDigits = 0; // the width kept at the least, in digits (0: heading and cells)
};

// A column of amounts shown as they are stored, at the right of their cells.
ListColumn storedAmount(QString field, QString caption);

// A value handed to a dialog the list opens: empty, a member of the list, or
// a stored value of the current row (a code, never the text a value list
// shows; a date as dd/mm/yyyy). For New a row value is empty.
struct ListArg {
    enum class From { Nothing, Member, Column, DateColumn };
    From from = From::Nothing;
    QString name;

    static ListArg none() { return {}; }
    static ListArg member(QString name) { return {From::Member, std::move(name)}; }
    static ListArg column(QString name) { return {From::Column, std::move(name)}; }
    static ListArg date(QString name) { return {From::DateColumn, std::move(name)}; }
};

// A dialog the list opens through the dispatcher: its key, the first free
// text and the values (the second free text is always empty).
struct ListOpening {
    QString key;
    ListArg p1;
    std::vector<ListArg> arr;
};

// An extra button that opens a dialog adding rows in bulk; the list re-reads
// its rows afterwards with the first row current. Disabled for a sent return.
struct ListImport {
    QString caption = QStringLiteral("&Importar");
    ListOpening opening;
    int iAccion = 0;
};

// A further total under the grid: the sum of val(column) over the rows, shown
// in a label under its caption with the total's picture ("" with no row).
struct ListSum {
    QString control;
    QString caption;
    QString column;
    // The label of its caption, where the totals stand under their captions
    // (see ListDecl::totalCaptionLabel).
    QString captionLabel = QString();
};

enum class ListTotal {
    Sum,   // the sum of val(sumColumn) over the rows; "" when there is none
    Count, // the number of rows, as plain digits
};

struct ListDecl {
    QString dialog;        // the class name it is registered under
    FormProtocol protocol; // the members its dispatcher key sets, and its result
    ListText caption;
    ListText frameCaption;
    std::function<int(const ListDialog&)> helpContext;

    // The rows: the return's rows of the working table that match these.
    QString table;
    std::function<ColumnValues(const ListDialog&)> conditions;
    std::vector<ListColumn> columns;
    bool recordSelectors = true; // the grid shows record selectors

    ListTotal total = ListTotal::Sum;
    QString sumColumn;
    QString totalPicture = kListSumPicture;
    // The control showing the total: a label, or a locked text field on the
    // button face; the caption beside it.
    QString totalControl;
    bool totalInLabel = false;
    ListText totalCaption;
    // The totals stand side by side, each under its caption, when the first
    // total's caption is a label of this name (the others' are their
    // captionLabel); empty: each caption stands beside its total.
    QString totalCaptionLabel;
    // The picture the total is handed back with at Leave; "" hands the shown
    // text back unchanged. An empty total stays empty.
    ListText resultPicture;
    // Further totals, after the first. The list's first result hands back the
    // first total; a further result named as one of these controls, its text.
    std::vector<ListSum> moreTotals;

    // The stored columns that, with the conditions, name one row.
    QStringList deleteKey;
    // The entry dialog opened by New and Modify, and the iAccion of each.
    ListOpening entry;
    int newAccion = 1;
    int modifyAccion = 2;
    // A cap New refuses to pass (shared with the entry dialog); none when null.
    const RowLimit* newLimit = nullptr;

    // A declined delete makes the first row current and recomputes the total
    // (else the selected row stays current).
    bool firstRowAfterDeclinedDelete = true;
    // A double-click on a row does what Modify does (never for a sent return).
    bool doubleClickModifies = true;
    std::optional<ListImport> import;
};

// The protocol of a dialog opened by a dispatcher key: the members the key's
// row sets, in order, and its result, a text or a number (the two total
// labels of a key that hands back two).
FormProtocol dispatchedProtocol(const QString& dialog);

// The list's behaviour over one declaration.
class ListDialog : public DetailDialog {
public:
    ListDialog(const ListDecl& decl, DetailServices services);

    static const QString kGrid;
    static const QString kNew;
    static const QString kModify;
    static const QString kDelete;
    static const QString kLeave;
    static const QString kImport;

    const ListDecl& decl() const { return decl_; }
    QString caption() const override;
    int helpContext() const override;
    const DialogLayout& layout() const override { return layout_; }
    QString leaveCommand() const override { return kLeave; }
    QueryTableModel* grid(const QString& name) override;
    bool recordSelectors(const QString& grid) const override {
        Q_UNUSED(grid);
        return decl_.recordSelectors;
    }
    // The totals shown in labels are bordered figures.
    LabelDisplay labelDisplay(const QString& label) const override;
    const QueryTableModel& rowsShown() const { return model_; }

    // The return shown is a sent one: nothing can change its rows.
    bool historico() const { return memberFlag(QStringLiteral("bHistorico")); }
    QString totalText() const;
    // The text of a total control (the first total's or a further one's).
    QString totalText(const QString& control) const;
    // The result as Leave hands it back.
    QString resultText() const;

    // The buttons and the grid's double-click; a disabled button does nothing.
    void addRow();
    void modifyRow();
    void deleteRow();
    void leave();
    void importRows();
    void doubleClick();

    // The rows of the list's working table for this return.
    WorkingRows rows() const;
    ColumnValues conditions() const;

protected:
    void start() override;

private:
    bool enabled(const QString& button) const;
    // Opens a dialog through the dispatcher; `row` is the current row for
    // Modify, -1 for New and Import.
    void open(const ListOpening& opening, int iAccion, int row);
    QString argument(const ListArg& arg, int row) const;
    // Reads the rows again with the first row current or, after a dialog
    // that writes rows, the row it wrote.
    void reread(const WrittenRow* written = nullptr);
    void showTotal();
    // The sum of val(column) over the rows, with the total's picture; "" with no row.
    QString sumText(const QString& column) const;
    // Sets the result member (the text result of the list's dispatcher key).
    void publishResult();
    // Modify and Delete act on the row the user has chosen: -1, after the
    // list's message, when there is none.
    int chosenRow(const RowChoiceTexts& texts) const;

    const ListDecl& decl_;
    DialogLayout layout_;
    QueryTableModel model_;
};

// The design of a list's controls: the grid, the total, the buttons.
std::vector<ControlDef> listControls(const ListDecl& decl);

} // namespace kvr::details
