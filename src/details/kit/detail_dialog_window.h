#pragma once

#include "detail_dialog.h"
#include "help_topic.h"

#include <QDialog>
#include <QList>
#include <functional>

namespace kvr {
class AppServices;
class FormBinder;
struct Session;
} // namespace kvr

class QFormLayout;
class QGridLayout;
class QLabel;
class QTableView;
class QVBoxLayout;

namespace kvr::details {

class DialogPagesView;

// The thin window of a detail dialog: laid out from the dialog's layout and
// controls (a frame of captioned fields or a grid, then the buttons), bound to
// its control registry by object name. It holds no rule: every edit goes to
// the dialog, and it closes when the dialog asks to. Its close box and Escape
// take the path of the dialog's own leave command (Cancelar or Salir), with the
// question that command asks, and leave the window open when it stays open.
class DetailDialogWindow : public QDialog {
    Q_OBJECT
public:
    // F1 opens the help page `helpFile` at the dialog's topic through
    // `openUrl` (see showHelp).
    DetailDialogWindow(DetailDialog& dialog, QString helpFile, QWidget* parent = nullptr,
                       UrlOpener openUrl = {});
    ~DetailDialogWindow() override;

    // Escape, and the close box through closeEvent: the dialog's leave command.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Opens wide enough for the columns of its lists, as far as the screen allows.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeControl(const ControlDef& def);
    // A control that shows what is chosen in a list (its description, a
    // country's name) gets the room for the widest text the list's items give
    // it: every choice shows whole and changes no size of the window.
    void roomForChoices(QWidget& control, const QString& name);
    // A row of the layout: its caption and its control (and those beside it).
    void addRow(QFormLayout& rows, const DialogRow& row);
    // A frame below the dialog's frame: a group box of its own rows.
    void addFrameBelow(QVBoxLayout& main, const DialogFrame& below);
    // A row with captions over its cells: one grid, the captions' line over
    // the cells' line.
    void addCaptionedCells(QFormLayout& rows, const DialogRow& row);
    // The cells of the rows with captions over them in columns of one width,
    // as many in every row as the widest has.
    void alignCaptionedCells();
    // Keeps the window within the screen: its captions wrap when it is too
    // wide, and the frame of fields scrolls when it is still too large, at
    // the size it was laid out with when `laidOut` (a grid's frame).
    void fitScreen(QVBoxLayout& main, QWidget& frame, bool laidOut);
    // Tab and Enter take the controls in the dialog's own order; its text
    // fields outside that order take no focus.
    void followFocusOrder(const QStringList& order);

    DetailDialog& dialog_;
    FormBinder* binder_ = nullptr;       // owned by the window
    DialogPagesView* pages_ = nullptr;   // owned by the window; none without pages
    QList<QLabel*> captions_;            // the rows' captions, owned by the window
    QList<QGridLayout*> captionedCells_; // the rows with captions over their cells
    QList<QTableView*> lists_;           // the grids of its lists, owned by the window
    bool widened_ = false;
};

// What a detail dialog opened in the program uses (the session's database),
// and the presenter that shows it in its window.
std::function<DetailServices()> sessionDetailServices(AppServices& services, Session& session);
DetailDialog::Presenter windowPresenter(AppServices& services, Session& session);

// Registers every detail dialog with its window, over the session's database.
void registerDetailWindows(AppServices& services, Session& session);

} // namespace kvr::details
