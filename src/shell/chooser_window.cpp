#include "chooser_window.h"

#include "grid_columns.h"
#include "item_view.h"
#include "query_table_model.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kvr {

ChooserWidgets buildChooserWidgets(QDialog* dialog, const QString& frameCaption,
                                   const QString& prompt, const QString& actionCaption) {
    ChooserWidgets w;
    auto* layout = new QVBoxLayout(dialog); // every widget is owned by the dialog
    w.frame = new QGroupBox(frameCaption, dialog);
    w.frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(w.frame);
    w.prompt = new QLabel(prompt, w.frame);
    w.prompt->setObjectName(QStringLiteral("Label1"));
    frameLayout->addWidget(w.prompt);
    w.grid = new QTableView(w.frame);
    w.grid->setObjectName(QStringLiteral("grdContrib"));
    setUpItemView(*w.grid);
    w.grid->verticalHeader()->hide();
    frameLayout->addWidget(w.grid);
    layout->addWidget(w.frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    w.accion = new QPushButton(actionCaption, dialog);
    w.accion->setObjectName(QStringLiteral("CmdOpciones_0"));
    w.salir = new QPushButton(QStringLiteral("&Salir"), dialog);
    w.salir->setObjectName(QStringLiteral("CmdOpciones_1"));
    buttons->addWidget(w.accion);
    buttons->addWidget(w.salir);
    layout->addLayout(buttons);
    return w;
}

void followCurrentRow(QTableView* grid, QueryTableModel& list, QDialog* context) {
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, context,
                     [&list](const QModelIndex& current) {
                         if (current.isValid()) {
                             list.setCurrentRow(current.row());
                         }
                     });
    QObject::connect(&list, &QueryTableModel::currentRowChanged, context, [grid](int row) {
        if (row < 0) {
            grid->clearSelection();
        } else if (grid->currentIndex().row() != row) {
            grid->selectRow(row);
        }
    });
}

void wireChooser(QDialog* dialog, const ChooserWidgets& widgets, QueryTableModel& list,
                 QAbstractItemModel* shown, const std::function<void()>& accion,
                 const std::function<void()>& salir) {
    widgets.grid->setModel(shown);
    fitColumnsToRoom(*widgets.grid, [](int column) { return column == kChooserNameColumn; });
    followCurrentRow(widgets.grid, list, dialog);
    QObject::connect(widgets.grid, &QTableView::doubleClicked, dialog, accion);
    QObject::connect(widgets.accion, &QPushButton::clicked, dialog, accion);
    QObject::connect(widgets.salir, &QPushButton::clicked, dialog, salir);
}

} // namespace kvr
