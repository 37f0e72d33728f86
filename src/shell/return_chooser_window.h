#pragma once

#include "chooser_window.h"
#include "return_chooser_model.h"

#include <QDialog>

#include <memory>

namespace kvr {

// How a return chooser's window looks: its name, its size in twips, and
// what its grid shows: the list itself, or the one-to-one view of it that
// `shown` makes (owned by the dialog). A chooser that widens for its columns
// grows, once shown, as far as the screen allows so that every column of its
// list shows whole.
struct ChooserLook {
    QString objectName;
    int widthTwips = 0;
    int heightTwips = 0;
    QAbstractItemModel* (*shown)(QueryTableModel& list, QDialog& dialog) = nullptr;
    bool widensForColumns = false;
};

// A return chooser: the modal dialog from which a command of the main window
// picks a return. The rules live in its model; the dialog mirrors them. The
// grid shows the list's shown columns; it is disabled when the model says so
// and otherwise takes the focus when the dialog is shown.
class ReturnChooserWindow : public QDialog {
    Q_OBJECT
public:
    ReturnChooserWindow(AppServices& services, Session& session,
                        std::unique_ptr<ReturnChooserModel> model, const ChooserLook& look,
                        QWidget* mainWindow);

    ReturnChooserModel& model() { return *model_; }
    const ChooserWidgets& widgets() const { return widgets_; }

    // CmdOpciones(0) (and a double-click on the grid) and "&Salir".
    void accion();
    void salir();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<ReturnChooserModel> model_;
    bool widensForColumns_ = false;
    ChooserWidgets widgets_; // owned by the dialog
};

} // namespace kvr
