#pragma once

#include "assistant_dialog.h"
#include "box_cells.h"
#include "register_assistants.h"
#include "schedule_cells.h"
#include "schedule_rows.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// A fixed-asset schedule: one row per asset class (1 to 9) and, per row, the
// input cells of its columns and the final balance they give; the nine final
// balances add up to the box total that the dialog hands back for its box of
// the return. The grid is wider than the window: the pan bar shows its left
// block (value 0) or its right block with the final balances and the box
// total (value 45). Enter walks a row from left to right, panning to the right
// block at the end of the left one, and from the last cell of a row pans back
// to the first cell of the next row. Accept stores the nine class rows and the
// final balances as box rows of the return, in one transaction.
namespace kvr::assistants {

inline constexpr int kAssetClasses = 9;

inline constexpr int kScheduleColumnTwips = 1335;

struct ScheduleColumn {
    QString array;  // the cells of the column, one per class: "<array>_<class>"
    QString column; // its column in the schedule's table
    CellKind kind = CellKind::Amount;
    QString heading = {};
    // The headings over it and its neighbours, the outermost first
    // ("ADICIONES", "Reorganización de sociedades").
    QStringList groups = {};
    // One of the charges of the period that the period-total column adds up.
    bool charge = false;
    int twips = kScheduleColumnTwips; // its width
};

struct ScheduleDecl {
    QString dialog;
    ScheduleTable table;
    QString title;
    QString subtitle;
    QString totalCaption; // beside the box total: "Total casilla 317"
    QString classHeading;
    QString finalHeading;
    // The widths of the class-name column and of the dialog's inner area.
    int classTwips = 0;
    int widthTwips = 0;
    int heightTwips = 0;
    // The input columns from left to right; the first `leftBlock` of them
    // are the left block.
    std::vector<ScheduleColumn> columns;
    int leftBlock = 0;
    // The box row of each class's final balance, and the ranges they fill.
    std::array<int, kAssetClasses> boxes{};
    details::BoxRanges boxRanges;
    // The final balances take the focus (locked) instead of being disabled.
    bool finalsTakeFocus = false;
    // The result follows the box total as shown, at every change of it, and
    // not only when the dialog is accepted.
    bool resultFollowsTotal = false;
    // Where Enter goes from the last cell of the last row: the first of
    // these controls shown.
    QStringList afterGrid;
};

// The asset classes as their rows are captioned.
const std::array<QString, kAssetClasses>& assetClassNames();

class ScheduleDialog : public AssistantDialog {
public:
    // Both declarations live as long as the program.
    ScheduleDialog(const ScheduleDecl& schedule, const AssistantDecl& decl,
                   details::DetailServices services);

    const ScheduleDecl& schedule() const { return schedule_; }

    // The cell of a column (by its array) in a class row: "TxtAdiCosto_3".
    static QString cell(const QString& array, int row);
    static QString finalCell(int row) { return cell(QStringLiteral("TxtTotal"), row); }
    static QString boxTotalCell() { return QStringLiteral("TxtTotalCas"); }
    // The box total's caption ("Total casilla 317").
    static QString totalCaption() { return QStringLiteral("Label1_0"); }

    // The pan bar (HScroll1): 0 shows the left block, 45 the right block,
    // the final balances and the box total with its caption.
    int pan() const override { return pan_; }
    void setPan(int value) override;

    // The final balance of a class row (CalcularTotal): empty when every cell
    // that enters it is empty; else the amounts added and the retirements
    // subtracted by their absolute value, never below 0.
    void calcularTotal(int row);
    // The period total of a class row (CalcularTotCarPer): the sum of its
    // charges, empty when they are all empty.
    void calcularTotCarPer(int row);

    // Fills the grid from the stored rows (a sent copy's in history mode).
    void loadRows();
    // Stores the box rows and the class rows (inside Accept's transaction).
    void writeRows();
    // The box total as plain digits, or "" when it is empty.
    QString plainTotal() const;

private:
    void installCell(std::size_t column, int row);
    // Enter (or any key of a period total) in a cell: where the focus goes.
    void enter(std::size_t column, int row);
    void boxTotalChanged();
    // The first control of the grid's walk after the last cell of the last row.
    QString afterGrid() const;
    bool anyCellTyped() const;

    const ScheduleDecl& schedule_;
    int pan_ = 0;
};

// The assistant a schedule is: its controls, layout and hooks.
AssistantDecl scheduleAssistant(const ScheduleDecl& schedule);

// Registers the schedule's dialog under its class name.
void registerSchedule(FormRegistry& registry, const ScheduleDecl& schedule,
                      const AssistantDecl& decl, const ServicesFactory& services,
                      const details::DetailDialog::Presenter& present);

} // namespace kvr::assistants
