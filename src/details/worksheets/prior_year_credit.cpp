#include "prior_year_credit.h"

#include "box_cells.h"
#include "command.h"
#include "detail_list.h"
#include "field_kit.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <array>
#include <cmath>

// The dialog behind box 127, the credit balance of the previous year not yet
// applied: the balance of 2005 (box 202) and the parts of it applied in 2006
// (203) and 2007 (204), stored as box rows of their own; box 127 is
// 202 - (203 + 204), never shown below zero, and goes back to the return
// form as the dialog's result. The dialog has no working copy: Aceptar
// writes the box rows (and, for a return never saved, its placeholder
// header) at once, in one transaction.
namespace kvr::details {

namespace {

const QString kPriorCreditDialog = QStringLiteral("frmSaldoFavorEjercAnt");
const QString kPriorCreditAccept = QStringLiteral("cmdAccion_0");
const QString kPriorCreditLeave = QStringLiteral("cmdAccion_1");
const QString kTotalMember = QStringLiteral("sTotal");
constexpr auto kTooMuchApplied =
    " La casilla 202 no puede ser menor a la suma de la casilla 203 + 204.";
const QString kTotalPicture = QStringLiteral("(###,###,###,##0)");

// The box fields are named TxtValor<box> (the binder keeps "TxtValor_<n>"
// for a form's number boxes).
QString field(int box) {
    return QStringLiteral("TxtValor") + QString::number(box);
}
// The label that shows a box's number beside its field.
QString numberLabel(int box) {
    return QStringLiteral("lblCasilla") + QString::number(box);
}
const std::array<int, 3> kEntered{202, 203, 204};
const BoxRanges kBoxes{{202, 204}};
constexpr int kTotal = 127;

struct BoxRow {
    int box;
    const char* description;
};
const std::array<BoxRow, 4> kPriorCreditRows{{
    {202, "Saldo a favor del ejercicio 2005"},
    {203, "( - ) Saldo a favor del ejercicio 2005 aplicado en el ejercicio 2006"},
    {204, "( - ) Saldo a favor del ejercicio 2005 aplicado en el ejercicio 2007"},
    {kTotal, "Total :"},
}};

std::vector<ControlDef> creditControls() {
    std::vector<ControlDef> controls;
    for (const BoxRow& row : kPriorCreditRows) {
        FieldDecl decl;
        decl.name = field(row.box);
        decl.kind = FieldKind::Amount;
        decl.maxLength = row.box == kTotal ? 0 : 11;
        ControlDef def = controlOf(decl);
        if (row.box == kTotal) {
            def.locked = true;
            def.color = BoxColor::Grey;
        }
        controls.push_back(def);
        controls.push_back(labelControl(numberLabel(row.box), QString::number(row.box)));
    }
    for (const auto& [name, caption] : {std::pair{kPriorCreditAccept, QStringLiteral("Aceptar")},
                                        {kPriorCreditLeave, QStringLiteral("&Salir")}}) {
        controls.push_back(buttonControl(name, caption));
    }
    return controls;
}

DialogLayout creditLayout() {
    DialogLayout layout;
    layout.frameCaption = QStringLiteral("Saldo a favor no aplicado del ejercicio anterior");
    for (const BoxRow& row : kPriorCreditRows) {
        // The description, then the box's number in a label of its own, then
        // the box's field.
        layout.rows.push_back(
            {QString::fromUtf8(row.description), numberLabel(row.box), {field(row.box)}});
    }
    layout.buttons = {kPriorCreditAccept, kPriorCreditLeave};
    return layout;
}

// A box's amount as the rules read it: the whole number its text holds
// (grouping understood); an empty text counts 0.
double amountOf(const QString& text) {
    return vb::ToNumber(vb::Format(text, QStringLiteral("##########0"))).value_or(0.0);
}

class PriorYearCredit : public DetailDialog {
public:
    PriorYearCredit(const FormProtocol& protocol, DetailServices services)
        : DetailDialog(protocol, std::move(services), creditControls()) {
        for (const BoxRow& row : kPriorCreditRows) {
            const QString name = field(row.box);
            controls().setKeyFilter(name, [this, name](int key) {
                return filterKey(FieldKind::Amount, key, controls().field(name).text,
                                 services_.util);
            });
        }
        for (const int box : kEntered) {
            controls().setHandler(field(box), ControlEvent::Change, [this] { recalculate(); });
        }
        controls().setHandler(kPriorCreditAccept, ControlEvent::Click, [this] { accept(); });
        controls().setHandler(kPriorCreditLeave, ControlEvent::Click, [this] { leave(); });
    }

    QString caption() const override {
        return QStringLiteral(
            "Detalle Casilla 127 - Saldo a favor no  aplicado del ejercicio anterior");
    }
    int helpContext() const override { return 1032; }
    QString leaveCommand() const override { return kPriorCreditLeave; }
    const DialogLayout& layout() const override {
        static const DialogLayout kLayout = creditLayout();
        return kLayout;
    }
    bool pasteGuarded(const QString& control) const override {
        const ControlDef* def = controls().definition(control);
        return def && def->kind == ControlKind::TextField;
    }

protected:
    // The stored boxes (of the sent copy in history mode) fill the fields,
    // each filling the total as it comes.
    void start() override {
        BusyScope busy(services_.busy);
        const auto correl = historico()
                                ? std::optional<QString>(memberText(QStringLiteral("sCorrel")))
                                : std::nullopt;
        for (const auto& [box, value] : readBoxCells(services_.db, key(), kBoxes, correl)) {
            controls().setFieldText(field(box), vb::Format(value, QStringLiteral("#########0")));
        }
        if (historico()) {
            for (const int box : kEntered) {
                Box& f = controls().field(field(box));
                f.locked = true;
                f.color = BoxColor::Grey;
            }
            controls().frame(kPriorCreditAccept).enabled = false;
        }
    }

private:
    bool historico() const { return memberFlag(QStringLiteral("bHistorico")); }
    // The return's RUC as its rows carry it.
    QString ruc() const { return vb::Trim(memberText(QStringLiteral("sRuc"))); }
    DeclarationKey key() const { return {ruc(), services_.periodo, services_.formulario}; }
    QString text(int box) const { return controls().field(field(box)).text; }
    double amount(int box) const { return amountOf(text(box)); }
    double applied() const { return amount(203) + amount(204); }

    void recalculate() {
        QString total;
        if (!text(202).isEmpty() || !text(203).isEmpty() || !text(204).isEmpty()) {
            const double v = amount(202) - applied();
            total = v >= 0 ? vb::Format(v, QStringLiteral("###,###,###,##0")) : QStringLiteral("0");
        }
        controls().setFieldText(field(kTotal), total);
    }

    void accept() {
        if (!controls().frame(kPriorCreditAccept).enabled) {
            return; // a sent return: nothing can be written
        }
        if (applied() > amount(202)) {
            services_.messages.critical(QString::fromUtf8(kTooMuchApplied), caption());
            return;
        }
        {
            BusyScope busy(services_.busy);
            if (!runCommand(services_.db, services_.messages, caption(),
                            [this] { writeBoxes(); })) {
                return;
            }
        }
        const QString total = text(kTotal);
        publish(kTotalMember, total.isEmpty() ? QString() : vb::Format(total, kTotalPicture));
        requestClose();
    }

    // One unit: the placeholder header of a return never saved (an existing
    // header stays as it is), the old rows of boxes 202 to 204 out, a row for
    // each box filled in.
    void writeBoxes() {
        if (memberInteger(QStringLiteral("iAccion")) == 0) {
            ensurePlaceholderHeader(services_.db, key());
        }
        deleteBoxCells(services_.db, key(), kBoxes);
        for (const int box : kEntered) {
            writeBoxCell(services_.db, key(), QString::number(box), text(box));
        }
    }

    // The value handed over goes back in the form Aceptar gives it.
    void leave() {
        const QString given = memberText(kTotalMember);
        if (!given.isEmpty()) {
            const double number =
                vb::ToNumber(vb::Format(given, QStringLiteral("###########0"))).value_or(0.0);
            publish(kTotalMember, vb::Format(std::fabs(number), kTotalPicture));
        }
        requestClose();
    }
};

} // namespace

void registerPriorYearCredit(FormRegistry& registry,
                             const std::function<DetailServices()>& services,
                             const DetailDialog::Presenter& present) {
    // The members of the dispatcher's key "frmAnexo127"; sTotal in and out.
    static const FormProtocol protocol = dispatchedProtocol(kPriorCreditDialog);
    registry.add(kPriorCreditDialog, protocol,
                 [services, present]() -> std::unique_ptr<DetailForm> {
                     auto dialog = std::make_unique<PriorYearCredit>(protocol, services());
                     dialog->setPresenter(present);
                     return dialog;
                 });
}

} // namespace kvr::details
