#include "detail_list.h"
#include "field_kit.h"
#include "schedule_dialog.h"
#include "vb_number.h"

// The design of a schedule's dialog: its title, then a grid panned in two
// blocks: the headings over the columns, a row of cells per asset class
// with its final balance beside them, the box total under them; and its
// hooks on the assistant frame.
namespace kvr::assistants {

namespace {

constexpr int kGridPanRight = 45;

ScheduleDialog& scheduleOf(AssistantDialog& dialog) {
    return static_cast<ScheduleDialog&>(dialog);
}

QString headingLabel(std::size_t column) {
    return QStringLiteral("lblColumna_%1").arg(column + 1);
}

// The headings over the columns: each column's own at the foot, and over
// neighbouring columns that share their groups one heading per group,
// spanning them ("ADICIONES" over the additions).
void addHeadings(const ScheduleDecl& schedule, AssistantDecl& d, details::DialogGrid& grid) {
    const auto& columns = schedule.columns;
    qsizetype depth = 0;
    for (const ScheduleColumn& col : columns) {
        depth = std::max(depth, col.groups.size());
    }
    const int lines = static_cast<int>(depth) + 1;
    int groups = 0;
    for (qsizetype line = 0; line < depth; ++line) {
        for (std::size_t c = 0; c < columns.size();) {
            const QStringList run = columns[c].groups.mid(0, line + 1);
            std::size_t end = c + 1;
            if (columns[c].groups.size() > line) {
                while (end < columns.size() && columns[end].groups.mid(0, line + 1) == run) {
                    ++end;
                }
                const QString name = QStringLiteral("lblGrupo_%1").arg(++groups);
                d.controls.push_back(details::labelControl(name, run.last()));
                grid.headings.push_back({name, static_cast<int>(c), static_cast<int>(end - c),
                                         static_cast<int>(line), 1});
            }
            c = end;
        }
    }
    for (std::size_t c = 0; c <= columns.size(); ++c) {
        const bool final = c == columns.size();
        const int line = final ? 0 : static_cast<int>(columns[c].groups.size());
        d.controls.push_back(details::labelControl(headingLabel(c), final ? schedule.finalHeading
                                                                          : columns[c].heading));
        grid.headings.push_back({headingLabel(c), static_cast<int>(c), 1, line, lines - line});
        grid.columnTwips.push_back(final ? kScheduleColumnTwips : columns[c].twips);
    }
}

// Tab order: the left block row by row, then the right block row by row,
// then the final balances when they take the focus.
QStringList focusOrder(const ScheduleDecl& schedule) {
    QStringList order;
    const auto block = [&schedule, &order](std::size_t from, std::size_t to) {
        for (int row = 1; row <= kAssetClasses; ++row) {
            for (std::size_t c = from; c < to; ++c) {
                order << ScheduleDialog::cell(schedule.columns[c].array, row);
            }
        }
    };
    const auto left = static_cast<std::size_t>(schedule.leftBlock);
    block(0, left);
    block(left, schedule.columns.size());
    if (schedule.finalsTakeFocus) {
        for (int row = 1; row <= kAssetClasses; ++row) {
            order << ScheduleDialog::finalCell(row);
        }
    }
    return order;
}

// The largest figures of the grid's computed cells: a period total adds the
// charges at their largest, a final balance the cells it adds at theirs
// (retirements only take away), the box total nine final balances.
struct LargestSums {
    double periodTotal = 0;
    double finalBalance = 0;
};

LargestSums largestSums(const ScheduleDecl& schedule) {
    LargestSums sums;
    for (const ScheduleColumn& col : schedule.columns) {
        const bool added = col.kind == CellKind::Amount || col.kind == CellKind::WideAmount;
        sums.periodTotal += col.charge ? largestCell(col.kind) : 0;
        sums.finalBalance += added ? largestCell(col.kind) : 0;
    }
    return sums;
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
    d.layout.rows = {{QString(), QStringLiteral("Label2")}, {QString(), QStringLiteral("Label3")}};
    d.layout.widthTwips = schedule.widthTwips;
    d.layout.heightTwips = schedule.heightTwips;
    details::DialogGrid& grid = d.layout.grid;
    grid.corner.text = schedule.classHeading;
    grid.captionTwips = schedule.classTwips;
    grid.pan = {QStringLiteral("HScroll1"), kGridPanRight, schedule.leftBlock};
    addHeadings(schedule, d, grid);

    const LargestSums largest = largestSums(schedule);
    for (int row = 1; row <= kAssetClasses; ++row) {
        details::GridRow line{{assetClassNames()[static_cast<std::size_t>(row - 1)]}, {}};
        for (const ScheduleColumn& col : schedule.columns) {
            const AmountField field{ScheduleDialog::cell(col.array, row), cellStyle(col.kind),
                                    AmountKeys::Own};
            d.amounts.push_back(field);
            ControlDef def = amountControl(field);
            def.maxLength = 0; // each cell sets its limit when it takes the focus
            if (col.kind == CellKind::PeriodTotal) {
                def.locked = true;
                def.color = BoxColor::Grey;
                def.widestText = shownTotal(largest.periodTotal);
            } else {
                def.widestText = shownCell(col.kind, vb::CStr(largestCell(col.kind)));
            }
            d.controls.push_back(def);
            line.cells << field.name;
        }
        ControlDef final =
            totalControl(ScheduleDialog::finalCell(row), shownTotal(largest.finalBalance));
        final.enabled = schedule.finalsTakeFocus;
        d.controls.push_back(final);
        line.cells << final.name;
        grid.rows.push_back(line);
    }
    ControlDef boxTotal = totalControl(ScheduleDialog::boxTotalCell(),
                                       shownTotal(kAssetClasses * largest.finalBalance));
    boxTotal.enabled = false;
    d.controls.push_back(boxTotal);
    // The box total's caption shows with the right block only.
    ControlDef caption =
        details::labelControl(ScheduleDialog::totalCaption(), schedule.totalCaption);
    caption.visible = false;
    d.controls.push_back(caption);
    // The box total under the final balances, its caption on its left.
    details::GridRow total;
    for (std::size_t c = 1; c < schedule.columns.size(); ++c) {
        total.cells << QString();
    }
    total.cells << caption.name << boxTotal.name;
    grid.rows.push_back(total);
    grid.focusOrder = focusOrder(schedule);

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
