#include "detail_list.h"
#include "entry_dialogs.h"
#include "return_list_entries.h"
#include "utilitarios.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <array>

// The vehicles of the return, one working row of TMPFMBWVEHIC each: the
// engine-size category (an option), the plate, the make, the year of
// acquisition and the accumulated depreciation percentage. A vehicle is
// keyed by category and plate. After each save the return form's vehicle
// list shows the rows at once.
namespace kvr::details {

namespace {

const QString kCategory = QStringLiteral("optCategVeh");
const QString kCategoryGroup = QStringLiteral("fraCategoria");
const QString kPlate = QStringLiteral("txtPlaca");
const QString kMake = QStringLiteral("txtMarca");
const QString kYear = QStringLiteral("MkeAnho");
const QString kVehiclePercentage = QStringLiteral("txtSaldo");
const QString kPercentSign = QStringLiteral("lblPorcentaje");

// The category codes by option.
const std::array<QString, 3> kCategoryCodes{QStringLiteral("A2"), QStringLiteral("A3"),
                                            QStringLiteral("A4")};

constexpr int kFirstYear = 1800;
const QString kFullPercentage = QStringLiteral("100.00");

ControlDef categoryControl() {
    ControlDef def;
    def.name = kCategory;
    def.kind = ControlKind::OptionPair;
    def.captions = {QStringLiteral("A2 : de 1,051 a 1,500 cc."),
                    QStringLiteral("A3 : de 1,501 a 2,000 cc."),
                    QStringLiteral("A4 : más de 2,000 cc.")};
    return def;
}

QString categoryCode(const EntryDialog& e) {
    const int chosen = e.controls().option(kCategory).value();
    return chosen >= 0 ? kCategoryCodes.at(static_cast<std::size_t>(chosen)) : QString();
}

// A stored category chooses its option; an unknown code chooses none.
void selectCategory(EntryDialog& e, const QString& code) {
    for (std::size_t i = 0; i < kCategoryCodes.size(); ++i) {
        if (kCategoryCodes.at(i) == code) {
            e.controls().option(kCategory).select(static_cast<int>(i));
        }
    }
}

// The last year a vehicle may have been acquired in: the return's period.
int lastYear(const EntryDialog& e) {
    return static_cast<int>(vb::Val(vb::Left(e.services().periodo, 4)));
}

bool yearRefused(const EntryDialog& e) {
    const QString year = e.fieldText(kYear);
    if (year == emptyText(FieldKind::Year)) {
        return false; // the year is optional
    }
    const double value = vb::Val(year);
    return !e.services().util.EsNumerico(year, 0, 0, 0) || value < kFirstYear ||
           value > lastYear(e);
}

bool percentageRefused(const EntryDialog& e) {
    const QString percentage = e.trimmed(kVehiclePercentage);
    if (percentage.isEmpty()) {
        return false; // the percentage is optional
    }
    const double value = vb::Val(percentage);
    return value <= 0 || value > 100;
}

// The percentage as the box shows it once left ("12.5" -> "12.50").
QString shownPercentage(const QString& text) {
    const QString trimmed = vb::Trim(text);
    return trimmed.isEmpty() ? QString() : vb::Format(trimmed, QStringLiteral("##0.#0"));
}

// A percentage above 100 becomes "100.00".
void clampPercentage(EntryDialog& e) {
    const QString text = e.fieldText(kVehiclePercentage);
    if (!text.isEmpty() && vb::Val(text) > 100) {
        e.setFieldText(kVehiclePercentage, kFullPercentage);
    }
}

// The percentage box: up to three digits, six characters once a point is
// typed, one point at most; above 100 it becomes "100.00". Every key kept
// marks the dialog changed.
void installPercentage(EntryDialog& e) {
    ControlRegistry& controls = e.controls();
    controls.field(kVehiclePercentage).maxLength = 3;
    controls.setKeyFilter(kVehiclePercentage, [&e](int key) {
        Box& box = e.controls().field(kVehiclePercentage);
        if (key == kKeyPoint && box.text.contains(u'.')) {
            return 0;
        }
        const int kept = filterKey(FieldKind::AmountWithDecimals, key, box.text, e.services().util);
        box.maxLength = kept == kKeyPoint || box.text.contains(u'.') ? 6 : 3;
        clampPercentage(e);
        e.markChanged();
        return kept;
    });
    controls.setHandler(kVehiclePercentage, ControlEvent::Change, [&e] { clampPercentage(e); });
    controls.setHandler(kVehiclePercentage, ControlEvent::GotFocus, [&e] {
        e.controls().field(kVehiclePercentage).maxLength = 6;
        const QString text = vb::Trim(e.fieldText(kVehiclePercentage));
        if (!text.isEmpty()) {
            e.setFieldText(kVehiclePercentage, vb::Format(text, QStringLiteral("###.#0")));
        }
    });
    controls.setHandler(kVehiclePercentage, ControlEvent::LostFocus, [&e] {
        e.controls().field(kVehiclePercentage).maxLength = 6;
        e.setFieldText(kVehiclePercentage, shownPercentage(e.fieldText(kVehiclePercentage)));
    });
}

// The dialog's own reactions, installed before a row is loaded.
void vehiclePrepare(EntryDialog& e) {
    installPercentage(e);
    ControlRegistry& controls = e.controls();
    // A year typed whole and after the period is told at once.
    controls.setHandler(kYear, ControlEvent::Change, [&e] {
        const QString year = e.fieldText(kYear);
        if (e.filling() || !isComplete(year) || vb::Val(year) <= lastYear(e)) {
            return;
        }
        e.services().messages.critical(QStringLiteral("El año no es válido."), e.caption());
        e.controls().requestFocus(kYear);
    });
    controls.setHandler(kMake, ControlEvent::LostFocus,
                        [&e] { e.setFieldText(kMake, e.trimmed(kMake)); });
}

// Modify: the category cannot change, whether the row was found or not.
void lockCategory(EntryDialog& e) {
    if (e.isNew()) {
        return;
    }
    OptionPair& category = e.controls().option(kCategory);
    std::fill(category.enabled.begin(), category.enabled.end(), false);
}

std::vector<EntryCheck> vehicleChecks() {
    return {
        {[](const EntryDialog& e) { return categoryCode(e).isEmpty(); },
         QStringLiteral("Debe Seleccionar la Categoría del Vehículo."),
         {}},
        {[](const EntryDialog& e) { return e.trimmed(kPlate).isEmpty(); },
         QStringLiteral("Debe Ingresar la placa del Vehículo"), kPlate},
        {[](const EntryDialog& e) { return e.trimmed(kMake).isEmpty(); },
         QStringLiteral("Debe Ingresar la marca del Vehículo"), kMake},
        {yearRefused, QStringLiteral("El año de Adquisición no es válido."), kYear},
        {percentageRefused,
         QStringLiteral(
             "El porcentaje de Depreciación debe ser mayor que 0 y menor o igual a 100%."),
         kVehiclePercentage},
    };
}

} // namespace

const EntryDecl& vehicleEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetVehiculos");
        d.protocol = dispatchedProtocol(d.dialog);
        d.caption = [](const EntryDialog&) { return QStringLiteral("Detalle de Vehículos"); };
        d.helpContext = 1044;
        FieldDecl percentage =
            stored({kVehiclePercentage, QStringLiteral("Porcentaje de Depreciación Acumulado :"),
                    FieldKind::AmountWithDecimals, 3, Changes::OnKey},
                   QStringLiteral("por_deprec"));
        percentage.column.read = [](const EntryDialog& e) {
            return shownPercentage(e.fieldText(kVehiclePercentage));
        };
        // The list hands over the row's category and plate; a stored plate is never empty.
        d.fields = {
            keyed(
                {kPlate, QStringLiteral("Placa :"), FieldKind::ReportNumber, 20, Changes::OnChange},
                QStringLiteral("des_placa"), Written::AsTyped, QStringLiteral("sPlaca")),
            stored({kMake, QStringLiteral("Marca :"), FieldKind::Name, 40, Changes::OnChange},
                   QStringLiteral("des_marca"), Written::Trimmed),
            stored({kYear, QStringLiteral("Año de Adquisición :"), FieldKind::Year, 4,
                    Changes::Never, false},
                   QStringLiteral("anho_adquisic"), Written::Year),
            percentage,
        };
        // The category comes first, under the caption of its group, as it
        // comes first in tab order; the percentage is followed by its sign.
        d.moreControls = {categoryControl(),
                          groupCaption(kCategoryGroup, QStringLiteral("Categoría")),
                          labelControl(kPercentSign, QStringLiteral("%"))};
        d.rowOrder = {kCategoryGroup, kCategory, kPlate, kMake, kYear, kVehiclePercentage};
        d.arrangeRows = [](DialogLayout& layout) {
            standBeside(layout, kVehiclePercentage, kPercentSign);
        };
        d.buttons.saveCaption = QStringLiteral("&Aceptar");
        d.mode.loadMember = QStringLiteral("sPlaca");

        d.table = QStringLiteral("TMPFMBWVEHIC");
        d.semana = true;
        d.moreKeyColumns = {{QStringLiteral("cod_categ"),
                             [](const EntryDialog& e) { return QVariant(categoryCode(e)); },
                             QStringLiteral("sCategoria"), selectCategory}};
        d.firstFocus = kCategory;

        d.checks = vehicleChecks();
        d.newRowChecks = {duplicateCheck()};
        d.fillLists = vehiclePrepare;
        d.afterStart = lockCategory;
        d.clearMore = [](EntryDialog& e) { e.controls().option(kCategory).clear(); };
        d.afterSave = [](EntryDialog& e) { refreshReturnList(e, ReturnList::Vehicles); };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
