#pragma once

#include "assistant_dialog.h"
#include "register_assistants.h"

#include <QString>
#include <vector>

// The base of the monthly payment assistants (boxes 126, 128, 130 and 131):
// a worksheet of months, each a row of amount fields, kept in the payments
// working table TMPACTA as one row per month that holds an amount, under the
// dialog's own row type (tipo_asist). Accept deletes every row of that type,
// and only of that type, and writes the months again in one transaction; a
// sent return shows the working rows that the return form filled from the
// sent copy and writes nothing.
namespace kvr::assistants {

// Months are numbered as the fields are: 1 to 12 the months of the return's
// period, 13 to 16 January to April of the following year, whose per_pag
// always carries the year "2007".
inline constexpr int kFirstMonth = 1;
inline constexpr int kLastMonth = 16;

// per_pag of a month: "yyyymm".
QString monthPeriod(const QString& periodo, int month);
// The month's label: "04 - 2006", "01 - 2007".
QString monthLabel(int month);
// The element of a control array for a month ("TxtUtilSaldo_4").
QString monthControl(const QString& array, int month);

// A label of the worksheet: its control and its text.
struct SheetLabel {
    QString control;
    QString text;
};

// A column of amount fields and the TMPACTA column it is stored in.
struct MonthlyColumn {
    QString array;  // "TxtUtilSaldo": the fields TxtUtilSaldo_<month>
    QString column; // "saluti"
    SheetLabel heading;
};

// What the dialog hands back.
enum class MonthlyResult {
    AcceptedTotal, // dTotal: the total on Accept; 0 however else it closes
    LoadedTotal,   // dTotal: the total at every load and again on Accept
    RetentionText, // sTotal: plain digits at load, "(1,234)" on Accept
};

struct MonthlySheet {
    QString kind; // tipo_asist of the dialog's rows
    int firstMonth = kFirstMonth;
    int lastMonth = 12;
    std::vector<MonthlyColumn> columns;
    SheetLabel monthsHeading;
    // The row totals (TxtTotal_<month>) and their heading; "" for a sheet of
    // one column, which has none.
    QString rowTotals;
    SheetLabel rowTotalsHeading;
    QString total; // the grand total
    // The total's label; without a control, the text is the row's caption.
    SheetLabel totalLabel;
    // The total's label reads "Total Casilla " + sCasilla + " :" once loaded.
    bool totalLabelFromBox = false;
    // false: the total is empty while every row total (every field, for a
    // sheet of one column) is empty; true: it always shows a figure.
    bool totalAlwaysShown = false;
    MonthlyResult result = MonthlyResult::AcceptedTotal;
    // gsRuc is set from sRuc at load (else only before an import).
    bool rucAtLoad = true;
    // The import dialog behind "&Importar" ("" for none).
    QString importDialog;
};

// The value of an amount text where the worksheet adds: the text under
// "#########0", then its leading number ("" and a text that does not begin
// with a number count 0).
double monthlyValue(const QString& text);

// The declaration of a monthly assistant over its sheet: its fields, totals,
// labels, buttons and layout, its load, totals, write, result and import.
// The dialog adds its class name, protocol, caption and title.
AssistantDecl monthlyDecl(const MonthlySheet& sheet);

// Registers a monthly assistant: an AssistantDialog whose caption ends with
// sCasilla when the opener sets one, and which puts the focus on its first
// month whenever it becomes active.
void registerMonthly(FormRegistry& registry, const AssistantDecl& decl,
                     const ServicesFactory& services,
                     const details::DetailDialog::Presenter& present);

} // namespace kvr::assistants
