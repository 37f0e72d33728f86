/*
 * Drives declaro's windows the way a person does: clicks on buttons found by name or by caption,
 * typing into line edits, choosing list items with Home and Down, and answering a new return's
 * identification questions. run dispatches each Step by its kind to these helpers, and inDialog
 * wraps click in visitModal so that the dialog a click opens gets visited. Every action is
 * followed by settle, so queued events run before the next check. Failures go through gtest, and
 * an ASSERT returns early only from the helper that hit it, not from the calling test.
 */
#include "window_steps.h"

#include "demo_windows.h"
#include "return_control_names.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <utility>

namespace kvr::test {

namespace {

// The answers of a new return's identification, in the order of its pages,
// each with the option chosen (0 "No", 1 "Si").
const std::pair<const char*, int> kNewReturnAnswers[] = {
    {"OptRectifica", 0},
    {"OptTipoCont", 0},
    {"OptIngAnual", 0},
    {"OptConvEstab", 0},
    {"OptDomiciliado", 1},
    {"OptActEco", 1},
    {"OptLeyAmazonia", 0},
    {"OptUbicAmazonia", 0},
    {"OptAlquileres", 0},
    {"OptInafectacion", 0},
    {"OptDonaciones", 0},
    {"OptContMonExt", 0},
    {"OptDecPagMonExt", 0},
    {"OptBeneficiosTrib", 0},
    {"OptMineria", 0},
    {"OptHidrocarburos", 0},
    {"OptReorganizacion", 0},
    {"OptItan", 0},
    {"OptMermas", 0},
    {"OptDesmedros", 0},
    {"OptRegalias", 0},
    {"OptPerdidaExtraord", 0},
    {"OptITF", 0},
    {"OptOperFinAdmin", 0},
    {"OptOperAdminFin", 0},
};

} // namespace

void click(QWidget& window, const QString& name) {
    auto* button = child<QAbstractButton>(window, name);
    ASSERT_NE(button, nullptr);
    // Requiring both visible and enabled makes the test fail here rather than click a button a
    // person could not reach.
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name.toStdString();
    // A check box takes a click on its box (it may stand wider than its
    // caption); any other button anywhere.
    const QPoint where = qobject_cast<QCheckBox*>(button)
                             ? QPoint(button->height() / 2, button->height() / 2)
                             : button->rect().center();
    // The point is in the button's own coordinates; for a check box, (h/2, h/2) is the centre of a
    // square at its left edge, e.g. a box 20 pixels high is clicked at (10, 10).
    QTest::mouseClick(button, Qt::LeftButton, {}, where);
    settle();
}

// The push button of a window that shows one of the texts given.
void clickText(QWidget& window, const QStringList& texts) {
    // Captions are compared with the '&' mnemonic removed, so a button reading "&Grabar" matches
    // "Grabar"; the first visible match in findChildren order is clicked and the search ends
    // there.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (texts.contains(QString(button->text()).remove(u'&')) && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            return;
        }
    }
    // With no match, every push button's caption is listed, hidden ones marked, so the failure
    // shows what the window offered.
    QStringList shown;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        shown << button->text() + (button->isVisible() ? QString() : QStringLiteral("(hidden)"));
    }
    ADD_FAILURE() << "no button " << texts.join(u'/').toStdString() << " among "
                  << shown.join(u' ').toStdString();
}

// Picks a list's item with the arrow keys, the list having the focus.
void pick(QComboBox& list, const std::function<bool(const QString&)>& wanted) {
    // TabFocusReason gives the focus as Tab would; Home then selects the first item, so the search
    // starts from the top whatever was chosen before.
    list.setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(&list, Qt::Key_Home);
    settle();
    // At most count()+1 Down presses are made, so a list with no wanted item stops at its last
    // item instead of looping forever.
    for (int i = 0; i <= list.count() && !wanted(list.currentText()); ++i) {
        QTest::keyClick(&list, Qt::Key_Down);
        settle();
    }
    // Items are bracketed so that leading or trailing blanks show in the failure message.
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << u'[' + list.itemText(i) + u']';
    }
    EXPECT_TRUE(wanted(list.currentText()))
        << list.objectName().toStdString() << " " << items.join(u' ').toStdString();
}

void run(QWidget& window, const Step& step) {
    const QString name = QString::fromLatin1(step.field);
    SCOPED_TRACE(name.toStdString());
    switch (step.kind) {
    case Step::Type:
    case Step::Date: {
        auto* field = child<QLineEdit>(window, name);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible() && field->isEnabled());
        QTest::mouseClick(field, Qt::LeftButton);
        settle();
        // A masked date is overwritten position by position from Home; a plain field is emptied by
        // End and one Backspace per character before the value is typed.
        if (step.kind == Step::Date) {
            QTest::keyClick(field, Qt::Key_Home);
        } else {
            QTest::keyClick(field, Qt::Key_End);
            // The count is taken once from the text at the start, e.g. "123" gets three
            // Backspaces.
            for (qsizetype i = field->text().size(); i > 0; --i) {
                QTest::keyClick(field, Qt::Key_Backspace);
            }
        }
        QTest::keyClicks(field, step.value);
        settle();
        break;
    }
    case Step::Leading:
    case Step::Named:
    case Step::First: {
        auto* list = child<QComboBox>(window, name);
        ASSERT_NE(list, nullptr);
        // Leading and First ignore surrounding blanks; Named looks for the value anywhere in the
        // raw item text.
        pick(*list, [&](const QString& item) {
            if (step.kind == Step::Leading) {
                return item.trimmed().startsWith(step.value);
            }
            if (step.kind == Step::First) {
                return !item.trimmed().isEmpty();
            }
            return item.contains(step.value);
        });
        break;
    }
    case Step::Next: {
        auto* list = child<QComboBox>(window, name);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible() && list->isEnabled());
        // Next expects exactly one step: from index 2 the list must land on 3, and at the last
        // item Down does not move, so the check fails.
        const int chosen = list->currentIndex();
        list->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(list, Qt::Key_Down);
        settle();
        EXPECT_EQ(list->currentIndex(), chosen + 1);
        break;
    }
    case Step::Click:
        click(window, name);
        break;
    }
}

void run(QWidget& window, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        run(window, step);
    }
}

// Opens a dialog by a click on a control of `window` and runs `visit` on it.
void inDialog(QWidget& window, const QString& button, const std::function<void(QWidget&)>& visit) {
    // The failure names the button when its click opened no modal window for visit to run on.
    EXPECT_TRUE(visitModal([&] { click(window, button); }, visit))
        << button.toStdString() << " opened no window";
}

// The row of a list grid that shows `marker` in one of its cells.
int rowShowing(QTableView& grid, const QString& marker) {
    QAbstractItemModel* rows = grid.model();
    // Cells are searched row by row, column by column; the first row with any cell containing the
    // marker wins, so marker "12" also matches a cell reading "123".
    for (int r = 0; r < rows->rowCount(); ++r) {
        for (int c = 0; c < rows->columnCount(); ++c) {
            if (rows->index(r, c).data().toString().contains(marker)) {
                return r;
            }
        }
    }
    return -1;
}

void answerNewReturn(QWidget& form) {
    // Those the answers before leave open, as a person meets them.
    auto* identification = child<QTabWidget>(form, ctl::SSTab2);
    ASSERT_NE(identification, nullptr);
    // Each answer names its option button as option_element, e.g. {"OptDomiciliado", 1} gives
    // OptDomiciliado_1.
    for (const auto& [option, element] : kNewReturnAnswers) {
        const QString name = QString::fromLatin1(option) + u'_' + QString::number(element);
        auto* button = child<QAbstractButton>(form, name);
        ASSERT_NE(button, nullptr);
        // The page holding the button is clicked only while it is enabled; a page still disabled
        // leaves the button unseen, and the check below skips it rather than failing.
        for (int page = 0; page < identification->count(); ++page) {
            if (identification->widget(page)->isAncestorOf(button) &&
                identification->isTabEnabled(page)) {
                ASSERT_TRUE(clickTab(*identification->tabBar(), page));
            }
        }
        if (button->isVisible() && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
        }
    }
    // Ends back on the first page, so callers start from the identification's opening tab.
    ASSERT_TRUE(clickTab(*identification->tabBar(), 0));
}

} // namespace kvr::test
