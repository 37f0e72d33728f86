#pragma once

#include "app_services.h"
#include "frm_qzn_model.h"
#include "return_form_link.h"
#include "session.h"
#include "status_panels.h"

#include <QDialog>
#include <map>
#include <memory>

class QGridLayout;
class QLabel;
class QBoxLayout;
class QTabWidget;

namespace kvr {

namespace layout {
struct BoxTable;
}

class FilteredLineEdit;
class FormBinder;
class FrmQZNBoxEntry;
class FrmQZNHelp;

// The return form: the window a user works in on one return, laid out from
// the form's catalogue (its tab controls, every box with its caption, the
// identification controls, the detail lists and the payment control), bound
// to its model by object name. The rules live in the model and the parts
// over it; the window forwards focus, keys and pointer moves to them.
class FrmQZN : public QDialog, public ReturnFormDialog {
    Q_OBJECT
public:
    FrmQZN(AppServices& services, Session& session, StatusPanels& panels,
           QWidget* parent = nullptr);
    ~FrmQZN() override;

    // Opens the return its members name and shows the form modally until it
    // is closed.
    void showModal() override;

    // What the dialogs reach while the form is shown.
    void refreshList(ReturnList list) override;
    int rowCount(ReturnList list) const override;
    ValueList& valueItems(ReturnList list, int column) override;

    FrmQZNModel& model() { return model_; }
    FormBinder& binder() { return *binder_; }
    // The text box of a box of the form; nullptr for a number the form has not.
    FilteredLineEdit* box(int number) const;

    // The opening of the return from its members (the form's load): false
    // when it failed and the form is not to be shown.
    bool openReturn();
    // The form became the active window (once shown, and again after a
    // dialog it opened has closed).
    void activated();

    // The close box (through closeEvent) and any other rejection of the
    // window: the form's exit ("&Salir"), with the question it asks; the
    // window closes when the exit closes it, and stays open otherwise.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Builds the widgets of a container of the layout into its layout.
    void fillContainer(const QString& container, QBoxLayout* column);
    QWidget* makeTabs(const ControlDef& def);
    QWidget* makeFrame(const ControlDef& def);
    void addBox(int number, QGridLayout* rows);
    // The boxes of a table, under the headings of their columns.
    void addBoxTable(const layout::BoxTable& table, QBoxLayout* column);
    // The text box of a box, with its keys, focus and pointer forwarded, wide
    // enough for the widest text it shows.
    FilteredLineEdit* makeBox(int number, const QString& widest);
    void addFormLevel();
    // A key press in a box, after the box entry decided it.
    int boxKey(int number, int key);
    // Writes back what the rules changed and gives the focus to the box a
    // rule asked for (a refused RUC, the box kept of an exclusive pair).
    void afterRules();
    // The button Enter presses is the one the rules name (none by default).
    void applyDefaultButton();
    // Closes the window once a command that asked for it has run to its end.
    void finishClosing();
    // The leave step of a box that still holds the focus when a command
    // comes: false for a widget that is not a box.
    bool leaveBox(QWidget* focused);

    AppServices& services_;
    Session& session_;
    StatusPanels& panels_;
    FrmQZNModel model_;
    std::unique_ptr<FrmQZNBoxEntry> entry_;
    std::unique_ptr<FrmQZNHelp> help_;
    FormBinder* binder_ = nullptr; // owned by the window
    // The widgets are owned by the window.
    std::map<int, FilteredLineEdit*> boxes_;
    bool closePending_ = false;
};

// Registers the return form ("FrmQZN") in the services' registry of dialogs.
void registerReturnForm(AppServices& services, Session& session, StatusPanels& panels);

} // namespace kvr
