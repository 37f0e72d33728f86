#pragma once

#include <QString>

#include <functional>

class QAbstractItemModel;

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kvr {

class QueryTableModel;

// The widgets the two return choosers share, owned by the dialog: the frame
// Frame1 holding the prompt Label1 above the read-only grid grdContrib, and
// below it on the right the action button CmdOpciones_0 and "&Salir"
// (CmdOpciones_1).
struct ChooserWidgets {
    QGroupBox* frame = nullptr;
    QLabel* prompt = nullptr;
    QTableView* grid = nullptr;
    QPushButton* accion = nullptr;
    QPushButton* salir = nullptr;
};

ChooserWidgets buildChooserWidgets(QDialog* dialog, const QString& frameCaption,
                                   const QString& prompt, const QString& actionCaption);

// Keeps the grid's current row (its model shows the list's rows one to one)
// and the list's current row the same, both ways, while `context` lives.
void followCurrentRow(QTableView* grid, QueryTableModel& list, QDialog* context);

// The column of a returns' list that holds the taxpayer's name ("Razón
// Social"): it takes the room the other columns leave in the grid.
inline constexpr int kChooserNameColumn = 1;

// Shows `shown` (the list itself or a one-to-one view of it) in the grid with
// its columns fitted to the grid's room, the name taking what the others
// leave (fitColumnsToRoom), keeps the current rows in step, and runs `accion`
// on a double-click or the action button and `salir` on "&Salir".
void wireChooser(QDialog* dialog, const ChooserWidgets& widgets, QueryTableModel& list,
                 QAbstractItemModel* shown, const std::function<void()>& accion,
                 const std::function<void()>& salir);

} // namespace kvr
