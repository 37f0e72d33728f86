#pragma once

#include <QString>
#include <vector>

// The per-lot hydrocarbons statement and the per-concession mining statement
// as data: their lines (number, column, caption, what the line takes from the
// keyboard, how it shows and stores its value, its state when the dialog
// opens), which recalculations a change of each line runs, which line plays
// which part in the formulas, and the texts of their refusals.
namespace kvr::details {

// What a line takes from the keyboard.
enum class LineKeys {
    Number,      // the lot or concession number: upper-cased A-Z, digits, Backspace
    Description, // upper-cased A-Z, digits, the blank, Backspace
    Date,        // a masked date "__/__/____" (a control of its own)
    Digits,      // digits and Backspace
    Signed,      // digits, and a minus sign that goes in front of the amount
    Rate,        // digits and one decimal point: three whole digits, two decimals
    Assistant,   // Enter or a digit opens the additions or deductions dialog
};

// How a line shows its value once it loses the focus.
enum class Shown {
    Text,          // as typed
    Plain,         // "###,###,###,##0"
    Parenthesised, // the absolute value in parentheses
    Signed,        // in parentheses when negative
    Rate,          // "###0.00"
};

// How the load shows a stored value, and how the save stores the line.
enum class Stored {
    AsIs,     // shown as stored; stored as its text reads
    Negative, // shown in parentheses whatever the stored sign; stored negative
    Signed,   // shown in parentheses when negative; stored with its sign
    Date,     // a date, Null when the mask is empty
};

// The state of a line when the dialog opens.
enum class Opens {
    Open,      // white: the user types
    Closed,    // disabled and grey until a rule opens it
    Shown,     // read-only and grey: it takes the focus, not keys
    Computed,  // disabled, read-only and grey
    Assistant, // read-only and cyan: its value comes from a dialog
};

struct StatementLine {
    int line;
    const char* column;
    const char* caption;
    LineKeys keys = LineKeys::Digits;
    Shown shown = Shown::Plain;
    Stored stored = Stored::AsIs;
    Opens opens = Opens::Open;
    int maxLength = 12;
};

// What a change of a line runs, by the names of the statement's methods and
// rules.
enum class Step {
    pVerificaExcluyentes, // the exclusive REI lines (not while the dialog fills its lines)
    Calcular_Util_Perd,
    CalcularTot_RtaImp_Perd,
    CalcularRenta_Neta_Imponible,
    CalcularImpuesto_a_la_Renta,
    CalcularSub_Total,
    CalcularSaldo_ITAN,
    CalcularSaldo_a_Favor,
    OtherContractsRule, // the loss of other contracts closes while the lot has a loss
    AmazonRule,         // the Amazon-region investment opens with a taxable total
    BalanceUpdateRule,  // the update of the balance opens with an REI amount
};

// The steps that a change of any of `lines` runs, in order.
struct ChangeRow {
    std::vector<int> lines;
    std::vector<Step> steps;
};

inline constexpr int kNoLine = -1;

// Which line plays which part in the formulas and rules (kNoLine: the
// statement has no such line).
struct LineRoles {
    int sales = 8;
    int costOfSales = 9;
    int otherIncome = 10;
    int reiPositive = 11;
    int reiNegative = 12;
    int otherExpenses = 13;
    int legalDistribution = 14;
    int profit = 15;
    int loss = 16;
    int otherContracts = kNoLine;
    int additions = kNoLine;
    int deductions = kNoLine;
    int taxableTotal = kNoLine;
    int totalLoss = kNoLine;
    int priorLosses = kNoLine;
    int amazon = kNoLine;
    int netTaxable = kNoLine;
    int rate = kNoLine;
    int minimumTax = kNoLine;
    int tax = kNoLine;
    // The settlement of the tax (mining only).
    int creditsWithoutRefund = kNoLine;
    int priorBalance = kNoLine;
    int payments = kNoLine;
    int creditsWithRefund = kNoLine;
    int subTotal = kNoLine;
    int itanPayments = kNoLine;
    int itanBalance = kNoLine;
    int favourTreasury = kNoLine;
    int favourTaxpayer = kNoLine;
    int balanceUpdate = kNoLine;
};

// The texts that name the statement's own key.
struct StatementTexts {
    QString numberMissing;        // the first check
    QString duplicate;            // a new statement whose number is registered
    QString additionsNeedNumber;  // the additions line with no number yet
    QString deductionsNeedNumber; // the deductions line with no number yet
    QString numberRegistered;     // the number belongs to another statement
};

struct StatementSheet {
    QString dialog;       // the class name the dispatcher opens
    QString caption;      // the window's caption
    QString frameCaption; // the frame around the lines
    QString table;        // the working table
    QString keyColumn;    // the column of line 0
    QString keyMember;    // the member that names the statement to modify
    QString type;         // "H" or "M", handed to the additions and deductions dialogs
    QString amountPicture;
    std::vector<StatementLine> lines; // in line order, one per line
    std::vector<ChangeRow> changes;
    LineRoles roles;
    // At least one of these lines must hold an amount.
    std::vector<int> incomeLines;
    // The line that must not be empty for the balance, and the line the
    // refusal focuses.
    int balanceLine = kNoLine;
    int balanceFocus = kNoLine;
    // Lines that the clear for the next statement leaves to the recalculation.
    std::vector<int> keptOnClear;
    // The member that opens the loss of other contracts ("" when there is none).
    QString otherContractsMember;
    StatementTexts texts;

    const StatementLine& line(int number) const;
};

// The lines both statements begin with: the number, the description, the
// agreement's dates and term, the balance and the income statement down to
// the result before tax (lines 0 to 16).
std::vector<StatementLine> openingLines(const char* numberColumn, const char* numberCaption,
                                        const char* descriptionCaption, const char* termCaption);

const StatementSheet& hydrocarbonsSheet();
const StatementSheet& miningSheet();

} // namespace kvr::details
