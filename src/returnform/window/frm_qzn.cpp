#include "frm_qzn.h"

#include "caption_follows.h"
#include "caption_header.h"
#include "closed_text_combo.h"
#include "command.h"
#include "enter_on_button.h"
#include "error.h"
#include "fields_scroll_area.h"
#include "filtered_line_edit.h"
#include "form_binder.h"
#include "forma_de_pago_kvr.h"
#include "frm_qzn_activation.h"
#include "frm_qzn_box_entry.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_help.h"
#include "frm_qzn_layout.h"
#include "frm_qzn_load.h"
#include "help_key.h"
#include "help_topic.h"
#include "last_save_copy.h"
#include "list_grid.h"
#include "list_grid_frame.h"
#include "masked_line_edit.h"
#include "option_group.h"
#include "return_chooser_model.h"
#include "return_control_names.h"
#include "return_controls.h"
#include "return_form_model.h"
#include "send_key.h"
#include "tab_control.h"
#include "twips.h"
#include "window_placement.h"
#include "wrapping_row.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kvr {

namespace {

// Where and how large the window opens, in twips.
constexpr int kLeftTwips = 80;
constexpr int kTopTwips = 80;
constexpr int kWidthTwips = 9615;
constexpr int kHeightTwips = 6825;

// A box shows up to 19 characters ("(###,###,###,##0)" with room to spare).
constexpr int kBoxCharacters = 20;
const QString kWidestBoxText(kBoxCharacters, u'0');

// The focus moves that the form takes as its own: not the window becoming
// active again, nor a menu or list closing over it.
bool countsAsFocusMove(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QString gridOf(ReturnList list) {
    switch (list) {
    case ReturnList::Vehicles:
        return ctl::grdVehiculos;
    case ReturnList::Partners:
        return ctl::grdPricipalesSocios;
    case ReturnList::OperationsAdministered:
        return ctl::grdOperAdministradas;
    case ReturnList::OperationsAdministering:
        return ctl::grdAdmistOperaciones;
    }
    return {};
}

// An option's caption takes lines of up to this many average characters, so
// that the options of a question stay side by side within the page.
constexpr int kOptionCharacters = 32;

// The option's caption broken at blanks into its lines.
QString optionCaption(const QString& text, const QFontMetrics& metrics) {
    return captionLines(text, metrics, kOptionCharacters * metrics.averageCharWidth()).join(u'\n');
}

QLabel* wrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent); // owned by the window
    label->setWordWrap(true);
    return label;
}

// A box's caption in its cell of `grid`, going with `fields`: a caption of
// several lines is one label a line, stacked, each a caption of its own.
// Returns its labels.
QList<QLabel*> addBoxCaption(const QString& text, QGridLayout& grid, int row, int column,
                             const QList<QWidget*>& fields, QWidget* parent) {
    const QStringList lines = text.split(u'\n');
    if (lines.size() == 1) {
        QLabel* caption = wrappedLabel(text, parent);
        grid.addWidget(caption, row, column);
        captionFollowsFields(*caption, nullptr, fields);
        return {caption};
    }
    auto* stacked = new QVBoxLayout; // owned by the grid
    stacked->setSpacing(0);
    QList<QLabel*> captions;
    for (const QString& line : lines) {
        QLabel* caption = wrappedLabel(line, parent);
        stacked->addWidget(caption);
        captionFollowsFields(*caption, nullptr, fields);
        captions << caption;
    }
    grid.addLayout(stacked, row, column);
    return captions;
}

// A field's width for its maximum length; a field without one takes the row.
void fitWidth(QWidget* field, int maxLength) {
    if (maxLength > 0 && maxLength <= 60) {
        const int character = field->fontMetrics().horizontalAdvance(QLatin1Char('M'));
        field->setMaximumWidth(character * (maxLength + 2));
    }
}

// The frames over which the pointer brings back the general instruction.
bool showsGeneralHelp(const QString& frame) {
    return ctl::Frame1.holds(frame) || frame == ctl::Frame17;
}

} // namespace

FrmQZN::FrmQZN(AppServices& services, Session& session, StatusPanels& panels, QWidget* parent)
    : QDialog(parent), ReturnFormDialog(returnFormProtocol()), services_(services),
      session_(session), panels_(panels),
      model_(returnFormModel(FrmQZNModel::Services{
          session.connection.gdbBase.get(), &services.messages, &services.util,
          session.exchange.gsPeriodo, session.exchange.gsFormulario, session.connection.gsUsuario,
          &session.exchange, &panels, &services.forms, session.config.gsSysPath,
          session.config.gsDirTmp})) {
    installFrmQZNHandlers(model_);
    model_.showInconsistencyList = [this](FrmQZNModel&) {
        if (const std::unique_ptr<DetailForm> list =
                services_.forms.create(QStringLiteral("FrmConsist"))) {
            list->showModal();
        }
    };
    entry_ = std::make_unique<FrmQZNBoxEntry>(model_, services.forms, services.util);
    help_ = std::make_unique<FrmQZNHelp>(model_);

    setObjectName(QStringLiteral("FrmQZN"));
    setWindowTitle(model_.caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setMouseTracking(true);
    // F1 opens the help at the topic of the page shown.
    onHelpKey(*this, [this] { showHelp(services_, session_, model_.helpContext, windowTitle()); });
    addFormLevel();
    binder_ = new FormBinder(*this, &model_.boxes(), &model_.controls());
    binder_->setOwnLeaveStep([this](QWidget* focused) { return leaveBox(focused); });
    connect(binder_, &FormBinder::refreshed, this, [this] {
        applyDefaultButton();
        // The exit (or a registered order number) closes the form once its
        // command has run to its end.
        if (model_.closeRequested) {
            model_.closeRequested = false;
            closePending_ = true;
            QTimer::singleShot(0, this, &FrmQZN::finishClosing);
        }
    });

    // The normal state, at its place and size.
    setWindowState(Qt::WindowNoState);
    const double dpi = dotsPerInch(this);
    move(twips::toPixels(kLeftTwips, dpi), twips::toPixels(kTopTwips, dpi));
    resizeInTwips(this, kWidthTwips, kHeightTwips);
}

FrmQZN::~FrmQZN() {
    // The binder and the widgets go before the model they show.
    delete binder_;
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// --- Layout ----------------------------------------------------------------

void FrmQZN::addFormLevel() {
    auto* main = new QVBoxLayout(this); // owned by the window
    auto* top = new QVBoxLayout;
    auto* helpArea = new QVBoxLayout;
    auto* commands = new QHBoxLayout;
    helpArea->setSpacing(0);
    commands->addStretch();
    main->addLayout(top);
    QWidget* tabs = nullptr;
    for (const layout::Child& child : layout::containers().at(QString())) {
        const ControlDef& def = *findReturnControl(child.control);
        switch (def.kind) {
        case ControlKind::Tabs:
            tabs = makeTabs(def);
            break;
        case ControlKind::Frame:
            top->addWidget(makeFrame(def));
            break;
        case ControlKind::TextField: {
            // The two lines of help (and the totals the form keeps out of sight).
            auto* line = new QLineEdit(this); // owned by the window
            line->setObjectName(def.name);
            line->setFrame(false);
            line->setFocusPolicy(Qt::NoFocus);
            line->setReadOnly(true);
            helpArea->addWidget(line);
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(def.text, this); // owned by the window
            button->setObjectName(def.name);
            button->setAutoDefault(false);
            commands->addWidget(button);
            break;
        }
        default:
            break;
        }
    }
    if (tabs) {
        main->addWidget(tabs, 1);
    }
    main->addLayout(helpArea);
    main->addLayout(commands);
}

QWidget* FrmQZN::makeTabs(const ControlDef& def) {
    auto* tabs = new TabControl(this); // owned by the window
    tabs->setObjectName(def.name);
    for (int t = 0; t < def.captions.size(); ++t) {
        const QString page = layout::pageName(def.name, t);
        auto* content = new QWidget; // owned by its page
        auto* column = new QVBoxLayout(content);
        fillContainer(page, column);
        if (layout::holdsTabControl(page)) {
            tabs->addTab(content, def.captions[t]);
            continue;
        }
        column->addStretch();
        auto* scroll = new QScrollArea; // owned by the tab control
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(content);
        holdFieldsInSight(*scroll);
        tabs->addTab(scroll, def.captions[t]);
    }
    return tabs;
}

QWidget* FrmQZN::makeFrame(const ControlDef& def) {
    const auto& all = layout::containers();
    const auto it = all.find(def.name);
    if (def.text.isEmpty() && (it == all.end() || it->second.empty())) {
        // A frame without caption or controls is only switched on and off:
        // it takes no room.
        auto* empty = new QWidget(this); // owned by the window
        empty->setObjectName(def.name);
        empty->setFixedHeight(0);
        return empty;
    }
    auto* frame = new QGroupBox(def.text, this); // owned by the window
    frame->setObjectName(def.name);
    auto* column = new QVBoxLayout(frame);
    fillContainer(def.name, column);
    if (showsGeneralHelp(def.name)) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }
    return frame;
}

void FrmQZN::fillContainer(const QString& container, QBoxLayout* column) {
    const auto& all = layout::containers();
    const auto it = all.find(container);
    if (it == all.end()) {
        return;
    }
    QGridLayout* rows = nullptr;      // a run of boxes
    QHBoxLayout* buttonRow = nullptr; // a run of buttons
    QHBoxLayout* fieldRow = nullptr;  // the row of the last text field, which the next may join
    // A field on a row of its own after its caption, at its own width.
    const auto inRow = [&](const QString& caption, QWidget* field) {
        auto* row = new QHBoxLayout;
        if (!caption.isEmpty()) {
            auto* label = new QLabel(caption, this); // owned by the window
            captionFollowsFields(*label, nullptr, {field});
            row->addWidget(label);
        }
        row->addWidget(field);
        row->addStretch();
        column->addLayout(row);
        return row;
    };
    // A field without a caption takes the width of the column.
    const auto captioned = [&](const QString& caption, QWidget* field) {
        if (caption.isEmpty()) {
            column->addWidget(field);
        } else {
            inRow(caption, field);
        }
    };
    // A field that shares the row of the field before it, after the text between them.
    const auto joined = [&](const QString& name, QWidget* field) {
        const QString between = layout::textBeforeOnRow(name);
        if (between.isNull() || !fieldRow) {
            return false;
        }
        const int end = fieldRow->count() - 1;   // before the stretch
        auto* label = new QLabel(between, this); // owned by the window
        captionFollowsFields(*label, nullptr, {field});
        fieldRow->insertWidget(end, label);
        fieldRow->insertWidget(end + 1, field);
        return true;
    };
    std::set<const layout::BoxTable*> tables; // the tables laid out, at their first box
    for (const layout::Child& child : it->second) {
        if (child.isBox()) {
            buttonRow = nullptr;
            fieldRow = nullptr;
            if (const layout::BoxTable* table = layout::boxTable(child.box)) {
                rows = nullptr;
                if (tables.insert(table).second) {
                    addBoxTable(*table, column);
                }
                continue;
            }
            if (!rows) {
                rows = new QGridLayout;
                rows->setColumnStretch(1, 1);
                column->addLayout(rows);
            }
            addBox(child.box, rows);
            continue;
        }
        rows = nullptr;
        const ControlDef& def = *findReturnControl(child.control);
        if (def.kind != ControlKind::Button) {
            buttonRow = nullptr;
        }
        if (def.kind != ControlKind::TextField) {
            fieldRow = nullptr; // a text field joins only the text field before it
        }
        switch (def.kind) {
        case ControlKind::Tabs:
            column->addWidget(makeTabs(def));
            break;
        case ControlKind::Frame:
            // A frame holding a list grows with it.
            column->addWidget(makeFrame(def),
                              layout::holdsControl(def.name, ControlKind::Grid) ? 1 : 0);
            break;
        case ControlKind::OptionPair: {
            const QString question = layout::questionCaption(def.name);
            if (!question.isEmpty()) {
                column->addWidget(wrappedLabel(question, this));
            }
            auto* row = new QHBoxLayout;
            QList<QAbstractButton*> options;
            for (const int i : optionsOnScreen(def)) {
                // owned by the window
                auto* option = new QRadioButton(this);
                option->setText(optionCaption(def.captions[i], option->fontMetrics()));
                option->setObjectName(def.name + u'_' + QString::number(i));
                row->addWidget(option, 0,
                               Qt::AlignTop); // the options of a question start on one line
                options << option;
            }
            row->addStretch();
            makeOneTabStop(options);
            column->addLayout(row);
            break;
        }
        case ControlKind::CheckBox: {
            const QString above = layout::questionCaption(def.name);
            if (!above.isEmpty()) {
                column->addWidget(wrappedLabel(above, this));
            }
            auto* check = new QCheckBox(def.text, this); // owned by the window
            check->setObjectName(def.name);
            column->addWidget(check);
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new ClosedTextComboBox(this); // owned by the window
            combo->setObjectName(def.name);
            combo->setMinimumContentsLength(20);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            captioned(layout::fieldCaption(def.name), combo);
            break;
        }
        case ControlKind::TextField: {
            auto* field = new FilteredLineEdit(this); // owned by the window
            field->setObjectName(def.name);
            field->setPasteBlocked(true);
            // A field without a length holds an amount.
            fitWidth(field, def.maxLength > 0 ? def.maxLength : kBoxCharacters);
            if (!joined(def.name, field)) {
                fieldRow = inRow(layout::fieldCaption(def.name), field);
            }
            break;
        }
        case ControlKind::MaskedEdit: {
            auto* field = new MaskedLineEdit(def.text, this); // owned by the window
            field->setObjectName(def.name);
            field->setPasteBlocked(true);
            fitWidth(field, static_cast<int>(def.text.size()));
            captioned(layout::fieldCaption(def.name), field);
            break;
        }
        case ControlKind::Label: {
            QLabel* label = wrappedLabel(def.text, this);
            label->setObjectName(def.name);
            column->addWidget(label);
            break;
        }
        case ControlKind::Button: {
            if (!buttonRow) {
                buttonRow = new QHBoxLayout;
                buttonRow->addStretch();
                column->addLayout(buttonRow);
            }
            auto* button = new QPushButton(def.text, this); // owned by the window
            button->setObjectName(def.name);
            button->setAutoDefault(false);
            buttonRow->insertWidget(buttonRow->count() - 1, button);
            break;
        }
        case ControlKind::Grid: {
            auto* grid = new QTableView(this); // owned by the window
            grid->setObjectName(def.name);
            QueryTableModel& rows = model_.list(def.name);
            showListGrid(*grid, rows);
            grid->setMinimumHeight(160);
            // The list takes the height its page leaves.
            column->addWidget(new ListGridFrame(*grid, rows, this), 1); // owned by the window
            break;
        }
        case ControlKind::Payment: {
            auto* payment = new FormaDePagoKVR(this); // owned by the window
            payment->setObjectName(def.name);
            // As wide as its lists and fields ask (the longest bank's name
            // whole), not across the page.
            payment->setSizePolicy(QSizePolicy::Maximum, payment->sizePolicy().verticalPolicy());
            column->addWidget(payment);
            break;
        }
        case ControlKind::ProgressBar:
            break; // the return form has none
        }
    }
}

FilteredLineEdit* FrmQZN::makeBox(int number, const QString& widest) {
    const BoxDef& def = *findBox(number);
    auto* edit = new FilteredLineEdit(this); // owned by the window
    edit->setObjectName(QStringLiteral("TxtValor_%1").arg(number));
    edit->setAlignment(def.centred ? Qt::AlignCenter : Qt::AlignRight);
    edit->setToolTip(def.toolTip);
    edit->setPasteBlocked(true);
    edit->setMouseTracking(true);
    edit->setFixedWidth(edit->widthShowing(widest));
    edit->keyPress = [this, number](int key) { return boxKey(number, key); };
    edit->afterKeyPress = [this, number](int) {
        entry_->keyApplied(number);
        afterRules();
    };
    edit->installEventFilter(this);
    boxes_[number] = edit;
    return edit;
}

void FrmQZN::addBox(int number, QGridLayout* rows) {
    const int row = rows->rowCount();
    auto* numberLabel = new QLabel(QString::number(number), this); // owned by the window
    FilteredLineEdit* edit = makeBox(number, kWidestBoxText);
    rows->addWidget(numberLabel, row, 0);
    rows->addWidget(edit, row, 2);
    // The box's number and caption stand and go with it.
    captionFollowsFields(*numberLabel, nullptr, {edit});
    addBoxCaption(layout::boxCaption(*findBox(number)), *rows, row, 1, {edit}, this);
}

void FrmQZN::addBoxTable(const layout::BoxTable& table, QBoxLayout* column) {
    // The boxes are made by number, so that the keyboard visits them in that order.
    std::set<int> numbers;
    for (const layout::BoxTable::Row& row : table.rows) {
        numbers.insert(row.boxes.begin(), row.boxes.end());
    }
    numbers.erase(0);
    std::map<int, FilteredLineEdit*> edits;
    for (const int n : numbers) {
        edits[n] = makeBox(n, table.widest);
    }
    const int columns = static_cast<int>(table.headings.size());
    // The boxes of each row, and of each column, that its captions go with.
    std::vector<QList<QWidget*>> ofRow(table.rows.size());
    std::vector<QList<QWidget*>> ofColumn(columns);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<int>& boxes = table.rows[r].boxes;
        for (int k = 0; k < static_cast<int>(boxes.size()); ++k) {
            if (boxes[k] != 0) {
                ofRow[r] << edits[boxes[k]];
                ofColumn[k] << edits[boxes[k]];
            }
        }
    }
    const auto heading = [this](const QString& text, const QList<QWidget*>& under) {
        auto* label = new QLabel(text, this); // owned by the window
        label->setAlignment(Qt::AlignCenter);
        captionFollowsFields(*label, nullptr, under);
        return label;
    };
    // The columns in blocks, one for each group of columns, the rows'
    // captions at the left of the first: the blocks stand side by side where
    // the page has the room and one under the other where it has not, so
    // that the page never runs wider than it shows. A table without groups
    // is one block across the page.
    struct Block {
        int first = 0;
        int columns = 0;
        QString caption;
    };
    std::vector<Block> blocks;
    for (const layout::BoxTable::Group& group : table.groups) {
        const int first = blocks.empty() ? 0 : blocks.back().first + blocks.back().columns;
        blocks.push_back({first, group.columns, group.caption});
    }
    if (blocks.empty()) {
        blocks.push_back({0, columns, QString()});
    }
    QWidget* host = this;
    WrappingRowLayout* flow = nullptr;
    if (blocks.size() > 1) {
        host = new QWidget(this); // owned by the window
        flow = new WrappingRowLayout(host);
        flow->setContentsMargins(0, 0, 0, 0);
        column->addWidget(host);
    }
    const int headingRow = table.groups.empty() ? 0 : 1;
    for (const Block& block : blocks) {
        const bool captions = block.first == 0;
        QList<QWidget*> leading;         // the rows' captions a later block shows again
        const int offset = 1;            // the captions' column
        auto* cells = new QWidget(host); // owned by the window, or its host
        auto* grid = new QGridLayout(cells);
        grid->setContentsMargins(0, 0, 0, 0);
        if (captions) {
            grid->setColumnStretch(0, 1);
        }
        // Each column is a box's number and its box; the headings stand over both.
        for (int k = block.first; k < block.first + block.columns; ++k) {
            grid->addWidget(heading(table.headings[k], ofColumn[k]), headingRow,
                            offset + 2 * (k - block.first), 1, 2);
        }
        if (!table.groups.empty()) {
            QList<QWidget*> under;
            for (int k = block.first; k < block.first + block.columns; ++k) {
                under << ofColumn[k];
            }
            grid->addWidget(heading(block.caption, under), 0, offset, 1, 2 * block.columns);
        }
        int at = headingRow + 1;
        for (std::size_t r = 0; r < table.rows.size(); ++r, ++at) {
            const layout::BoxTable::Row& row = table.rows[r];
            if (row.boxes.empty()) {
                // A caption over the rows after it, up to the next one.
                if (captions) {
                    QLabel* caption = wrappedLabel(row.caption, this);
                    grid->addWidget(caption, at, 0, 1, offset + 2 * block.columns);
                    QList<QWidget*> under;
                    for (std::size_t next = r + 1;
                         next < table.rows.size() && !table.rows[next].boxes.empty(); ++next) {
                        under << ofRow[next];
                    }
                    captionFollowsFields(*caption, nullptr, under);
                }
                continue;
            }
            for (int k = block.first; k < block.first + block.columns; ++k) {
                const int n = row.boxes[k];
                if (n == 0) {
                    continue;
                }
                auto* number = new QLabel(QString::number(n), this); // owned by the window
                grid->addWidget(number, at, offset + 2 * (k - block.first));
                grid->addWidget(edits[n], at, offset + 2 * (k - block.first) + 1);
                captionFollowsFields(*number, nullptr, {edits[n]});
            }
            // The row takes the caption of its first box.
            const int first =
                *std::find_if(row.boxes.begin(), row.boxes.end(), [](int n) { return n != 0; });
            if (captions) {
                addBoxCaption(layout::boxCaption(*findBox(first)), *grid, at, 0, ofRow[r], this);
            } else if (std::any_of(row.boxes.begin() + block.first,
                                   row.boxes.begin() + block.first + block.columns,
                                   [](int n) { return n != 0; })) {
                // A block that goes under the others shows the row's caption
                // again at its left, so that its boxes stand beside it.
                for (QLabel* caption :
                     addBoxCaption(layout::boxCaption(*findBox(first)), *grid, at, 0, {}, this)) {
                    leading << caption;
                }
            }
        }
        if (flow) {
            flow->addBlock(cells, leading);
        } else {
            column->addWidget(cells);
        }
    }
}

FilteredLineEdit* FrmQZN::box(int number) const {
    const auto it = boxes_.find(number);
    return it == boxes_.end() ? nullptr : it->second;
}

// --- Opening and activation --------------------------------------------------

void FrmQZN::showModal() {
    model_.iAccion = integer(QStringLiteral("iAccion"));
    model_.sRuc = text(QStringLiteral("sRuc"));
    model_.sRazon = text(QStringLiteral("sRazon"));
    model_.bHistorico = flag(QStringLiteral("bHistorico"));
    model_.sCorrel = text(QStringLiteral("sCorrel"));
    model_.sNumControl = text(QStringLiteral("sNumControl"));
    if (!openReturn()) {
        return;
    }
    QTimer::singleShot(0, this, [this] { activated(); });
    exec();
    publish(QStringLiteral("AlgunCambio"), model_.AlgunCambio);
}

bool FrmQZN::openReturn() {
    const BusyScope hourglass(services_.busy);
    const QString sentOrder =
        services_.openSentChooser ? services_.openSentChooser->nordenActual() : QString();
    const bool opened = FrmQZNLoad(model_).load(sentOrder);
    binder_->refreshAll();
    return opened;
}

void FrmQZN::activated() {
    const QString focus =
        FrmQZNActivation(model_).Form_Activate(panels_, session_.exchange.gsUbigeo);
    binder_->refresh();
    if (focus.isEmpty()) {
        return;
    }
    if (auto* widget = findChild<QWidget*>(focus); widget && widget->isEnabled()) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

// --- Keys, focus and pointer ---------------------------------------------------

void FrmQZN::afterRules() {
    binder_->refresh();
    const int asked = std::exchange(model_.focusedBox, 0);
    if (FilteredLineEdit* edit = box(asked); edit && edit->isEnabled()) {
        edit->setFocus(Qt::OtherFocusReason);
    }
}

int FrmQZN::boxKey(int number, int key) {
    const BoxKey out = entry_->TxtValor_KeyPress(number, key);
    binder_->refresh();
    if (out.refocus) {
        // A form opened from the box has closed: the form is active again and
        // the box takes the focus before it moves on.
        constexpr auto kNoInput = QEventLoop::ExcludeUserInputEvents;
        QCoreApplication::processEvents(kNoInput);
        activated();
        if (FilteredLineEdit* edit = box(number)) {
            edit->setFocus(Qt::OtherFocusReason);
        }
        QCoreApplication::processEvents(kNoInput);
    }
    for (int i = 0; i < out.tabs; ++i) {
        pEnviaTecla(QStringLiteral("TAB"));
    }
    return out.key;
}

bool FrmQZN::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<FilteredLineEdit*>(watched);
    const QString name = watched->objectName();
    if (edit && name.startsWith(QLatin1String("TxtValor_"))) {
        const int number = name.mid(9).toInt();
        switch (event->type()) {
        case QEvent::FocusIn:
            if (countsAsFocusMove(static_cast<QFocusEvent*>(event)->reason())) {
                entry_->TxtValor_GotFocus(number);
                afterRules();
            }
            break;
        case QEvent::FocusOut:
            // A box left ahead of a command has run its leave step already.
            if (countsAsFocusMove(static_cast<QFocusEvent*>(event)->reason()) &&
                !binder_->takeLeftEarly(edit)) {
                entry_->TxtValor_LostFocus(number);
                afterRules();
            }
            break;
        case QEvent::MouseMove:
            help_->TxtValor_MouseMove(number);
            binder_->refresh();
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove && showsGeneralHelp(name)) {
        help_->Form_MouseMove();
        binder_->refresh();
    }
    return QDialog::eventFilter(watched, event);
}

bool FrmQZN::leaveBox(QWidget* focused) {
    const QString name = focused->objectName();
    if (!name.startsWith(QLatin1String("TxtValor_")) || box(name.mid(9).toInt()) != focused) {
        return false;
    }
    entry_->TxtValor_LostFocus(name.mid(9).toInt());
    afterRules();
    return true;
}

void FrmQZN::reject() {
    if (!closePending_) {
        binder_->command(
            [this] { model_.controls().raise(ctl::CmdCancelar, ControlEvent::Click); });
    }
    finishClosing();
}

void FrmQZN::finishClosing() {
    if (std::exchange(closePending_, false)) {
        accept();
    }
}

void FrmQZN::closeEvent(QCloseEvent* event) {
    if (isVisible()) {
        reject();
    }
    event->setAccepted(!isVisible());
}

void FrmQZN::applyDefaultButton() {
    for (auto* button : findChildren<QPushButton*>()) {
        // The form's own buttons only: a dialog it shows is its child too.
        if (button->window() != this) {
            continue;
        }
        const bool wanted = button->objectName() == model_.defaultButton;
        if (button->isDefault() != wanted) {
            button->setDefault(wanted);
        }
    }
}

void FrmQZN::keyPressEvent(QKeyEvent* event) {
    if (pressFocusedButton(*this, *event)) {
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // the form has no cancel button: Escape leaves it open
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmQZN::mouseMoveEvent(QMouseEvent* event) {
    help_->Form_MouseMove();
    binder_->refresh();
    QDialog::mouseMoveEvent(event);
}

void FrmQZN::mousePressEvent(QMouseEvent* event) {
    // A press that a label, frame or page left unhandled reaches the form as
    // well; only one on the bare form is the form's own click.
    if (!childAt(event->position().toPoint())) {
        FrmQZNActivation(model_).Form_Click(panels_);
    }
    QDialog::mousePressEvent(event);
}

void FrmQZN::focusInEvent(QFocusEvent* event) {
    // Only the form itself taking the focus, not one of its controls. The
    // window becoming active is the activation's, which writes the bar
    // itself, and showing the dialog sends it a focus-in without the focus.
    if (hasFocus() && countsAsFocusMove(event->reason())) {
        FrmQZNActivation(model_).Form_GotFocus(panels_);
    }
    QDialog::focusInEvent(event);
}

// --- Lists other dialogs reach ------------------------------------------------

void FrmQZN::refreshList(ReturnList list) {
    if (session_.connection.gdbBase) {
        model_.list(gridOf(list)).refresh(*session_.connection.gdbBase);
    }
}

int FrmQZN::rowCount(ReturnList list) const {
    return model_.list(gridOf(list)).rowCount();
}

ValueList& FrmQZN::valueItems(ReturnList list, int column) {
    QueryTableModel& grid = model_.list(gridOf(list));
    if (column < 0 || column >= grid.columnCount()) {
        throw Error(err::SubscriptOutOfRange);
    }
    return grid.column(column).values;
}

void registerReturnForm(AppServices& services, Session& session, StatusPanels& panels) {
    services.forms.add(QStringLiteral("FrmQZN"), returnFormProtocol(),
                       [&services, &session, &panels] {
                           return std::make_unique<FrmQZN>(services, session, panels);
                       });
    services.putBackReturnsLeftOpen = [&services](Session& opened) {
        std::vector<last_save::DamagedCopy> setAside;
        const bool putBack = runCommand(opened.db(), services.messages, sqlErrorTitle(), [&] {
            setAside = last_save::putBackEveryReturnLeft(opened.db());
        });
        // Each copy set aside is told once: the next start finds it no more.
        for (const last_save::DamagedCopy& copy : setAside) {
            if (putBack) {
                services.messages.inform(copy.setAsideText(), kProgramTitle, Icon::Exclamation);
            }
        }
    };
}

} // namespace kvr
