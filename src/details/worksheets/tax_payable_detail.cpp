/*
 * Registers a dialog whose controls and layout are both built from the one four-row table
 * kTaxPayableRows, so field names, captions and order stay in step. The last row becomes a locked
 * grey field, every row's field filters keys as an amount, and the buttons share a single close
 * handler. Each open builds a new TaxPayableDetail through the registry's factory; start adds no
 * work of its own.
 */
#include "tax_payable_detail.h"

#include "detail_list.h"
#include "field_kit.h"

#include <array>

// The breakdown of box 332, taxes payable: the amounts owed to VELKA, to the
// municipal governments and to others, and their total. The dialog keeps
// nothing: it reads no rows, writes none and hands nothing back; both of its
// buttons close it.
namespace kvr::details {

namespace {

const QString kTaxPayableDialog = QStringLiteral("frmDetalleCasilla332");
const QString kSave = QStringLiteral("CmdGrabar");
const QString kTaxPayableLeave = QStringLiteral("CmdCancelar");

// field names both the control and the layout cell that shows it; caption is UTF-8 text shown
// beside that field.
struct AmountRow {
    const char* field;
    const char* caption;
};
// The three creditors, then the total, which is shown, never typed.
const std::array<AmountRow, 4> kTaxPayableRows{{
    {"TxtValor_0", "VELKA"},
    {"TxtValor_1", "Gobiernos Municipales"},
    {"TxtValor_2", "Otros"},
    {"TxtValor_3", "Total Casilla 332 :"},
}};

// One amount field of at most 12 characters per row, then the two buttons; the layout refers to
// these same names.
std::vector<ControlDef> taxPayableControls() {
    std::vector<ControlDef> controls;
    for (const AmountRow& row : kTaxPayableRows) {
        FieldDecl decl;
        decl.name = QLatin1String(row.field);
        decl.kind = FieldKind::Amount;
        decl.maxLength = 12;
        ControlDef def = controlOf(decl);
        // The total is found by address against back(), so it must stay the last entry: a row
        // added after it would lock that row instead and leave the total typeable.
        if (&row == &kTaxPayableRows.back()) {
            def.locked = true;
            def.color = BoxColor::Grey;
        }
        controls.push_back(def);
    }
    controls.push_back(buttonControl(kSave, QStringLiteral("&Grabar")));
    controls.push_back(buttonControl(kTaxPayableLeave, QStringLiteral("&Salir")));
    return controls;
}

DialogLayout taxPayableLayout() {
    DialogLayout layout;
    layout.frameCaption = QStringLiteral("Tributos por Pagar");
    for (const AmountRow& row : kTaxPayableRows) {
        layout.rows.push_back({QString::fromUtf8(row.caption), QLatin1String(row.field)});
    }
    layout.buttons = {kSave, kTaxPayableLeave};
    return layout;
}

class TaxPayableDetail : public DetailDialog {
public:
    TaxPayableDetail(const FormProtocol& protocol, DetailServices services)
        : DetailDialog(protocol, std::move(services), taxPayableControls()) {
        for (const AmountRow& row : kTaxPayableRows) {
            const QString name = QLatin1String(row.field);
            // The filter judges each key against the field's current text; the locked total gets a
            // filter too.
            controls().setKeyFilter(name, [this, name](int key) {
                return filterKey(FieldKind::Amount, key, controls().field(name).text,
                                 services_.util);
            });
        }
        // Grabar closes exactly like Salir; nothing is written first.
        for (const QString& button : {kSave, kTaxPayableLeave}) {
            controls().setHandler(button, ControlEvent::Click, [this] { requestClose(); });
        }
    }

    QString caption() const override {
        return QStringLiteral("Detalle Casilla 332 - Tributos por Pagar");
    }
    int helpContext() const override { return 0; }
    QString leaveCommand() const override { return kTaxPayableLeave; }
    const DialogLayout& layout() const override {
        // Built once on first call and shared by every instance.
        static const DialogLayout kLayout = taxPayableLayout();
        return kLayout;
    }
    bool pasteGuarded(const QString& control) const override {
        const ControlDef* def = controls().definition(control);
        // An unknown control name has no definition and is not guarded.
        return def && def->kind == ControlKind::TextField;
    }

protected:
    // No handler fills the total, so it keeps whatever text controlOf gave it.
    void start() override {}
};

} // namespace

void registerTaxPayableDetail(FormRegistry& registry,
                              const std::function<DetailServices()>& services,
                              const DetailDialog::Presenter& present) {
    // The dispatcher's key "frmAnexo332" sets no member and reads no result.
    static const FormProtocol protocol = dispatchedProtocol(kTaxPayableDialog);
    registry.add(kTaxPayableDialog, protocol, [services, present]() -> std::unique_ptr<DetailForm> {
        // services() is called afresh for each dialog built.
        auto dialog = std::make_unique<TaxPayableDetail>(protocol, services());
        dialog->setPresenter(present);
        return dialog;
    });
}

} // namespace kvr::details
