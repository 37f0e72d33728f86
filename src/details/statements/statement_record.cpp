#include "entry_frame.h"
#include "statement_engine.h"
#include "statement_pictures.h"

#include "db_types.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <cmath>

// A statement's record: the row shown, the lines stored and the checks
// before they are.
namespace kvr::details {

namespace {

constexpr int kLoadedLength = 17;
// The amount columns are Text(15): a longer amount is refused, never cut.
constexpr int kAmountWidth = 15;
const QString kEmptyDate = QStringLiteral("__/__/____");
// The first line stored as an amount (the lines before it are the number,
// the description, the dates and the term).
constexpr int kFirstAmount = 5;
// The term of the agreement, in years.
constexpr int kTerm = 4;

bool contains(const std::vector<int>& lines, int line) {
    return std::ranges::find(lines, line) != lines.end();
}

} // namespace

std::vector<FieldDecl> statementFields(const StatementSheet& sheet, bool keptOnClear) {
    std::vector<FieldDecl> fields;
    for (const StatementLine& line : sheet.lines) {
        if (contains(sheet.keptOnClear, line.line) != keptOnClear) {
            continue;
        }
        FieldDecl field;
        field.name = lineControl(line.line);
        field.caption = QString::fromUtf8(line.caption);
        field.maxLength = line.maxLength;
        // The lines mark the dialog changed themselves; a date never does.
        field.changes = Changes::Never;
        if (line.keys == LineKeys::Date) {
            field.kind = FieldKind::Date;
            field.pasteGuarded = false;
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// Line 0 takes the number; then each column in table order gives its line,
// whose change handling recalculates the statement as it fills, so a stored
// computed line overwrites what the lines before it computed.
void StatementEngine::load(const ColumnValues& row, const QString& number) {
    setText(0, number);
    for (const StatementLine& line : sheet_.lines) {
        if (line.line == 0) {
            continue;
        }
        const QString column = QString::fromLatin1(line.column);
        const QString stored = columnText(row, column);
        if (line.stored == Stored::Date) {
            const QString date = columnDate(row, column);
            setText(line.line, date.isEmpty() ? kEmptyDate : date);
            continue;
        }
        if (line.stored == Stored::AsIs || stored.isEmpty()) {
            setText(line.line, stored);
            continue;
        }
        const double v = pictures::numberOf(stored, pictures::kWhole);
        const bool parentheses = line.stored == Stored::Negative || v < 0;
        setText(line.line, vb::Format(std::fabs(v), parentheses ? pictures::kLoadedParenthesised
                                                                : pictures::kLoadedAmount));
        editBox(line.line).maxLength = kLoadedLength;
    }
}

// An empty line is stored as the empty text; the rate with two decimals; an
// amount as a whole number, negative for the lines shown in parentheses
// (whether the line shows its amount or is being edited).
QString StatementEngine::storedText(int line) const {
    const StatementLine& def = sheet_.line(line);
    const QString typed = text(line);
    if (typed.isEmpty() || line < kTerm || def.stored == Stored::Date) {
        return typed;
    }
    if (line == sheet_.roles.rate) {
        return vb::Format(typed, pictures::kRateStored);
    }
    if (def.stored == Stored::Negative) {
        const double v = std::fabs(value(line));
        return vb::Format(v == 0 ? 0.0 : -v, sheet_.amountPicture);
    }
    return vb::Format(typed, sheet_.amountPicture);
}

ColumnValues StatementEngine::stored() const {
    ColumnValues values;
    for (const StatementLine& line : sheet_.lines) {
        if (line.line == 0) {
            continue;
        }
        const QString column = QString::fromLatin1(line.column);
        if (line.stored == Stored::Date) {
            const auto date = db::parseDate(text(line.line));
            values.push_back({column, date ? QVariant(*date) : QVariant()});
        } else {
            values.push_back({column, storedText(line.line)});
        }
    }
    return values;
}

namespace {

using Engine = StatementEngine;

QString trimmed(const Engine& e, int line) {
    return vb::Trim(e.text(line));
}

// A date typed whole, one left with blanks (the empty mask is neither).
bool typedWhole(const Engine& e, int line) {
    return isComplete(e.text(line));
}
bool typedInPart(const Engine& e, int line) {
    return e.text(line).contains(u'_') && e.text(line) != kEmptyDate;
}
bool notADate(const Engine& e, int line) {
    return typedWhole(e, line) && !isRealDate(e.text(line));
}
bool outside(const Engine& e, int line, const QString& last) {
    return typedWhole(e, line) && isRealDate(e.text(line)) &&
           !e.util().ValidaFecha(e.text(line), QStringLiteral("01/01/1950"), last);
}

// The checks of the signing date (line 2) and of the validity date (line 3).
std::vector<StatementCheck> dateChecks() {
    return {
        {[](const Engine& e) { return notADate(e, 2); },
         QStringLiteral("La Fecha de firma del contrato no es Válida")},
        {[](const Engine& e) { return outside(e, 2, QStringLiteral("31/12/2006")); },
         QStringLiteral("La Fecha Registrada No es Válida ")},
        {[](const Engine& e) { return typedInPart(e, 2); },
         QStringLiteral("La Fecha de firma del contrato no es válida ")},
        {[](const Engine& e) { return notADate(e, 3); },
         QStringLiteral("La Fecha de vigencia del contrato no es Válida")},
        {[](const Engine& e) { return outside(e, 3, QStringLiteral("01/01/2500")); },
         QStringLiteral("La Fecha de vigencia No es Válida ")},
        {[](const Engine& e) { return typedInPart(e, 3); },
         QStringLiteral("La Fecha de vigencia del contrato no es válida ")},
        // An empty mask orders after every date: an empty signing date with
        // a validity date typed fails; equal dates pass.
        {[](const Engine& e) { return dateKey(e.text(3)) < dateKey(e.text(2)); },
         QStringLiteral("La fecha de vigencia debe ser mayor a la de firma.")},
    };
}

// Every amount fits its column.
std::vector<StatementCheck> widthChecks(const StatementSheet& sheet) {
    std::vector<StatementCheck> checks;
    for (const StatementLine& line : sheet.lines) {
        if (line.line < kFirstAmount) {
            continue;
        }
        const int n = line.line;
        checks.push_back({[n](const Engine& e) { return e.storedText(n).size() > kAmountWidth; },
                          QStringLiteral("El importe de la casilla %1 excede el máximo permitido.")
                              .arg(vb::Trim(QString::fromUtf8(line.caption))),
                          n});
    }
    return checks;
}

} // namespace

std::vector<StatementCheck> statementChecks(const StatementSheet& sheet) {
    const LineRoles& r = sheet.roles;
    std::vector<StatementCheck> checks{
        {[](const Engine& e) { return trimmed(e, 0).isEmpty() || trimmed(e, 1).isEmpty(); },
         sheet.texts.numberMissing, 0},
    };
    for (StatementCheck& check : dateChecks()) {
        checks.push_back(std::move(check));
    }
    const std::vector<int> income = sheet.incomeLines;
    const std::vector<StatementCheck> more{
        {[](const Engine& e) {
             const double years = vb::Val(trimmed(e, kTerm));
             return !trimmed(e, kTerm).isEmpty() && (years == 0 || years > 99);
         },
         QStringLiteral("El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99."), kTerm},
        {[income](const Engine& e) {
             return std::ranges::all_of(income,
                                        [&e](int line) { return trimmed(e, line).isEmpty(); });
         },
         QStringLiteral("Debe registrar Información en el Estado de Ganancias y Pérdidas.")},
        {[r](const Engine& e) {
             const double total = e.value(r.taxableTotal);
             const double amazon = std::fabs(e.value(r.amazon));
             return total > 0 && amazon > 0 && total * 0.2 < amazon;
         },
         QStringLiteral("El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total "
                        "de la Renta Imponible.")},
        {[r](const Engine& e) { return trimmed(e, r.rate).isEmpty(); },
         QStringLiteral("Debe registrar la tasa del impuesto a la renta aplicada."), r.rate},
        {[r](const Engine& e) { return vb::Val(trimmed(e, r.rate)) > 100; },
         QStringLiteral("La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100"),
         r.rate},
        {[line = sheet.balanceLine](const Engine& e) { return trimmed(e, line).isEmpty(); },
         QStringLiteral("Debe registrar datos en el balance."), sheet.balanceFocus},
        {[](const Engine& e) {
             return trimmed(e, 5).isEmpty() || trimmed(e, 6).isEmpty() || trimmed(e, 7).isEmpty();
         },
         QStringLiteral("Debe registrar Activo, pasivo y patrimonio."), 5},
        {[](const Engine& e) { return e.value(6) + e.value(7) != e.value(5); },
         QStringLiteral("El Activo debe ser igual al pasivo más patrimonio."), 5},
    };
    checks.insert(checks.end(), more.begin(), more.end());
    for (StatementCheck& check : widthChecks(sheet)) {
        checks.push_back(std::move(check));
    }
    return checks;
}

} // namespace kvr::details
