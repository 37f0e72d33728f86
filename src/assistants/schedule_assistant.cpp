#include "detail_list.h"
#include "field_kit.h"
#include "schedule_dialog.h"

// The design of a schedule's dialog: its title, the headings over the
// columns, a row of cells per asset class with its final balance beside
// them, the box total under them; and its hooks on the assistant frame.
namespace kvr::assistants {

namespace {

ScheduleDialog& scheduleOf(AssistantDialog& dialog) {
    return static_cast<ScheduleDialog&>(dialog);
}

QString headingLabel(std::size_t column) {
    return QStringLiteral("lblColumna_%1").arg(column + 1);
}

} // namespace

const std::array<QString, kAssetClasses>& assetClassNames() {
    static const std::array<QString, kAssetClasses> names{
        QStringLiteral("Terrenos"),
        QStringLiteral("Edificios y otras construcciones"),
        QStringLiteral("Maquinaria y equipo y otras unidades de explotación"),
        QStringLiteral("Unidades de transporte"),
        QStringLiteral("Muebles y enseres"),
        QStringLiteral("Equipos diversos"),
        QStringLiteral("Unidades de reemplazo"),
        QStringLiteral("Unidades por recibir"),
        QStringLiteral("Trabajos en curso")};
    return names;
}

AssistantDecl scheduleAssistant(const ScheduleDecl& schedule) {
    AssistantDecl d;
    d.dialog = schedule.dialog;
    d.protocol = details::dispatchedProtocol(schedule.dialog);
    d.caption = QStringLiteral(" ");
    d.helpContext = 1035;
    d.cancel = QStringLiteral("cmdCerrar");

    d.controls.push_back(details::labelControl(QStringLiteral("Label2"), schedule.title));
    d.controls.push_back(details::labelControl(QStringLiteral("Label3"), schedule.subtitle));
    details::DialogRow headings{schedule.classHeading, headingLabel(0)};
    for (std::size_t c = 0; c < schedule.columns.size(); ++c) {
        const ScheduleColumn& col = schedule.columns[c];
        d.controls.push_back(details::labelControl(
            headingLabel(c), col.group.isEmpty() ? col.heading : col.group + u'\n' + col.heading));
        if (c > 0) {
            headings.beside << headingLabel(c);
        }
    }
    const QString finalHeading = headingLabel(schedule.columns.size());
    d.controls.push_back(details::labelControl(finalHeading, schedule.finalHeading));
    headings.beside << finalHeading;
    d.layout.rows = {
        {QString(), QStringLiteral("Label2")}, {QString(), QStringLiteral("Label3")}, headings};

    for (int row = 1; row <= kAssetClasses; ++row) {
        details::DialogRow line{assetClassNames()[static_cast<std::size_t>(row - 1)], QString()};
        for (const ScheduleColumn& col : schedule.columns) {
            const AmountField field{ScheduleDialog::cell(col.array, row), cellStyle(col.kind),
                                    AmountKeys::Own};
            d.amounts.push_back(field);
            ControlDef def = amountControl(field);
            def.maxLength = 0; // each cell sets its limit when it takes the focus
            if (col.kind == CellKind::PeriodTotal) {
                def.locked = true;
                def.color = BoxColor::Grey;
            }
            d.controls.push_back(def);
            if (line.control.isEmpty()) {
                line.control = field.name;
            } else {
                line.beside << field.name;
            }
        }
        ControlDef final = totalControl(ScheduleDialog::finalCell(row));
        final.enabled = schedule.finalsTakeFocus;
        d.controls.push_back(final);
        line.beside << final.name;
        d.layout.rows.push_back(line);
    }
    ControlDef boxTotal = totalControl(ScheduleDialog::boxTotalCell());
    boxTotal.enabled = false;
    d.controls.push_back(boxTotal);
    // The box total's caption shows with the right block only.
    ControlDef caption =
        details::labelControl(ScheduleDialog::totalCaption(), schedule.totalCaption);
    caption.visible = false;
    d.controls.push_back(caption);
    d.layout.rows.push_back({schedule.totalCaption, ScheduleDialog::boxTotalCell()});

    d.load = [](AssistantDialog& a) { scheduleOf(a).loadRows(); };
    d.write = [](AssistantDialog& a) { scheduleOf(a).writeRows(); };
    d.result = [](AssistantDialog& a) {
        a.setResult(QStringLiteral("sTotal"), scheduleOf(a).plainTotal());
    };
    return d;
}

void registerSchedule(FormRegistry& registry, const ScheduleDecl& schedule,
                      const AssistantDecl& decl, const ServicesFactory& services,
                      const details::DetailDialog::Presenter& present) {
    registry.add(decl.dialog, decl.protocol,
                 [&schedule, &decl, services, present]() -> std::unique_ptr<DetailForm> {
                     auto dialog = std::make_unique<ScheduleDialog>(schedule, decl, services());
                     dialog->setPresenter(present);
                     return dialog;
                 });
}

} // namespace kvr::assistants
