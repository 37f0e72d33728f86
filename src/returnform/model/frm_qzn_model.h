#pragma once

#include "box_store.h"
#include "control_registry.h"
#include "db_database.h"
#include "db_write_watch.h"
#include "messages.h"
#include "query_table_model.h"
#include "return_control_names.h"
#include "return_rows.h"
#include "utilitarios.h"

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kvr {

class FormRegistry;
struct ReturnExchange;
class StatusPanels;

// The pages of the main tab control (SSTab1) that commands bring to the front.
constexpr int kIdentificationTab = 0;
constexpr int kComplementaryTab = 5;

// The state of the return form FrmQZN without its window: the boxes, the
// other controls the rules read and write, the form's members, and the
// recalculation that runs whenever a box's text changes. Services are handed
// in, so tests script them.
class FrmQZNModel {
public:
    struct Services {
        db::Database* db = nullptr;
        Messages* messages = nullptr;
        const cUtilitarios* util = nullptr;
        QString periodo = QStringLiteral("2006");
        QString formulario = QStringLiteral("0QZN");
        // The user whose taxpayers the list of a new return offers (SysUser).
        QString usuario = QString();
        // What the form exchanges with the other dialogs of the session (the
        // location code, the inconsistency list's answer); none in a test
        // that does not look at it.
        ReturnExchange* exchange = nullptr;
        // The main window's status bar, written when the form opens, becomes
        // active or is clicked; none in a test that does not look at it.
        StatusPanels* statusBar = nullptr;
        // The dialogs the form's boxes and lists open (fAbreFormulario); none
        // in a test that opens none.
        const FormRegistry* forms = nullptr;
        // The system folder, where the full check writes the inconsistency file.
        QString sysPath = QString();
        // The TMP folder (gsDirTmp), where the trial-balance listing is written.
        QString tmpPath = QString();
    };

    // The form's two checks. The interactive check of the identification data
    // (ValidaContForm1): true when it is complete; otherwise it has shown its
    // message, brought the identification tab to the front and asked for the
    // focus. The full check of the return (ValidaDeclaracion): `passed` is
    // false when it stopped at the taxpayer check or a closing check (it has
    // told the user); `linesWritten` when it wrote at least one line into the
    // inconsistency file (giHayErrores = 1).
    struct FullCheckResult {
        bool passed = true;
        bool linesWritten = false;
    };
    using IdentificationCheck = std::function<bool(FrmQZNModel& form)>;
    using FullCheck = std::function<FullCheckResult(FrmQZNModel& form)>;
    struct Checks {
        IdentificationCheck identification;
        FullCheck full;
    };

    // A model is built with both checks (returnFormModel gives the form's
    // own); a missing check raises std::invalid_argument.
    FrmQZNModel(Services services, Checks checks);
    FrmQZNModel(const FrmQZNModel&) = delete;
    FrmQZNModel& operator=(const FrmQZNModel&) = delete;

    BoxStore& boxes() { return boxes_; }
    const BoxStore& boxes() const { return boxes_; }
    ControlRegistry& controls() { return controls_; }
    const ControlRegistry& controls() const { return controls_; }
    // The lists of the form, by the name of their grid (every grid the form
    // declares), each over a query of its working table.
    QueryTableModel& list(const QString& grid);
    const QueryTableModel& list(const QString& grid) const;
    const Services& services() const { return services_; }

    // The form's caption, also the title of its messages.
    QString caption =
        QStringLiteral("QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF");
    // Members of the form.
    int iAccion = 0;
    QString sRuc;
    QString sRazon;
    bool bHistorico = false;
    QString sCorrel;
    QString sNumControl;
    bool AlgunCambio = false;
    bool bCargando = false;
    // The return has changed since it was opened or last saved: the one call
    // that every route changing it makes (a box, an answer, a list's rows, an
    // assistant, a key typed), so that Salir offers to save it. A sent copy
    // changes only in its order number: whatever route calls, it is changed
    // exactly while its order number differs from the one it was opened
    // with, so a key or a dialog that only looks at it marks nothing.
    void markChanged();
    // What a save stores from the form's own entries (every answer, check
    // box, list, text field and the payment control; a sent copy's order
    // number), as they stand, is what the return stored: the opening and
    // each save take them.
    void takeEntriesAsStored();
    // The rule for every entry of the form whose state a save stores, run
    // before Salir asks: the return is changed when a save would store
    // another value from them than the one the opening or the last save
    // took, whatever route changed it (an answer clicked, a box checked, an
    // item chosen, a text typed, a dialog's result). The rule itself marks
    // nothing for an answer chosen again, nor for one changed and changed
    // back, nor for what the opening wrote. Before a return is opened there
    // is nothing to compare.
    void markChangedWhenEntriesChanged();
    // The rows of the tables the lists' commands change (markChangedWhenRowsChange),
    // as the opening or the last save left them: each set of tables as the
    // first command on it found them. Emptied when the entries are taken as stored.
    std::vector<std::pair<QStringList, ReturnRows>> rowsAsStored;
    // Whether something besides the rows of a list's command marked the
    // return changed since the opening or the last save; while
    // `rowsCommands` runs, a mark is the command's.
    bool changedBesidesRows = false;
    int rowsCommands = 0;
    // The name of the return's taxpayer: sRazon of a stored or sent return;
    // for a new return the name shown beside the taxpayer it adopted ("" until
    // one is adopted). With sRuc, what the status bar and the imports name.
    QString taxpayerName() const;
    // The taxpayer a new return adopted last (kept by the taxpayer choice;
    // "" until one is adopted).
    QString adoptedRuc;
    // The taxpayer under whose number the return's rows stand: the working
    // rows that its lists and assistants write and the rows its lists write
    // in place. sRuc; while a new return shows a refused taxpayer (sRuc
    // empty), the taxpayer it adopted before, whose rows it still holds.
    QString rowsRuc() const;
    // The query of the return's rows of a final table under `ruc` (its history
    // twin, by the copy's correlative, for a sent copy), with its key bound.
    std::pair<QString, db::Params> rowsOfReturn(const QString& columns, const QString& table,
                                                const QString& ruc) const;
    // The key check of a new return's taxpayer: "" until one is chosen, "S"
    // when no stored return has its key, "N" when one has.
    QString sDeclaracionNueva;
    // The help topic the help key opens (the page shown sets it).
    int helpContext = 0;
    // The button Enter presses ("" for none): the non-domiciled list's New
    // while its page is prepared.
    QString defaultButton;
    // The hourglass pointer of a command that is running.
    bool busyPointer = false;
    // The form is to close: set by the commands that end it (the exit, a
    // registered order number); the window reads it after each command.
    bool closeRequested = false;

    // The two checks run on the model.
    bool ValidaContForm1() { return checks_.identification(*this); }
    FullCheckResult runFullCheck() { return checks_.full(*this); }
    // Puts another check in place of one (a test scripts its answers); a
    // missing check raises std::invalid_argument.
    void setIdentificationCheck(IdentificationCheck check);
    void setFullCheck(FullCheck check);

    // The Validate command's collaborator installed by the window: shows the
    // inconsistency list (FrmConsist) over the file of the last
    // full check, modally; its Aceptar sets the exchange's gsRespuesta to "A".
    std::function<void(FrmQZNModel& form)> showInconsistencyList;

    // Form variables the calculations keep. The answer flags of the
    // identification boxes (sCasilla803, sCasilla217, ...), by box number:
    // loaded with the stored answers, then rewritten by the answers' handlers;
    // "" for a box that has none.
    std::map<int, QString> sCasilla;
    QString storedAnswer(int box) const { return answerOf(sCasilla, box); }
    // The stored answers exactly as the load found them, which no answer
    // changes afterwards (the help line of box 113 reads them).
    std::map<int, QString> loadedAnswers;
    QString loadedAnswer(int box) const { return answerOf(loadedAnswers, box); }
    // The trial-balance column totals, cyTotalBalance(1) to (14), each the
    // exact text of a Currency amount.
    QString& cyTotalBalance(int k) { return cyTotalBalance_.at(static_cast<std::size_t>(k - 1)); }
    QString gsTasa;      // the rate of box 113: "30", "15", "10", "5" or "0"
    QString sCasilla137; // the last key typed into box 137
    // A stored, non-zero loss balance in box 881 (2002), 882, 883 or 884 (2005).
    bool bHaySaldo881 = false;
    bool bHaySaldo882 = false;
    bool bHaySaldo883 = false;
    bool bHaySaldo884 = false;
    bool bHayBalance = false;
    // The payment control FormaDePagoKVR1: payment type, bank, cheque and amount to pay.
    PaymentState& payment() { return controls_.payment(ctl::FormaDePagoKVR1); }
    const PaymentState& payment() const { return controls_.payment(ctl::FormaDePagoKVR1); }
    // While one lives, each range of stored box rows that the calculations
    // read is read from the database once: the opening shows the stored boxes
    // one by one, each running calculations that read the same rows again,
    // and nothing writes them meanwhile.
    class StoredRangesReadOnce {
    public:
        explicit StoredRangesReadOnce(FrmQZNModel& form) : form_(form) {
            form_.storedRanges_.emplace();
        }
        ~StoredRangesReadOnce() { form_.storedRanges_.reset(); }
        StoredRangesReadOnce(const StoredRangesReadOnce&) = delete;
        StoredRangesReadOnce& operator=(const StoredRangesReadOnce&) = delete;

    private:
        FrmQZNModel& form_;
    };
    // A mining or hydrocarbons working row carries REI amounts (box 142 is theirs).
    bool gbHayReinversion = false;
    // The state of the return that the save and the validation keep.
    int giEstadoDecl = 0;

    // Stored boxes that an answer dropped (the donations "No" drops its boxes):
    // nothing is deleted at once, so loading a return or showing a sent copy
    // never writes the database; the next save removes these rows.
    void dropStoredBoxes(int first, int last) { droppedBoxes_.emplace_back(first, last); }
    const std::vector<std::pair<int, int>>& droppedBoxes() const { return droppedBoxes_; }
    void clearDroppedBoxes() { droppedBoxes_.clear(); }
    // Where the focus was sent last (a box number, or 0).
    int focusedBox = 0;

    // What the return covers, read from the rectification question and its
    // two check boxes (a check box counts only when exactly 1: grey does not).
    // The return covers the income tax: it rectifies no other return, or its
    // rectification ticks the income tax. False while the question is
    // unanswered.
    bool coversIncomeTax() const;
    // The ITF twin: no rectification, or a rectification that ticks the ITF.
    bool coversItf() const;
    // The question answered "No", or the income tax ticked whatever the
    // answer: the rule that opens the refund and debt boxes 137, 141 and 145.
    bool answeredNoOrIncomeTaxTicked() const;
    // A rectification whose income tax is not ticked.
    bool rectifiesWithoutIncomeTax() const;
    // The return has the industry that `question` (OptMineria or
    // OptHidrocarburos) asks about: its answer is Yes. While a stored return
    // is opened its answers are restored only after its boxes, and the boxes
    // computed before then read the answer the return stored.
    bool hasIndustry(QLatin1StringView question) const;
    // The stored box that keeps the answer of an industry question.
    static int industryAnswerBox(QLatin1StringView question);

    // The change handling of the boxes: the dispatch by box number.
    void TxtValor_Change(int index);

    // Calculations (each writes its result boxes in a fixed order).
    void Calcular103105(const QString& casilla);
    void Calcular106y107();
    void Calcular108(const QString& casilla);
    void Calcular110y111();
    void Calcular113();
    void Calcular126(int casilla);
    void Calcular128(int casilla);
    void Calcular130(int casilla);
    void Calcular131(int casilla);
    void Calcular504();
    void Calcular505_138y139();
    void Calcular506();
    void Calcular146();
    void Calcular157();
    void Calcular158();
    void Calcular159();
    void Calcular160();
    void Calcular161();
    void Calcular165();
    void Calcular317417(const QString& casilla);
    void Calcular328428(const QString& casilla);
    void Calcular330();
    void Calcular342();
    void Calcular356();
    void Calcular358();
    void Calcular463();
    void Calcular466y467();
    void Calcular470y471();
    void Calcular484y485();
    void Calcular487y489();
    void Calcular492y493();
    QString SaldoDeudaTrib();
    // The credits and the debt brought up to date with everything they derive
    // from, as the save stores them and Validar judges them: the ITAN payments credited (126), the
    // subtotals 504 and 506, the debt pair with box 505 and the balance 146.
    // The change handling alone leaves them behind where their sources change
    // outside the boxes (the industry statements and answers) or change box
    // 506 without its debt (the monthly payments and the credits with refund).
    void recalculateDebt();
    bool ExisteBalance();
    void TotalizaBalance();
    void HabilitaDeuda(bool habilitar);

    // The rows the return writes at once (InPlaceRows) keep their last save
    // in the database before the first of them is written, whichever dialog
    // or answer writes it (last_save_copy.h): watched from the opening of a
    // working return until the form goes.
    void watchWritesInPlace();
    // Held by the form's own steps that decide the copy themselves (the save
    // makes every row final and lets the copy go): the watch keeps nothing.
    db::WriteWatch::Paused unwatchedWritesInPlace() {
        return db::WriteWatch::Paused(inPlaceWatch_.get());
    }

private:
    // The recalculation dispatch: the boxes of a row ("300-308, 310") and the
    // actions their change runs, in order; each action gets the changed box.
    using DispatchAction = std::function<void(FrmQZNModel& form, int box)>;
    struct DispatchRow {
        const char* boxes;
        std::vector<DispatchAction> actions;
    };
    static const std::vector<DispatchRow>& dispatchTable();
    // The row of a box; nullptr for a box that no row names.
    static const DispatchRow* dispatchRowOf(int box);

    // The rules of the dispatch besides the calculations.
    void carryForwardFrameRule();
    void refundOrApplicationRule();
    // Box 138 from the refund ("1") or application ("2") choice of box 137,
    // given boxes 131 and 506 (no mining).
    void box138FromChoice();
    void debtBoxRule();
    void box279For131();
    void box279For506();
    void paymentAmountRule();
    void rucCheck(int box);
    void box291Cap();
    void box303Display();
    void trialBalanceTabRule();
    void pConfirmaExcluyentes(int casilla, int otra);

    // The stored box rows of the return between two box numbers, in box
    // order: each row's box number and amount as stored.
    using StoredBoxRows = std::vector<std::pair<QString, QString>>;
    StoredBoxRows storedBoxRange(int first, int last);

    // The answer a map holds for a box; "" when none.
    static QString answerOf(const std::map<int, QString>& answers, int box) {
        const auto it = answers.find(box);
        return it == answers.end() ? QString() : it->second;
    }

    Services services_;
    Checks checks_;
    std::array<QString, 14> cyTotalBalance_;
    std::map<QString, std::unique_ptr<QueryTableModel>> lists_;
    std::vector<std::pair<int, int>> droppedBoxes_;
    // The entries taken by takeEntriesAsStored.
    std::optional<std::map<QString, QString>> storedEntries_;
    // A save would store other entries than the ones taken (false before any
    // were taken).
    bool entriesChanged() const;
    // The ranges read while a StoredRangesReadOnce lives, by first and last box.
    std::optional<std::map<std::pair<int, int>, StoredBoxRows>> storedRanges_;
    BoxStore boxes_;
    ControlRegistry controls_;
    std::unique_ptr<db::WriteWatch> inPlaceWatch_;
};

} // namespace kvr
