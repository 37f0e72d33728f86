#include "amount_field.h"
#include "field_kit.h"
#include "older_dialogs.h"
#include "vb_format.h"
#include "vb_number.h"

// A prior fiscal year and the tax loss that year's annual return declared.
// The year is checked as soon as its four digits are typed; the amount is
// an amount field. The dialog keeps nothing: its two buttons have no action
// and it is closed through its window. What it shows may be handed over by
// the opener: with gsModoPerdida "1" the year (gsNoDomTipoDoc, locked) and
// the amount (gsNoDomNumDoc) are given.
namespace kvr::assistants {

namespace {

const QString kYear = QStringLiteral("MkeAnho");
const QString kAmount = QStringLiteral("txtImporte");
const QString kAccept = QStringLiteral("cmdAccion_0");
const QString kLeave = QStringLiteral("cmdAccion_1");
constexpr int kFirstYear = 1950;

AmountField amountField() {
    return {kAmount, singleAmountStyle(QStringLiteral("###########0"))};
}

std::vector<ControlDef> lossControls() {
    ControlDef amount = amountControl(amountField());
    amount.maxLength = kSingleAmountLength;
    return {details::controlOf({kYear, QString(), details::FieldKind::Year}), amount,
            details::buttonControl(kAccept, QStringLiteral("&Aceptar")),
            details::buttonControl(kLeave, QStringLiteral("&Salir"))};
}

details::DialogLayout lossLayout() {
    details::DialogLayout layout;
    layout.frameCaption = QStringLiteral("Año e Importe");
    layout.rows = {
        {QStringLiteral("Año :"), kYear},
        {QStringLiteral("Importe de la pérdida consignada en la DDJJ Anual :"), kAmount}};
    layout.buttons = {kAccept, kLeave};
    return layout;
}

// A given year as the four-digit mask takes it: its digits, the rest prompts.
QString maskedYear(const QString& given) {
    QString digits;
    for (const QChar c : given) {
        if (c.isDigit() && digits.size() < 4) {
            digits += c;
        }
    }
    return digits.leftJustified(4, u'_');
}

class PriorYearLoss : public details::DetailDialog {
public:
    PriorYearLoss(const FormProtocol& protocol, details::DetailServices services)
        : DetailDialog(protocol, std::move(services), lossControls()) {
        controls().setKeyFilter(kYear, [this](int key) {
            return details::filterKey(details::FieldKind::Year, key, controls().field(kYear).text,
                                      services_.util);
        });
        controls().setHandler(kYear, ControlEvent::Change, [this] { checkYear(); });
        installAmountField(controls(), amountField(), services_.util, {});
    }

    QString caption() const override {
        return QStringLiteral("Pérdida tributaria compensable de Ejercicios anteriores");
    }
    int helpContext() const override { return 0; }
    const details::DialogLayout& layout() const override {
        static const details::DialogLayout kLayout = lossLayout();
        return kLayout;
    }
    bool pasteGuarded(const QString& control) const override { return control == kAmount; }
    QString leaveCommand() const override { return kLeave; }

protected:
    void start() override {
        filling_ = true;
        controls().setFieldText(kYear, details::emptyText(details::FieldKind::Year));
        filling_ = false;
        if (givenEntry()) {
            controls().field(kYear).enabled = false;
        }
        activate();
    }

private:
    bool givenEntry() const {
        return services_.exchange && services_.exchange->gsModoPerdida == u"1";
    }

    // What every activation does: the given entry shown, the focus placed.
    // The given year is shown as given: its box is locked, so a year out of
    // range could not be corrected there.
    void activate() {
        if (!givenEntry()) {
            controls().requestFocus(kYear);
            return;
        }
        controls().requestFocus(kAmount);
        filling_ = true;
        controls().setFieldText(kYear, maskedYear(services_.exchange->gsNoDomTipoDoc));
        filling_ = false;
        controls().setFieldText(
            kAmount, vb::Format(services_.exchange->gsNoDomNumDoc, QStringLiteral("###########0")));
    }

    // A year is tested once its four digits are typed: from 1950 to the
    // return's period.
    void checkYear() {
        const QString year = controls().field(kYear).text;
        if (filling_ || !details::isComplete(year)) {
            return;
        }
        const double value = vb::Val(year);
        if (value < kFirstYear || value > vb::Val(services_.periodo)) {
            services_.messages.critical(QStringLiteral("El año no es válido."), caption());
            controls().requestFocus(kYear);
        }
    }

    bool filling_ = false;
};

} // namespace

void registerPriorYearLoss(FormRegistry& registry, const ServicesFactory& services,
                           const details::DetailDialog::Presenter& present) {
    // No member is handed to it.
    static const FormProtocol kProtocol;
    registry.add(QStringLiteral("frmPerdidaEjercAnt"), kProtocol,
                 [services, present]() -> std::unique_ptr<DetailForm> {
                     auto dialog = std::make_unique<PriorYearLoss>(kProtocol, services());
                     dialog->setPresenter(present);
                     return dialog;
                 });
}

} // namespace kvr::assistants
