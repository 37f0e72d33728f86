#pragma once

#include "control_registry.h"
#include "field_kit.h"
#include "messages.h"
#include "statement_sheet.h"
#include "utilitarios.h"
#include "working_row.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The statement engine: the lines of a mining or hydrocarbons statement held
// in a form's controls, what a change of each line recalculates, the forms a
// line takes on entering and leaving it, the keys it accepts, the exclusive
// REI lines, the lines that open the additions and deductions dialogs, and
// the record: how a stored row is shown, how the lines are stored and the
// checks before they are. It knows nothing of windows or of the database.
namespace kvr::details {

// What the engine asks of the dialog it serves.
struct StatementHost {
    // The dialog is filling or clearing its lines (no exclusive question then).
    std::function<bool()> filling;
    // A line changed or a key was typed into one (the dialog's changed flag).
    std::function<void()> changed;
    // The statement number belongs to another statement of the return.
    std::function<bool(const QString& number)> numberOfAnotherStatement;
    // Opens the additions ("DetAdicionesMH") or deductions ("DetDeduccionesMH")
    // dialog of the statement number: the total it hands back, or nothing
    // when no dialog opened.
    std::function<std::optional<QString>(const QString& dialogKey, const QString& number)>
        openAssistant;
};

class StatementEngine;

// A check before the lines are stored: when it fails its message is shown and
// the focus goes to the line named (kNoLine: the focus stays).
struct StatementCheck {
    std::function<bool(const StatementEngine&)> failsWhen;
    QString message;
    int focus = kNoLine;
};

// The lines of a statement as fields, in line order (the dates by their mask
// names); `keptOnClear` says whether to list the lines the clear leaves alone
// or the others.
std::vector<FieldDecl> statementFields(const StatementSheet& sheet, bool keptOnClear);
// The control of a line: "TxtValor<n>", or the masked date of lines 2 and 3.
QString lineControl(int line);

// The checks of a statement, in their order.
std::vector<StatementCheck> statementChecks(const StatementSheet& sheet);

class StatementEngine {
public:
    // Gives the lines their state at design and installs their handlers.
    StatementEngine(const StatementSheet& sheet, ControlRegistry& controls, Messages& messages,
                    const cUtilitarios& util, StatementHost host);
    StatementEngine(const StatementEngine&) = delete;
    StatementEngine& operator=(const StatementEngine&) = delete;

    const StatementSheet& sheet() const { return sheet_; }
    const cUtilitarios& util() const { return util_; }

    QString text(int line) const;
    // Writes a line as the user's typing does: its change handling runs.
    void setText(int line, const QString& text);
    const Box& box(int line) const;
    // The value of a line: its text as a whole number (grouping and
    // parentheses understood; empty or not a number: 0), and the rate with
    // two decimals.
    double value(int line) const;
    double rateValue() const;

    // Which optional lines the opener lets be used (the REI lines, the loss of
    // other contracts); closes those it does not, emptied.
    void setActivation(bool rei, bool otherContracts);
    void closeInactiveLines();

    // The events of a line.
    void lineChanged(int line);
    void gotFocus(int line);
    void lostFocus(int line);
    // The key to keep of a key typed into a line (0 drops it).
    int keyPress(int line, int key);

    // The recalculations, each writing its lines.
    void Calcular_Util_Perd();
    void CalcularTot_RtaImp_Perd();
    void CalcularRenta_Neta_Imponible();
    void CalcularImpuesto_a_la_Renta();
    void CalcularSub_Total();
    void CalcularSaldo_ITAN();
    void CalcularSaldo_a_Favor();
    void pVerificaExcluyentes(int Index, int iOtra);

    // The record: shows a stored row (line 0 takes `number`), line after
    // line in column order with the recalculation running; the columns the
    // lines are stored in, from des_activ_rel on.
    void load(const ColumnValues& row, const QString& number);
    ColumnValues stored() const;
    // The text a line is stored as ("" for an empty line).
    QString storedText(int line) const;

    // Opens, closes (emptied, disabled, grey) a line.
    void openLine(int line);
    void closeLine(int line);

private:
    void showResult(double result, int gainLine, int lossLine);
    void run(Step step);
    void runRule(Step step);
    // The additions or deductions dialog of `line`.
    void openAssistant(int line);
    int firstFocusableAfter(int line) const;
    QString caption(int line) const;
    Box& editBox(int line);

    const StatementSheet& sheet_;
    ControlRegistry& controls_;
    Messages& messages_;
    const cUtilitarios& util_;
    StatementHost host_;
    bool rei_ = true;
    bool otherContracts_ = true;
};

} // namespace kvr::details
