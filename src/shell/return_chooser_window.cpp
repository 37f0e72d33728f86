#include "return_chooser_window.h"

#include "busy_cursor.h"
#include "grid_columns.h"
#include "help_key.h"
#include "item_view.h"
#include "window_placement.h"

#include <QTableView>

namespace kvr {

ReturnChooserWindow::ReturnChooserWindow(AppServices& services, Session& session,
                                         std::unique_ptr<ReturnChooserModel> model,
                                         const ChooserLook& look, QWidget* mainWindow)
    : QDialog(mainWindow), model_(std::move(model)), widensForColumns_(look.widensForColumns) {
    const BusyCursor hourglass;
    setObjectName(look.objectName);
    // F1 opens the help at the chooser's topic.
    onHelpKey(*this, [this, &services, &session] {
        showHelp(services, session, model_->kind().helpContextId, windowTitle());
    });
    setWindowTitle(model_->caption());
    widgets_ = buildChooserWidgets(this, model_->kind().frameCaption, model_->prompt(),
                                   model_->actionCaption());
    QueryTableModel& list = model_->list();
    wireChooser(
        this, widgets_, list, look.shown ? look.shown(list, *this) : &list, [this] { accion(); },
        [this] { salir(); });
    for (int c = 0; c < list.columnCount(); ++c) {
        widgets_.grid->setColumnHidden(c, !list.column(c).visible);
    }
    model_->onEnabledChanged([this](bool enabled) { setEnabled(enabled); });
    resizeInTwips(this, look.widthTwips, look.heightTwips);

    // The one load of the opening; the first showing finds the list read.
    // Coming back from the return form and a delete reload it themselves.
    model_->open();
    widgets_.grid->setEnabled(model_->gridEnabled());
}

void ReturnChooserWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (widensForColumns_) {
        widenForColumns(*this, *widgets_.grid);
    }
    pCentraForm(parentWidget(), this);
    if (model_->gridEnabled()) {
        widgets_.grid->setFocus();
    }
}

void ReturnChooserWindow::accion() {
    const BusyCursor hourglass;
    model_->accion();
    // Back from the return form (or the delete), the keys act on the list.
    focusCurrentRow(*widgets_.grid);
}

void ReturnChooserWindow::salir() {
    model_->salir();
    accept();
}

} // namespace kvr
