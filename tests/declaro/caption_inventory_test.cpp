// Every caption the inventory holds, looked for on its window as declaro
// opens it over the demo installation: drawn in sight (its page in front,
// its scroll area moved to it), whole, word for word (the accelerator's "&"
// dropped and blanks simplified, nothing looser), and a frame's or group's
// caption over its first field, a side label at the left of its field. A
// caption shown only in some state of its window (a page, a name option, a
// sent copy, a return filled to the caps) is looked for in that state.
#include "caption_inventory.h"
#include "column_strip.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "form_binder.h"
#include "frm_qzn.h"
#include "frm_qzn_layout.h"
#include "maximal_return.h"
#include "openers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

using namespace kvr;
using test::CaptionPlace;
using test::CaptionRow;
using test::settle;
using test::visitModal;

namespace {

// A caption as it is compared: the accelerator's "&" dropped ("&&" is one
// "&"), blanks and line breaks simplified.
QString withoutAccelerator(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

QString compared(const QString& text) {
    return withoutAccelerator(text).simplified();
}

QString plainText(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

// Where a rectangle of a widget stands in the window.
QRect inWindow(const QWidget& widget, const QRect& rect, const QWidget& window) {
    return {widget.mapTo(&window, rect.topLeft()), rect.size()};
}

QRect placeOf(const QWidget& widget, const QWidget& window) {
    return inWindow(widget, widget.rect(), window);
}

// The part of the widget a person sees: its rectangle cut by every widget
// it stands in (a scroll area's viewport among them) and by the window.
QRect sightOf(const QWidget& widget, const QRect& rect, const QWidget& window) {
    QRect seen = inWindow(widget, rect, window);
    for (const QWidget* up = widget.parentWidget(); up && up != &window; up = up->parentWidget()) {
        seen &= placeOf(*up, window);
    }
    return seen & window.rect();
}

// Moves every scroll area the widget stands in so that the rectangle of it
// (the whole widget when none is given) is in sight.
void bringIntoSight(QWidget& widget, QRect rect = {}) {
    if (rect.isNull()) {
        rect = widget.rect();
    }
    for (QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(&widget)) {
            continue;
        }
        const QPoint center = widget.mapTo(area->widget(), rect.center());
        area->ensureVisible(center.x(), center.y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
    }
    settle();
}

// A control a person types into or chooses with.
bool isField(const QWidget& widget) {
    if (qobject_cast<const QPushButton*>(&widget)) {
        return false;
    }
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget);
}

// A caption drawn on the window: the widget that draws it, its text, the
// rectangle of the widget its text takes, and whether it reads whole there.
// A caption over a grid's columns is brought into sight by scrolling the
// grid sideways (`reveal`), which also finds its rectangle again.
struct Drawn {
    QWidget* widget;
    QString text;
    QRect rect;
    bool whole;
    std::function<void(Drawn&)> reveal = {};
};

// Scrolls the grid sideways so that the column stands at the left of its
// view, or as far left as the grid scrolls.
void scrollToColumn(QTableView& grid, int column) {
    QScrollBar& bar = *grid.horizontalScrollBar();
    const QHeaderView& header = *grid.horizontalHeader();
    if (grid.horizontalScrollMode() == QAbstractItemView::ScrollPerPixel) {
        bar.setValue(std::min(bar.maximum(), header.sectionPosition(column)));
    } else {
        for (int value = bar.minimum(); value <= bar.maximum(); ++value) {
            bar.setValue(value);
            if (header.sectionViewportPosition(column) <= 0) {
                break;
            }
        }
    }
    settle();
}

// Where a column's heading stands in the grid's header.
QRect headingRect(const QHeaderView& header, int column) {
    const int left = header.sectionViewportPosition(column);
    return {std::max(0, left), 0, std::min(header.sectionSize(column), header.width()),
            header.height()};
}

// Whether a label's text reads whole in the label.
bool labelWhole(const QLabel& label, const QString& text) {
    const QRect room = label.contentsRect();
    if (label.wordWrap()) {
        return label.heightForWidth(label.width()) <= label.height();
    }
    const QFontMetrics metrics = label.fontMetrics();
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) > room.width()) {
            return false;
        }
    }
    return static_cast<int>(lines.size()) * metrics.lineSpacing() <=
           room.height() + metrics.leading();
}

// Where a label draws its text: the lines of a plain label at its side, the
// whole label when it breaks its lines itself.
QRect textRect(const QLabel& label, const QString& text) {
    const QRect room = label.contentsRect();
    if (label.wordWrap()) {
        return room;
    }
    const QFontMetrics metrics = label.fontMetrics();
    int width = 0;
    for (const QString& line : text.split(u'\n')) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    width = std::min(width, room.width());
    const Qt::Alignment side = label.alignment() & Qt::AlignHorizontal_Mask;
    const int left = side & Qt::AlignRight     ? room.right() + 1 - width
                     : side & Qt::AlignHCenter ? room.left() + (room.width() - width) / 2
                                               : room.left();
    return {left, room.top(), width, room.height()};
}

// Whether a heading's words fit its section in the header's lines.
bool headingWhole(const QHeaderView& header, int section, const QString& caption) {
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int width = header.sectionSize(section) - 2 * margin;
    const QFontMetrics metrics = header.fontMetrics();
    int lines = 0;
    for (const QString& own : caption.split(u'\n')) {
        QString line;
        for (const QString& word : own.split(u' ', Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > width) {
                return false;
            }
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
        ++lines;
    }
    return lines * metrics.lineSpacing() <= header.height();
}

// Every caption the window draws now: its frames' titles, labels, buttons
// and options, tabs, column headings, the strips beside its grids, and the
// menus of its menu bar.
std::vector<Drawn> drawnCaptions(QWidget& window) {
    std::vector<Drawn> drawn;
    const auto own = [&window](const QWidget* widget) {
        return widget->window() == &window && widget->isVisibleTo(&window);
    };
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        if (own(frame)) {
            const QFontMetrics metrics = frame->fontMetrics();
            const QString title = frame->title();
            const int width = metrics.horizontalAdvance(compared(title)) + 8;
            drawn.push_back({frame, title,
                             QRect(0, 0, std::min(width, frame->width()), metrics.height()),
                             width <= frame->width()});
        }
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (own(label) && !label->text().isEmpty()) {
            const QString text = plainText(*label);
            // A label with a buddy draws its accelerator underlined, without its "&".
            const QString shown = label->buddy() ? withoutAccelerator(text) : text;
            drawn.push_back({label, text, textRect(*label, shown), labelWhole(*label, shown)});
        }
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (own(button) && !button->text().isEmpty()) {
            const bool whole =
                qobject_cast<QPushButton*>(button)
                    ? button->fontMetrics().horizontalAdvance(compared(button->text())) + 4 <=
                          button->width()
                    : button->sizeHint().width() <= button->width();
            drawn.push_back({button, button->text(), button->rect(), whole});
        }
    }
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!own(bar)) {
            continue;
        }
        const int room = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int t = 0; t < bar->count(); ++t) {
            if (bar->isTabVisible(t)) {
                const QRect at = bar->tabRect(t);
                drawn.push_back(
                    {bar, bar->tabText(t), at,
                     bar->fontMetrics().horizontalAdvance(compared(bar->tabText(t))) + room / 2 <=
                         at.width()});
            }
        }
    }
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        if (!own(grid) || !grid->model()) {
            continue;
        }
        QHeaderView& header = *grid->horizontalHeader();
        if (header.isHidden()) {
            continue;
        }
        for (int column = 0; column < header.count(); ++column) {
            if (header.isSectionHidden(column)) {
                continue;
            }
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            // In sight once the grid is scrolled sideways to it.
            drawn.push_back({&header, caption, headingRect(header, column),
                             headingWhole(header, column, caption), [grid, column](Drawn& heading) {
                                 scrollToColumn(*grid, column);
                                 heading.rect = headingRect(*grid->horizontalHeader(), column);
                             }});
        }
    }
    for (ColumnStrip* strip : window.findChildren<ColumnStrip*>()) {
        if (!own(strip)) {
            continue;
        }
        const QRect area = strip->columnsArea();
        const auto readsWhole = [strip](const ColumnStrip::Cell& cell, const QRect& seen) {
            return strip->fontMetrics().horizontalAdvance(cell.text.trimmed()) <= seen.width();
        };
        // A pane's caption is in sight once the grid is scrolled sideways to
        // one of the pane's columns.
        auto* grid =
            strip->parentWidget() ? strip->parentWidget()->findChild<QTableView*>() : nullptr;
        const auto reveal = [strip, grid, readsWhole](Drawn& caption) {
            if (!grid) {
                return;
            }
            for (int column = 0; column < grid->horizontalHeader()->count(); ++column) {
                if (grid->horizontalHeader()->isSectionHidden(column)) {
                    continue;
                }
                scrollToColumn(*grid, column);
                const QRect area = strip->columnsArea();
                for (const ColumnStrip::Cell& cell : strip->cells()) {
                    if (cell.text == caption.text && readsWhole(cell, cell.rect & area)) {
                        caption.rect = cell.rect & area;
                        caption.whole = true;
                        return;
                    }
                }
            }
        };
        for (const ColumnStrip::Cell& cell : strip->cells()) {
            if (cell.text.trimmed().isEmpty()) {
                continue;
            }
            if (cell.alignment & Qt::AlignHCenter) {
                // A title across the strip takes the middle of it, the
                // rectangle of its text, whatever the grid's scrolling.
                const int width = std::min(
                    strip->fontMetrics().horizontalAdvance(cell.text.trimmed()), cell.rect.width());
                const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignHCenter,
                                                       QSize(width, cell.rect.height()), cell.rect);
                drawn.push_back({strip, cell.text, text, readsWhole(cell, cell.rect), {}});
                continue;
            }
            drawn.push_back(
                {strip, cell.text, cell.rect & area, readsWhole(cell, cell.rect & area), reveal});
        }
    }
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        if (!own(bar)) {
            continue;
        }
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
            for (QAction* action : actions) {
                if (!action->isVisible() || action->isSeparator()) {
                    continue;
                }
                drawn.push_back({bar, action->text(), bar->rect(), true});
                if (action->menu()) {
                    walk(action->menu()->actions());
                }
            }
        };
        walk(bar->actions());
    }
    return drawn;
}

// The field named, shown; null when it is not.
QWidget* shownField(QWidget& window, const char* name) {
    auto* field = window.findChild<QWidget*>(QString::fromLatin1(name));
    return field && field->isVisibleTo(&window) ? field : nullptr;
}

// What is wrong with a caption drawn where the row places it; "" when nothing.
QString placeFault(QWidget& window, const Drawn& caption, const CaptionRow& row) {
    if (row.place == CaptionPlace::Shown || row.place == CaptionPlace::Title) {
        return {};
    }
    QWidget* field = row.field ? shownField(window, row.field) : nullptr;
    if (!field && row.place == CaptionPlace::Over) {
        for (QWidget* inside : caption.widget->findChildren<QWidget*>()) {
            if (isField(*inside) && inside->isVisibleTo(&window)) {
                field = inside;
                break;
            }
        }
    }
    if (!field) {
        return QStringLiteral("no field shown with it");
    }
    bringIntoSight(*field);
    // A caption row stands over the columns its label spans.
    const QRect text = qobject_cast<QLabel*>(caption.widget)
                           ? placeOf(*caption.widget, window)
                           : inWindow(*caption.widget, caption.rect, window);
    const QRect under = placeOf(*field, window);
    if (row.place == CaptionPlace::Beside) {
        if (under.left() < text.right() - 1 || under.bottom() < text.top() ||
            under.top() > text.bottom()) {
            return QStringLiteral("not at the left of its field on its line");
        }
        return {};
    }
    if (auto* frame = qobject_cast<QGroupBox*>(caption.widget)) {
        if (!frame->isAncestorOf(field)) {
            return QStringLiteral("the field stands outside the frame");
        }
        if (under.top() < text.top() + frame->contentsRect().top()) {
            return QStringLiteral("the field stands over the title");
        }
        return {};
    }
    if (under.top() < text.bottom()) {
        return QStringLiteral("the field stands beside or above it");
    }
    if (under.left() >= text.right() || under.right() <= text.left()) {
        return QStringLiteral("the field stands in other columns");
    }
    return {};
}

const QString kNowhere = QStringLiteral("drawn nowhere");

// What is wrong with the caption of the row on the window as it stands
// now; "" when it is drawn as the row says.
QString faultOf(QWidget& window, const std::vector<Drawn>& drawn, const CaptionRow& row) {
    const QString wanted = compared(QString::fromUtf8(row.caption));
    if (row.place == CaptionPlace::Title) {
        return compared(window.windowTitle()) == wanted
                   ? QString()
                   : QStringLiteral("the window's caption reads \"%1\"").arg(window.windowTitle());
    }
    QString fault = kNowhere;
    for (Drawn caption : drawn) {
        if (compared(caption.text) != wanted) {
            continue;
        }
        if (caption.reveal) {
            caption.reveal(caption);
        }
        bringIntoSight(*caption.widget, caption.rect);
        if (sightOf(*caption.widget, caption.rect, window) !=
            inWindow(*caption.widget, caption.rect, window)) {
            fault = QStringLiteral("out of sight");
            continue;
        }
        if (!caption.whole) {
            fault = QStringLiteral("cut");
            continue;
        }
        const QString placed = placeFault(window, caption, row);
        if (placed.isEmpty()) {
            return {};
        }
        fault = placed;
    }
    return fault;
}

// Closes, while it lives, every modal window that opens over `window`: a
// click on an option must not leave a question or a dialog standing.
class ModalCloser {
public:
    explicit ModalCloser(QWidget& window) : window_(window) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* shown = QApplication::activeModalWidget();
            if (shown && shown != &window_) {
                if (auto* dialog = qobject_cast<QDialog*>(shown)) {
                    dialog->done(QDialog::Rejected);
                } else {
                    shown->close();
                }
            }
        });
        timer_.start();
    }

private:
    QWidget& window_;
    QTimer timer_;
};

class CaptionInventory : public test::DemoWindows {
protected:
    // The rows of the tables the test looks for.
    void lookFor(std::initializer_list<const std::vector<CaptionRow>*> tables) {
        for (const auto* table : tables) {
            rows_.insert(rows_.end(), table->begin(), table->end());
        }
    }

    // Some row names the window.
    bool lookedFor(const QString& name) const {
        return std::any_of(rows_.begin(), rows_.end(), [&name](const CaptionRow& row) {
            return name == QLatin1String(row.window);
        });
    }

    // Looks for the rows of `name` on the window as it stands: those found
    // drawn are checked off, the faults of the others kept for the end.
    void check(QWidget& window, const QString& name) {
        settle();
        std::optional<std::vector<Drawn>> drawn;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (name != QLatin1String(rows_[i].window) || found_.count(i)) {
                continue;
            }
            if (!drawn) {
                drawn = drawnCaptions(window);
            }
            const QString fault = faultOf(window, *drawn, rows_[i]);
            if (fault.isEmpty()) {
                found_.insert(i);
                faults_.erase(i);
            } else if (fault != kNowhere || !faults_.count(i)) {
                // A caption drawn wrong in one state tells more than its
                // absence from another.
                faults_[i] = fault;
            }
        }
    }

    // The window as it opens, then each of its states a person brings
    // forward: every page of a page bar, every tab, and every option.
    void checkEveryState(QWidget& window, const QString& name) {
        if (!lookedFor(name)) {
            return;
        }
        check(window, name);
        ModalCloser closer(window);
        for (QScrollBar* bar : window.findChildren<QScrollBar*>()) {
            if (bar->window() != &window || !bar->isVisibleTo(&window) ||
                qobject_cast<QAbstractScrollArea*>(bar->parentWidget()) ||
                (bar->parentWidget() &&
                 qobject_cast<QAbstractScrollArea*>(bar->parentWidget()->parentWidget()))) {
                continue;
            }
            const int first = bar->value();
            for (int value = bar->minimum(); value <= bar->maximum();
                 value += std::max(1, bar->pageStep())) {
                bar->setValue(value);
                check(window, name);
            }
            bar->setValue(bar->maximum());
            check(window, name);
            bar->setValue(first);
        }
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            if (tabs->window() != &window || !tabs->isVisibleTo(&window)) {
                continue;
            }
            for (int t = 0; t < tabs->count(); ++t) {
                if (tabs->isTabVisible(t) && tabs->isTabEnabled(t)) {
                    tabs->setCurrentIndex(t);
                    check(window, name);
                }
            }
        }
        for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
            if (option->window() == &window && option->isVisibleTo(&window) &&
                option->isEnabled()) {
                bringIntoSight(*option);
                QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
                check(window, name);
            }
        }
    }

    // The return form on each of its pages in turn.
    void checkEveryPage(QWidget& window, const QString& name) {
        auto* form = qobject_cast<FrmQZN*>(&window);
        ASSERT_NE(form, nullptr);
        for (const layout::FormPage& page : layout::everyPage()) {
            for (const auto& [control, tab] : page.path) {
                form->model().controls().tabs(control).current = tab;
            }
            form->binder().refresh();
            check(window, name);
        }
    }

    // Types an amount into a box of the return form as a person does: its page
    // brought forward, a click in the box, the digits, then Tab to leave it.
    void typeIntoBox(QWidget& window, int box, const QString& digits) {
        auto* form = qobject_cast<FrmQZN*>(&window);
        ASSERT_NE(form, nullptr);
        const Placement place = layout::boxPlace(*findBox(box));
        for (const auto& [control, tab] : layout::pathTo(place.tabs, place.tab)) {
            form->model().controls().tabs(control).current = tab;
        }
        form->binder().refresh();
        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("TxtValor_%1").arg(box));
        ASSERT_NE(edit, nullptr);
        bringIntoSight(*edit);
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::keyClicks(edit, digits);
        QTest::keyClick(edit, Qt::Key_Tab);
        settle();
    }

    // Every caption of the tables drawn as its row says somewhere.
    void expectEveryCaptionDrawn() {
        ASSERT_FALSE(rows_.empty());
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const CaptionRow& row = rows_[i];
            const auto fault = faults_.find(i);
            EXPECT_TRUE(found_.count(i))
                << row.window << " \"" << row.caption << "\": "
                << (fault == faults_.end() ? std::string("window not shown")
                                           : fault->second.toStdString());
        }
    }

private:
    std::vector<CaptionRow> rows_;
    std::set<std::size_t> found_;
    std::map<std::size_t, QString> faults_;
};

TEST_F(CaptionInventory, TheMainWindowTheChoosersTheViewersAndThePrinting) {
    lookFor({&test::shellCaptions(), &test::printingCaptions()});
    checkEveryState(main, QStringLiteral("MDIFrm"));
    // Named, not bound: Clang lets a lambda capture no structured binding.
    for (const auto& opened :
         {std::pair{"mnuModificar", "FrmContAbrir-1"}, std::pair{"mnuEliminar", "FrmContAbrir-3"},
          std::pair{"mnuImprimir", "FrmTipPrnR"}, std::pair{"mnuRegistrar", "FrmContAbrirEnv-1"},
          std::pair{"mnuEliminar1", "FrmContAbrirEnv-3"},
          std::pair{"mnuImprimir1", "FrmTipPrnR-enviadas"},
          std::pair{"mnuDocIdent", "FrmConsultas-bancos"},
          std::pair{"mnupais", "FrmConsultas-paises"}, std::pair{"mnuUIT", "FrmConsultas-uit"},
          std::pair{"mnuAcercade", "frmAcercade"}}) {
        const QString shown = QString::fromLatin1(opened.second);
        EXPECT_TRUE(visitModal([&] { command(opened.first); },
                               [&](QWidget& window) { check(window, shown); }))
            << opened.first;
    }
    // The page range and the viewer of the demo's print-out.
    visitPrintOut([&](QWidget& range) { check(range, QStringLiteral("frmImpxPag")); },
                  [&](QWidget& viewer) { checkEveryState(viewer, QStringLiteral("frmPreview")); });
    // The inconsistency list of the return filled to the caps.
    EXPECT_TRUE(visitReturn(test::kMaximalRuc, test::kMaximalRazon, [&](QWidget& form) {
        auto* validar = form.findChild<QPushButton*>(QStringLiteral("CmdValidar"));
        ASSERT_NE(validar, nullptr);
        EXPECT_TRUE(visitModal([&] { validar->click(); },
                               [&](QWidget& list) { check(list, QStringLiteral("FrmConsist")); }));
    }));
    // The dialogs registered by name: the location dialog (of the first
    // zone), the preview.
    session.exchange.gsModoUbigeo = QStringLiteral("1");
    EXPECT_TRUE(visitEveryDialog(host::kDemoRuc, test::kDemoRazon,
                                 [this](QWidget& window, const QString& dialog, const QString&) {
                                     checkEveryState(window, dialog);
                                 }));
    expectEveryCaptionDrawn();
}

TEST_F(CaptionInventory, TheReturnFormOnEveryPage) {
    lookFor({&test::returnFormCaptions()});
    const QVariant control =
        session.db().scalar(QStringLiteral("SELECT control FROM HCAB WHERE correl = '001'"));
    struct Opening {
        const char* name;
        int accion;
        QVariantList values;
    };
    for (const Opening& o :
         {Opening{"FrmQZN", 0, {}}, Opening{"FrmQZN", 1, {host::kDemoRuc, test::kDemoRazon, false}},
          Opening{"FrmQZN", 1, {test::kMaximalRuc, test::kMaximalRazon, false}},
          Opening{"FrmQZN-enviada",
                  1,
                  {host::kDemoRuc, test::kDemoRazon, true, QStringLiteral("001"), control}}}) {
        const QString name = QString::fromLatin1(o.name);
        EXPECT_TRUE(visitModal([&] { pAbreDeclaracion(app.services, o.accion, o.values); },
                               [&](QWidget& window) { checkEveryPage(window, name); }))
            << o.name;
    }
    // The loss carry-forward system is offered once the year shows a loss: a new
    // return whose cost of sales leaves one.
    EXPECT_TRUE(visitModal([&] { pAbreDeclaracion(app.services, 0, {}); },
                           [&](QWidget& window) {
                               typeIntoBox(window, 464, QStringLiteral("1000"));
                               checkEveryPage(window, QStringLiteral("FrmQZN"));
                           }));
    expectEveryCaptionDrawn();
}

TEST_F(CaptionInventory, EveryDialogInEachOfItsStates) {
    lookFor({&test::assistantCaptions(), &test::entryCaptions(), &test::recordCaptions(),
             &test::importCaptions()});
    session.exchange.gsModoUbigeo = QStringLiteral("2");
    session.exchange.gsUbigeo = QStringLiteral("160101");
    session.exchange.gsCodCuenta = QStringLiteral("104");
    for (const auto& [ruc, razon] : {std::pair{host::kDemoRuc, test::kDemoRazon},
                                     std::pair{test::kMaximalRuc, test::kMaximalRazon}}) {
        EXPECT_TRUE(visitEveryDialog(ruc, razon,
                                     [this](QWidget& window, const QString& dialog,
                                            const QString&) { checkEveryState(window, dialog); }));
    }
    expectEveryCaptionDrawn();
}

} // namespace
