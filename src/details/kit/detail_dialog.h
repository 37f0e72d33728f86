#pragma once

#include "control_registry.h"
#include "detail_form.h"
#include "detail_services.h"
#include "dialog_grid.h"
#include "dialog_pages.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kvr {
class QueryTableModel;
}

namespace kvr::details {

// How the thin window lays a dialog out: one frame with its caption and its
// rows (a caption and a control, and the controls beside it on that row, in
// tab order; a caption without a control is a line of text of its own), then
// its grid when it has one, then the frames below it, then the buttons. The
// rows whose control stands on a page are laid on that page, the pages at the
// place of the first of them. A dialog drawn at a size of its own gives its inner area
// in twips. A frame control (see groupCaption) on a row of its own stands as
// the caption of the group of fields under it, drawn apart from theirs; a
// label alone on its row reads as any other caption.
// A caption over some of a row's cells: a label control, and how many cells
// (the row's control, then the ones beside it, in turn) it stands over.
struct CellCaption {
    QString label;
    int cells = 1;
};

struct DialogRow {
    QString caption;
    QString control;
    QStringList beside = {};
    // Captions over the row's cells, side by side, each over the cells it
    // names; the row is then one grid of the captions' line and the cells'.
    std::vector<CellCaption> over = {};
    // A second line of captions, between those of `over` and the cells (the
    // sides of a pair under the caption of their group).
    std::vector<CellCaption> overCells = {};
};
// A frame of the design that stands below the dialog's frame, with rows of
// its own: captioned by its frame control and shown while that control is.
// Hidden, it keeps its place, so the window keeps its size.
struct DialogFrame {
    QString frame;
    std::vector<DialogRow> rows;
};

struct DialogLayout {
    QString frameCaption;
    std::vector<DialogRow> rows;
    QStringList buttons;
    // The order Tab and Enter take through the controls (an option pair's by
    // element, "optDescBen_1"), buttons included, where it is not the order
    // the rows and then the buttons stand in; empty: that order. A text
    // field it leaves out takes no focus (a description the rules write).
    QStringList focusOrder = {};
    DialogGrid grid = {};
    // The cells of the rows with captions over them stand in columns of one
    // width, lined up from row to row (a table of amounts).
    bool alignCells = false;
    DialogPages pages = {};
    int widthTwips = 0;
    int heightTwips = 0;
    // The frames below the dialog's frame, above the buttons, in order.
    std::vector<DialogFrame> below = {};
};

// A detail dialog opened by name: its rules and state, without widgets. It is
// shown by its presenter (the window, or a test's script), which mirrors the
// control registry and forwards the user's edits; the dialog asks to close
// through closeRequested().
class DetailDialog : public DetailForm {
public:
    using Presenter = std::function<void(DetailDialog&)>;

    DetailDialog(const FormProtocol& protocol, DetailServices services,
                 const std::vector<ControlDef>& controls);

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Starts the dialog (lists, the row to modify), then presents it; returns
    // once it has closed.
    void showModal() override;

    ControlRegistry& controls() { return controls_; }
    const ControlRegistry& controls() const { return controls_; }

    virtual QString caption() const = 0;
    // The help topic (0: none).
    virtual int helpContext() const = 0;
    virtual const DialogLayout& layout() const = 0;
    // The pan bar of a grid wider than the window (DialogGrid::pan): where
    // the rules or the user have set it.
    virtual int pan() const { return 0; }
    virtual void setPan(int value) { Q_UNUSED(value); }
    // The page bar of a dialog drawn in pages (DialogLayout::pages): the page
    // shown, the first one until it is turned.
    int page() const;
    // Turns to a page as the bar does: its frame shown and the others hidden,
    // the focus to its first control. The page already shown, or a value
    // outside the bar's range, changes nothing.
    void setPage(int value);

    // The grid model of a grid control; nullptr for a dialog without grids.
    virtual QueryTableModel* grid(const QString& name) {
        Q_UNUSED(name);
        return nullptr;
    }
    // The grid shows record selectors (a button at the head of each row).
    virtual bool recordSelectors(const QString& grid) const {
        Q_UNUSED(grid);
        return true;
    }
    // Pasting into the field is blocked (Shift+Insert, the context-menu key,
    // the right button and Ctrl+V paste nothing; the clipboard is left alone).
    virtual bool pasteGuarded(const QString& control) const {
        Q_UNUSED(control);
        return false;
    }

    // Enter in the masked field moves the focus to the next field (true), or
    // does nothing.
    virtual bool enterMovesOn(const QString& control) const {
        Q_UNUSED(control);
        return true;
    }

    // How a label is drawn: a caption, or a display the dialog fills, drawn
    // with a border: a figure at its right (a total) or a text at its left
    // (the description of what is chosen in a list).
    enum class LabelDisplay { Caption, Figure, Text };
    virtual LabelDisplay labelDisplay(const QString& label) const {
        Q_UNUSED(label);
        return LabelDisplay::Caption;
    }

    // The list shows its items in a fixed-pitch font, so that items made of
    // fixed-width parts line up in columns.
    virtual bool fixedPitch(const QString& control) const {
        Q_UNUSED(control);
        return false;
    }

    // The button whose command leaves the dialog (its Cancelar or Salir).
    virtual QString leaveCommand() const = 0;

    bool closeRequested() const { return closeRequested_; }
    // The window's close box or Escape: the leave command runs as its button
    // would, with the question it asks, and the dialog closes only when that
    // command closes it. A leave button without a command closes it at once.
    void closeByWindow();

    // Members as the rules read them ("" / 0 / false while unset).
    QString memberText(const QString& name) const { return text(name); }
    int memberInteger(const QString& name) const { return integer(name); }
    bool memberFlag(const QString& name) const { return flag(name); }

    const DetailServices& services() const { return services_; }

protected:
    virtual void start() = 0;
    void requestClose() { closeRequested_ = true; }
    // Asks the window to give the focus to a control, when it is enabled.
    void focusIfEnabled(const QString& control);

    DetailServices services_;

private:
    // Shows the page's frame and hides the others.
    void showPage(int value);

    ControlRegistry controls_;
    Presenter presenter_;
    bool closeRequested_ = false;
    int page_ = 0; // 0: not turned yet
};

} // namespace kvr::details
