#include "detail_dialog_window.h"

#include "accent_room.h"
#include "app_services.h"
#include "caption_follows.h"
#include "closed_text_combo.h"
#include "dialog_grid_layout.h"
#include "dialog_owner.h"
#include "dialog_pages_view.h"
#include "enter_on_button.h"
#include "fields_scroll_area.h"
#include "filtered_line_edit.h"
#include "form_binder.h"
#include "grid_columns.h"
#include "help_key.h"
#include "list_grid.h"
#include "masked_line_edit.h"
#include "option_group.h"
#include "query_table_model.h"
#include "register_details.h"
#include "session.h"
#include "window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

namespace kvr::details {

namespace {

// The caption of a group of fields reads apart from the fields' own captions.
void showAsGroupCaption(QLabel& caption) {
    QFont font = caption.font();
    font.setBold(true);
    caption.setFont(font);
}

// The frame's margin around a grid: narrow, so that a panned grid shows as
// many columns as its window was drawn with.
constexpr int kGridMargin = 4;
// The characters a description beside a list is wide enough for at least.
constexpr int kBesideListCharacters = 25;

// The text of `texts` that is widest in the widget's font, without the
// blanks that end it, which show nothing ("" for none).
QString widestIn(const QWidget& widget, const QStringList& texts) {
    QString widest;
    int width = -1;
    for (QString text : texts) {
        while (text.endsWith(u' ')) {
            text.chop(1);
        }
        const int advance = widget.fontMetrics().horizontalAdvance(text);
        if (advance > width) {
            width = advance;
            widest = text;
        }
    }
    return widest;
}

// The width a label takes to show a text on one line, its frame and margins
// included.
int labelWidthShowing(QLabel& label, const QString& text) {
    const QString shown = label.text();
    const bool wraps = label.wordWrap();
    label.setWordWrap(false);
    label.setText(text);
    const int width = label.sizeHint().width();
    label.setText(shown);
    label.setWordWrap(wraps);
    return width;
}

// The page that holds a row's control or one beside it; 0 for none.
int pageOf(const DialogPages& pages, const DialogRow& row) {
    int page = pages.pageOf(row.control);
    for (const QString& other : row.beside) {
        page = page != 0 ? page : pages.pageOf(other);
    }
    return page;
}

} // namespace

DetailDialogWindow::DetailDialogWindow(DetailDialog& dialog, QString helpFile, QWidget* parent,
                                       UrlOpener openUrl)
    : QDialog(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("DetailDialogWindow"));
    setWindowTitle(dialog.caption());
    // F1 opens the help at the dialog's topic.
    onHelpKey(*this, [this, file = std::move(helpFile), open = std::move(openUrl)] {
        showHelp(dialog_.services().messages, open, file, dialog_.helpContext(), windowTitle());
    });
    auto* main = new QVBoxLayout(this); // the window owns its layouts and widgets
    const DialogLayout& layout = dialog.layout();
    auto* frame = new QGroupBox(layout.frameCaption, this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* rows = new QFormLayout;
    frameLayout->addLayout(rows);
    for (const DialogRow& row : layout.rows) {
        const int page = pageOf(layout.pages, row);
        if (page == 0) {
            addRow(*rows, row);
            continue;
        }
        if (!pages_) {
            // The pages stand at the place of their first row.
            pages_ = new DialogPagesView(layout.pages, frame);
            rows->addRow(pages_);
        }
        addRow(pages_->rows(page), row);
    }
    if (pages_) {
        pages_->alignCaptions(*rows);
    }
    if (layout.alignCells) {
        alignCaptionedCells();
    }
    DialogGridView* grid = nullptr;
    QList<QWidget*> tabChain;
    if (!layout.grid.empty()) {
        const auto make = [this](const QString& name) {
            const ControlDef* def = dialog_.controls().definition(name);
            return def ? makeControl(*def) : nullptr;
        };
        grid = new DialogGridView(layout.grid, make, frame);
        frameLayout->setContentsMargins(kGridMargin, kGridMargin, kGridMargin, kGridMargin);
        frameLayout->addWidget(grid);
        tabChain = grid->focusChain();
    }
    main->addWidget(frame);
    for (const DialogFrame& below : layout.below) {
        addFrameBelow(*main, below);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const QString& name : layout.buttons) {
        if (const ControlDef* def = dialog.controls().definition(name)) {
            auto* button = new QPushButton(def->text, this);
            button->setObjectName(name);
            // Enter moves between fields and presses only the button that
            // has the focus: no button is a default button.
            button->setAutoDefault(false);
            buttons->addWidget(button);
            tabChain << button;
        }
    }
    main->addLayout(buttons);
    if (pages_) {
        pages_->addBar(); // after the buttons: the window's last stop
    }
    if (grid) {
        chainFocus(tabChain); // the grid's own order, then the buttons
        fitGridWindow(*this, layout.widthTwips, layout.heightTwips);
    }
    if (!layout.focusOrder.isEmpty()) {
        followFocusOrder(layout.focusOrder);
    }

    binder_ = new FormBinder(*this, nullptr, &dialog.controls());
    connect(binder_, &FormBinder::refreshed, this, [this] {
        setWindowTitle(dialog_.caption());
        if (dialog_.closeRequested()) {
            accept();
        }
    });
    if (pages_) {
        // The page bar and the rules' page stay in step both ways.
        connect(pages_, &DialogPagesView::turned, this, [this](int value) {
            if (dialog_.page() != value) {
                binder_->command([this, value] { dialog_.setPage(value); });
            }
        });
        connect(binder_, &FormBinder::refreshed, pages_,
                [this] { pages_->showPage(dialog_.page()); });
    }
    if (grid) {
        // The pan bar and the rules' pan stay in step both ways.
        connect(grid, &DialogGridView::panned, this, [this](int value) {
            if (dialog_.pan() != value) {
                dialog_.setPan(value);
                binder_->refresh();
            }
        });
        connect(binder_, &FormBinder::refreshed, grid,
                [this, grid] { grid->showPan(dialog_.pan()); });
    }
    binder_->refresh();
    // Measured with the lists filled: each is as wide as its widest item.
    fitScreen(*main, *frame, grid != nullptr);
}

DetailDialogWindow::~DetailDialogWindow() = default;

void DetailDialogWindow::addRow(QFormLayout& rows, const DialogRow& row) {
    if (!row.over.empty()) {
        addCaptionedCells(rows, row);
        return;
    }
    const DialogLayout& layout = dialog_.layout();
    const ControlDef* def = dialog_.controls().definition(row.control);
    QWidget* control = def ? makeControl(*def) : nullptr;
    if (!control) {
        if (row.control.isEmpty() && !row.caption.isEmpty()) {
            // A caption alone on its row: a line of text over the rows after it.
            auto* caption = new QLabel(row.caption, this); // owned by the window
            captions_ << caption;
            rows.addRow(caption);
        }
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(control); label && layout.widthTwips > 0) {
        label->setWordWrap(true); // within the width the dialog is drawn with
    }
    // A label without a caption, with controls beside it, is the row's
    // caption: its controls stand in the column of the other rows' fields.
    QWidget* caption = nullptr;
    if (row.caption.isEmpty() && !row.beside.isEmpty() && qobject_cast<QLabel*>(control)) {
        caption = control;
    }
    QList<QWidget*> fields;
    QWidget* line = nullptr;
    if (row.beside.isEmpty()) {
        fields << control;
    } else {
        // A row of several controls (the columns of a worksheet, a list and
        // the description of what is chosen in it).
        line = new QWidget(this); // owned by the window
        auto* cells = new QHBoxLayout(line);
        cells->setContentsMargins(0, 0, 0, 0);
        if (!caption) {
            cells->addWidget(control);
            fields << control;
        }
        const bool list = qobject_cast<QComboBox*>(control) != nullptr;
        for (const QString& name : row.beside) {
            const ControlDef* other = dialog_.controls().definition(name);
            if (QWidget* widget = other ? makeControl(*other) : nullptr) {
                if (list && dialog_.controls().choiceTexts(name).isEmpty()) {
                    // A control beside the list that is no description of
                    // its choice: as wide as a usual name, not as its
                    // longest one.
                    widget->setMinimumWidth(
                        std::min(widget->minimumWidth(),
                                 widget->fontMetrics().averageCharWidth() * kBesideListCharacters));
                }
                cells->addWidget(widget);
                fields << widget;
            }
        }
        control = line;
    }
    if (!caption && !row.caption.isEmpty()) {
        caption = new QLabel(row.caption, this); // owned by the window
    }
    if (auto* label = qobject_cast<QLabel*>(caption)) {
        label->setBuddy(control);
        captions_ << label;
        rows.addRow(label, control);
        captionFollowsFields(*label, line, fields);
    } else {
        rows.addRow(control);
    }
}

void DetailDialogWindow::addFrameBelow(QVBoxLayout& main, const DialogFrame& below) {
    const ControlDef* def = dialog_.controls().definition(below.frame);
    if (!def) {
        return;
    }
    auto* frame = new QGroupBox(def->text, this); // owned by the window
    frame->setObjectName(def->name);
    QSizePolicy keepsPlace = frame->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    frame->setSizePolicy(keepsPlace);
    auto* rows = new QFormLayout(frame);
    for (const DialogRow& row : below.rows) {
        addRow(*rows, row);
    }
    main.addWidget(frame);
}

void DetailDialogWindow::addCaptionedCells(QFormLayout& rows, const DialogRow& row) {
    auto* line = new QWidget(this); // owned by the window
    auto* grid = new QGridLayout(line);
    grid->setContentsMargins(0, 0, 0, 0);
    const int cellsLine = row.overCells.empty() ? 1 : 2;
    QList<QWidget*> cells;
    for (const QString& name : QStringList{row.control} + row.beside) {
        const ControlDef* def = dialog_.controls().definition(name);
        if (QWidget* cell = def ? makeControl(*def) : nullptr) {
            grid->addWidget(cell, cellsLine, static_cast<int>(cells.size()));
            cells << cell;
        }
    }
    // Each caption over the cells it names, shown while one of them is.
    const auto captionLine = [&](const std::vector<CellCaption>& captions, int at) {
        int column = 0;
        for (const CellCaption& over : captions) {
            const ControlDef* def = dialog_.controls().definition(over.label);
            auto* caption = qobject_cast<QLabel*>(def ? makeControl(*def) : nullptr);
            if (caption && column < cells.size()) {
                caption->setBuddy(cells.at(column));
                grid->addWidget(caption, at, column, 1, over.cells);
                captionFollowsFields(*caption, nullptr, cells.mid(column, over.cells));
            }
            column += over.cells;
        }
    };
    captionLine(row.over, 0);
    captionLine(row.overCells, 1);
    // The line goes with its last cell shown.
    captionFollowsFields(*line, nullptr, cells);
    captionedCells_ << grid;
    rows.addRow(line);
}

void DetailDialogWindow::alignCaptionedCells() {
    int columns = 0;
    int width = 0;
    for (QGridLayout* grid : std::as_const(captionedCells_)) {
        columns = std::max(columns, grid->columnCount());
        for (int c = 0; c < grid->columnCount(); ++c) {
            for (int r = 0; r < grid->rowCount(); ++r) {
                const QLayoutItem* item = grid->itemAtPosition(r, c);
                if (item && item->widget() && !qobject_cast<QLabel*>(item->widget())) {
                    width = std::max(width, item->widget()->minimumSizeHint().width());
                    width = std::max(width, item->widget()->minimumWidth());
                }
            }
        }
    }
    for (QGridLayout* grid : std::as_const(captionedCells_)) {
        // A shorter row keeps the room of the columns it lacks, spacing
        // included, so that its cells stand under the others' first ones.
        const int line = grid->rowCount() - 1;
        for (int c = grid->columnCount(); c < columns; ++c) {
            grid->addWidget(new QWidget(grid->parentWidget()), line, c); // owned by the line
        }
        for (int c = 0; c < columns; ++c) {
            grid->setColumnMinimumWidth(c, width);
            grid->setColumnStretch(c, 1);
        }
    }
}

void DetailDialogWindow::followFocusOrder(const QStringList& order) {
    QList<QWidget*> chain;
    for (const QString& name : order) {
        if (QWidget* control = findChild<QWidget*>(name)) {
            chain << control;
        }
    }
    chainFocus(chain);
    // The dialog's other controls only show what the rules write there.
    for (const ControlDef& def : dialog_.controls().definitions()) {
        if (def.kind == ControlKind::TextField && !order.contains(def.name)) {
            if (QWidget* shown = findChild<QWidget*>(def.name)) {
                shown->setFocusPolicy(Qt::NoFocus);
            }
        }
    }
}

void DetailDialogWindow::fitScreen(QVBoxLayout& main, QWidget& frame, bool laidOut) {
    const QSize largest = largestWindowSize(*this);
    // Every layout of the frame, and the window's, asks its sizes again.
    const auto askAgain = [&] {
        for (QLayout* inner : frame.findChildren<QLayout*>()) {
            inner->invalidate();
        }
        frame.layout()->invalidate();
        frame.updateGeometry();
        main.invalidate();
    };
    // The fields the dialog's choices may show (a document type shows the
    // name of a company or of a person) are shown for a moment and measured
    // with the others, so that no choice widens the window once it is open.
    const auto widthForEveryChoice = [&] {
        QList<QWidget*> hidden;
        for (QWidget* field : frame.findChildren<QWidget*>()) {
            if (field->isHidden() && !field->isWindow() &&
                dialog_.controls().definition(field->objectName())) {
                hidden << field;
                field->setHidden(false); // its caption follows
            }
        }
        askAgain();
        const int width = sizeHint().width();
        for (QWidget* field : std::as_const(hidden)) {
            field->setHidden(true);
        }
        askAgain();
        return width;
    };
    // A grid's window keeps the size it was laid out with as its least.
    const auto wanted = [&] {
        return QSize(widthForEveryChoice(), sizeHint().height()).expandedTo(minimumSize());
    };
    const auto least = [this] { return minimumSizeHint().expandedTo(minimumSize()); };
    QSize asked = wanted();
    if (!laidOut && asked.width() > largest.width()) {
        // Long captions take more lines rather than a wider window (a grid's
        // rows keep the heights they were laid out with).
        struct Wrapped {
            QLabel* caption;
            int minimum;
            int maximum;
        };
        std::vector<Wrapped> wrapped;
        const int widest = largest.width() / 3;
        for (QLabel* caption : std::as_const(captions_)) {
            if (caption->sizeHint().width() > widest && !caption->wordWrap()) {
                wrapped.push_back({caption, caption->minimumWidth(), caption->maximumWidth()});
                caption->setWordWrap(true);
                caption->setFixedWidth(widest);
            }
        }
        askAgain();
        // Captions that leave the window too wide all the same stand whole on
        // their lines again: the fields scroll instead.
        if (least().width() > largest.width()) {
            for (const Wrapped& w : wrapped) {
                w.caption->setWordWrap(false);
                w.caption->setMinimumWidth(w.minimum);
                w.caption->setMaximumWidth(w.maximum);
            }
            askAgain();
        }
        asked = wanted();
    }
    // The window as wide as it asks where the screen has the room, and as
    // high as its rows then need (a list takes more lines at a width less
    // than its longest item's).
    if (const QSize smallest = least(); smallest.width() <= largest.width()) {
        const int width = std::max(std::min(asked.width(), largest.width()), smallest.width());
        const int height = std::max(hasHeightForWidth() ? heightForWidth(width) : asked.height(),
                                    smallest.height());
        if (height <= largest.height()) {
            resize(width, height);
            return;
        }
    }
    // The fields scroll; the buttons stay below them, in sight. A grid keeps
    // the size it was laid out with: its captions and cells keep their rows.
    if (laidOut) {
        main.activate();
        frame.setMinimumSize(frame.size());
    }
    setMinimumSize(0, 0);
    auto* area = new QScrollArea(this); // owned by the window
    area->setObjectName(QStringLiteral("scrFields"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    main.replaceWidget(&frame, area);
    area->setWidget(&frame);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(std::min(asked.width() + bar, largest.width()),
           std::min(asked.height() + bar, largest.height()));
    // The field that takes the focus comes into sight, however it takes it.
    holdFieldsInSight(*area);
}

QWidget* DetailDialogWindow::makeControl(const ControlDef& def) {
    switch (def.kind) {
    case ControlKind::TextField: {
        auto* field = new FilteredLineEdit(this); // owned by the window
        field->setObjectName(def.name);
        field->setPasteBlocked(dialog_.pasteGuarded(def.name));
        // Escape leaves the dialog from a field as from any other control.
        field->setEscapeToWindow(true);
        if (def.rightAligned) {
            field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (!def.takesFocus) {
            field->setFocusPolicy(Qt::NoFocus);
        }
        if (!def.widestText.isEmpty()) {
            field->setMinimumWidth(field->widthShowing(def.widestText));
        } else if (def.maxLength > 0) {
            field->setMinimumWidth(field->fontMetrics().horizontalAdvance(u'M') *
                                   std::min(def.maxLength, 40));
        }
        roomForChoices(*field, def.name);
        return field;
    }
    case ControlKind::MaskedEdit: {
        auto* field = new MaskedLineEdit(def.text, this); // owned by the window
        field->setObjectName(def.name);
        field->setPasteBlocked(dialog_.pasteGuarded(def.name));
        field->setEnterMovesOn(dialog_.enterMovesOn(def.name));
        return field;
    }
    case ControlKind::ComboBox: {
        auto* combo = new ClosedTextComboBox(this); // owned by the window
        combo->setObjectName(def.name);
        combo->setMinimumContentsLength(30);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (dialog_.fixedPitch(def.name)) {
            QFont font(QStringLiteral("Courier New"), 9);
            font.setStyleHint(QFont::TypeWriter);
            combo->setFont(font);
        }
        return combo;
    }
    case ControlKind::Grid: {
        auto* grid = new QTableView(this); // owned by the window
        grid->setObjectName(def.name);
        if (QueryTableModel* model = dialog_.grid(def.name)) {
            showListGrid(*grid, *model);
        }
        grid->verticalHeader()->setVisible(dialog_.recordSelectors(def.name));
        // Wide enough for every heading whole; the window widens for the
        // cells when it is shown, and beyond the screen the list scrolls.
        grid->setMinimumSize(std::max(480, widthForHeadings(*grid)), 180);
        lists_ << grid;
        return grid;
    }
    case ControlKind::OptionPair: {
        // One row of option buttons named <pair>_<index>; the state decides
        // which one is on (a question may have no answer yet).
        auto* row = new QWidget(this); // owned by the window
        auto* buttons = new QHBoxLayout(row);
        buttons->setContentsMargins(0, 0, 0, 0);
        QList<QAbstractButton*> options;
        for (const int i : optionsOnScreen(def)) {
            auto* option = new QRadioButton(def.captions[i], row); // owned by the row
            option->setObjectName(def.name + u'_' + QString::number(i));
            buttons->addWidget(option);
            options << option;
        }
        buttons->addStretch();
        makeOneTabStop(options);
        return row;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(def.text, this); // owned by the window
        label->setObjectName(def.name);
        const DetailDialog::LabelDisplay display = dialog_.labelDisplay(def.name);
        if (display != DetailDialog::LabelDisplay::Caption) {
            // A figure shown at the right of its border, a text at its left.
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            label->setAlignment(
                (display == DetailDialog::LabelDisplay::Figure ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
            keepRoomForAccents(*label);
        }
        roomForChoices(*label, def.name);
        return label;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(this); // owned by the window
        bar->setObjectName(def.name);
        bar->setTextVisible(false); // the bar alone shows how far the step has gone
        return bar;
    }
    case ControlKind::Frame: {
        // A frame of the design stands as its caption over the fields it holds.
        auto* caption = new QLabel(def.text, this); // owned by the window
        caption->setObjectName(def.name);
        showAsGroupCaption(*caption);
        return caption;
    }
    default:
        return nullptr;
    }
}

void DetailDialogWindow::roomForChoices(QWidget& control, const QString& name) {
    const QString widest = widestIn(control, dialog_.controls().choiceTexts(name));
    if (widest.isEmpty()) {
        return;
    }
    int width = 0;
    if (auto* field = qobject_cast<FilteredLineEdit*>(&control)) {
        width = field->widthShowing(widest);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        width = labelWidthShowing(*label, widest);
    }
    // As wide as its widest text, whatever the length of its field.
    control.setMinimumWidth(width);
}

void DetailDialogWindow::keyPressEvent(QKeyEvent* event) {
    if (pressFocusedButton(*this, *event)) {
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept(); // never a default button
        return;
    }
    QDialog::keyPressEvent(event);
}

void DetailDialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (widened_) {
        return;
    }
    widened_ = true;
    for (QTableView* list : std::as_const(lists_)) {
        widenForColumns(*this, *list);
    }
    keepOnScreen(*this);
}

void DetailDialogWindow::reject() {
    // The field being left finishes its leave step first, as for a click on
    // the leave button; the window closes when the dialog asks to.
    if (!dialog_.closeRequested()) {
        binder_->command([this] { dialog_.closeByWindow(); });
    }
}

void DetailDialogWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) {
        reject();
    }
    event->setAccepted(!isVisible());
}

std::function<DetailServices()> sessionDetailServices(AppServices& services, Session& session) {
    return [&services, &session] {
        return DetailServices{session.db(),
                              services.messages,
                              services.util,
                              services.busy,
                              services.forms,
                              session.exchange.gsPeriodo,
                              session.exchange.gsFormulario,
                              services.openReturnForm,
                              &session.exchange,
                              &services.clock};
    };
}

DetailDialog::Presenter windowPresenter(AppServices& services, Session& session) {
    return [&services, &session](DetailDialog& dialog) {
        DetailDialogWindow window(dialog, session.config.gsHelpFile, dialogOwner(services),
                                  services.openUrl);
        window.exec();
    };
}

void registerDetailWindows(AppServices& services, Session& session) {
    registerDetailDialogs(services.forms, sessionDetailServices(services, session),
                          windowPresenter(services, session));
}

} // namespace kvr::details
