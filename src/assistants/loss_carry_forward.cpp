#include "loss_carry_forward.h"

#include "box_worksheet.h"
#include "detail_list.h"
#include "field_kit.h"
#include "vb_format.h"
#include "vb_text.h"

namespace kvr::assistants {

namespace {

constexpr int kYears = 4;
constexpr int kCarryForwardFirstYear = 2002;
constexpr int kHelpContext = 1045;
constexpr int kYearTwips = 1200;
constexpr int kColumnTwips = 2400;
const BoxWorksheet kWorksheet{881, 2 * kYears};

const QString kBalanceTotal = QStringLiteral("TxtTotal");
const QString kCompensationTotal = QStringLiteral("TxtTotalCP");
const QString kBalanceHead = QStringLiteral("lbl117_10");
const QString kCompensationHead = QStringLiteral("lbl117_1");
const QString kCarryForwardTotalPicture = QStringLiteral("#,###,###,##0");

const QString kFillEverything =
    QStringLiteral("Deberá ingresar información en todas las casillas. En caso no tener "
                   "información que registrar, consigne cero (0)");
const QString kAboveNetIncome =
    QStringLiteral("El total de compensación de pérdidas no puede ser mayor que la Renta Neta "
                   "del ejercicio (Casilla 106)");

QString balance(int year) {
    return BoxWorksheet::field(year);
}
QString compensation(int year) {
    return BoxWorksheet::field(kYears + year);
}
QString yearText(int year) {
    return QString::number(kCarryForwardFirstYear + year);
}

double boxValue(const AssistantDialog& a, const char* member) {
    return a.member(QString::fromLatin1(member)).toDouble();
}

bool isEmpty(const AssistantDialog& a, const QString& field) {
    return vb::Trim(a.text(field)).isEmpty();
}

void showTotals(AssistantDialog& a) {
    double balances = 0;
    double compensations = 0;
    for (int year = 0; year < kYears; ++year) {
        balances += a.amount(balance(year));
        compensations += a.amount(compensation(year));
    }
    a.setText(kBalanceTotal, vb::Format(balances, kCarryForwardTotalPicture));
    a.setText(kCompensationTotal, vb::Format(compensations, kCarryForwardTotalPicture));
}

// Any change of an amount: the totals, and the compensation column open for
// typing when box 106 holds an amount, else locked and equal to the
// balances (each copy is a change of its own, which stops once nothing
// differs).
void amountChanged(AssistantDialog& a) {
    showTotals(a);
    const bool typed = boxValue(a, "sValor106") != 0;
    for (int year = 0; year < kYears; ++year) {
        Box& box = a.controls().field(compensation(year));
        box.locked = !typed;
        box.color = typed ? BoxColor::White : BoxColor::Grey;
        if (!typed) {
            a.setText(compensation(year), a.text(balance(year)));
        }
    }
}

AssistantDecl declareCarryForward() {
    AssistantDecl d;
    d.dialog = QStringLiteral("FrmAnexo108");
    d.protocol = details::dispatchedProtocol(d.dialog);
    d.caption = QStringLiteral("Asistente de Cálculo de Casilla 108");
    d.helpContext = kHelpContext;
    d.amounts = amountFields(kWorksheet.fields());
    for (const AmountField& field : d.amounts) {
        d.controls.push_back(amountControl(field));
    }
    d.amountsDisabledInHistory = true;
    // The compensations are typed only once box 106 is known to hold an amount.
    for (int year = 0; year < kYears; ++year) {
        ControlDef& def = d.controls[static_cast<std::size_t>(kYears + year)];
        def.locked = true;
        def.color = BoxColor::ScrollBar;
    }
    // The totals only show: Tab and Enter pass them by.
    // Each total adds the four years at their largest.
    const QString largest =
        vb::Format(kYears * largestTyped(d.amounts.front().style), kCarryForwardTotalPicture);
    for (const QString& total : {kBalanceTotal, kCompensationTotal}) {
        d.controls.push_back(unfocusedTotalControl(total, largest));
        d.controls.back().color = BoxColor::ScrollBar;
    }
    d.controls.push_back(
        details::labelControl(kBalanceHead, QStringLiteral(" Saldo de pérdidas  al 31/12/2006")));
    d.controls.push_back(
        details::labelControl(kCompensationHead, QStringLiteral("Compensación de Pérdidas")));

    // A row per year, the balances and the compensations in two columns
    // under their heads, the totals under them; Tab and Enter walk the
    // balances, then the compensations.
    d.layout.frameCaption = QStringLiteral("DETERMINACION DE LA PERDIDA COMPENSABLE");
    details::DialogGrid& grid = d.layout.grid;
    grid.corner.text = QStringLiteral("Ejercicio");
    grid.captionTwips = kYearTwips;
    grid.headings = {{kBalanceHead, 0}, {kCompensationHead, 1}};
    grid.columnTwips = {kColumnTwips, kColumnTwips};
    for (int year = 0; year < kYears; ++year) {
        grid.rows.push_back({{yearText(year)}, {balance(year), compensation(year)}});
    }
    grid.rows.push_back({{QStringLiteral("Total")}, {kBalanceTotal, kCompensationTotal}});
    grid.focusOrder = kWorksheet.fields();

    d.load = [](AssistantDialog& a) { kWorksheet.load(a); };
    // On opening only the totals: the compensation column changes with the
    // first amount shown or typed.
    d.recalc = showTotals;
    d.moreHandlers = [](AssistantDialog& a) {
        for (const QString& field : kWorksheet.fields()) {
            a.controls().setHandler(field, ControlEvent::Change, [&a] { amountChanged(a); });
        }
    };
    d.validate = Valida;
    d.write = [](AssistantDialog& a) { kWorksheet.write(a); };
    d.result = [](AssistantDialog& a) {
        a.setResult(QStringLiteral("dTotal"), a.amount(kCompensationTotal));
    };
    return d;
}

} // namespace

const AssistantDecl& lossCarryForward() {
    static const AssistantDecl decl = declareCarryForward();
    return decl;
}

bool Valida(AssistantDialog& a) {
    const auto refuse = [&a](const QString& text) {
        a.services().messages.critical(text, a.caption());
        return false;
    };
    bool balancesEmpty = true;
    for (int year = 0; year < kYears; ++year) {
        balancesEmpty = balancesEmpty && isEmpty(a, balance(year));
    }
    if (balancesEmpty) {
        return true;
    }
    bool valid = true;
    for (int year = 0; year < kYears && valid; ++year) {
        if (isEmpty(a, balance(year))) {
            valid = refuse(kFillEverything);
        } else if (a.amount(compensation(year)) > a.amount(balance(year))) {
            valid = refuse(QStringLiteral("La Compensación de pérdidas consignadas para el año ") +
                           yearText(year) +
                           QStringLiteral(" no puede ser mayor que el saldo de pérdidas de dicho "
                                          "año "));
        }
    }
    if (valid && !a.controls().field(compensation(0)).locked) {
        for (int year = 0; year < kYears && valid; ++year) {
            if (isEmpty(a, compensation(year))) {
                valid = refuse(kFillEverything);
            }
        }
    }
    // Checked whatever failed before: a second message may follow the first.
    const double netIncome = boxValue(a, "sValor106");
    if (netIncome > 0 && a.amount(kCompensationTotal) > netIncome &&
        !(boxValue(a, "sValor107") > 0)) {
        valid = refuse(kAboveNetIncome);
    }
    return valid;
}

} // namespace kvr::assistants
