// An item view set up by setUpItemView, between two buttons of its window:
// every key is pressed with the second row current and highlighted, and the
// row and the focus are read after it.
#include "item_view.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A window with a button, the view of four rows of three columns (the first
// hidden, as a list's key columns are) and another button.
struct ViewWindow {
    QDialog dialog;
    QPushButton* before = new QPushButton(QStringLiteral("Antes"), &dialog);
    QTableView* view = new QTableView(&dialog);
    QPushButton* after = new QPushButton(QStringLiteral("Después"), &dialog);
    QStandardItemModel rows{4, 3};

    ViewWindow() {
        auto* layout = new QVBoxLayout(&dialog); // owned by the dialog
        layout->addWidget(before);
        layout->addWidget(view);
        layout->addWidget(after);
        const QStringList names{"Ana", "Beto", "Carla", "Dora"};
        for (int r = 0; r < 4; ++r) {
            rows.setItem(r, 0, new QStandardItem(QString::number(r)));
            rows.setItem(r, 1, new QStandardItem(names.at(r)));
            rows.setItem(r, 2, new QStandardItem(QStringLiteral("2%1").arg(r)));
        }
        view->setModel(&rows);
        kvr::setUpItemView(*view);
        view->setColumnHidden(0, true);
        dialog.show();
        dialog.activateWindow();
    }
    int currentRow() const { return view->currentIndex().row(); }
    std::vector<int> highlighted() const {
        std::vector<int> found;
        for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
            found.push_back(index.row());
        }
        return found;
    }
};

} // namespace

TEST(ItemView, OnlyTheArrowsAndThePageKeysMoveTheRowAndTabLeaves) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;               // the current and highlighted row after the key
        const char* focus;     // the control that has the focus after it
        bool fromHiddenColumn; // the current cell stands on the hidden column
    };
    const std::vector<Case> cases{
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 1, "after", false},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 1, "before", false},
        {"a letter that starts a row", Qt::Key_C, Qt::NoModifier, 1, "view", false},
        {"a digit that starts a row", Qt::Key_2, Qt::NoModifier, 1, "view", false},
        {"Space", Qt::Key_Space, Qt::NoModifier, 1, "view", false},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, 1, "view", false},
        {"Up", Qt::Key_Up, Qt::NoModifier, 0, "view", false},
        {"Down", Qt::Key_Down, Qt::NoModifier, 2, "view", false},
        {"End, to the row's last column", Qt::Key_End, Qt::NoModifier, 1, "view", false},
        {"Home, to the row's first column", Qt::Key_Home, Qt::NoModifier, 1, "view", false},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 3, "view", false},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0, "view", false},
        {"PageDown", Qt::Key_PageDown, Qt::NoModifier, 3, "view", false},
        {"PageUp", Qt::Key_PageUp, Qt::NoModifier, 0, "view", false},
        {"Up from the hidden column", Qt::Key_Up, Qt::NoModifier, 0, "view", true},
        {"Down from the hidden column", Qt::Key_Down, Qt::NoModifier, 2, "view", true},
        {"Ctrl+End from the hidden column", Qt::Key_End, Qt::ControlModifier, 3, "view", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWindow w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
        const QModelIndex cell = w.rows.index(1, 1);
        QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {},
                          w.view->visualRect(cell).center());
        ASSERT_EQ(QApplication::focusWidget(), w.view);
        if (c.fromHiddenColumn) {
            // Where a rule choosing the row puts the current cell.
            w.view->selectionModel()->setCurrentIndex(w.rows.index(1, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        }
        ASSERT_EQ(w.currentRow(), 1);
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(w.currentRow(), c.row);
        EXPECT_EQ(w.highlighted(), std::vector<int>{c.row});
        const std::map<std::string, QWidget*> controls{
            {"before", w.before}, {"view", w.view}, {"after", w.after}};
        EXPECT_EQ(QApplication::focusWidget(), controls.at(c.focus));
    }
}

// A letter the input method hands the view instead of a key (one composed
// from a dead key, or any letter where the input method commits each one)
// moves nothing either, though it starts a row.
TEST(ItemView, ALetterFromTheInputMethodMovesNothing) {
    const struct {
        const char* name;
        QString committed;
    } cases[] = {
        {"a letter composed from a dead key", "ó"},
        {"a plain letter the input method commits", "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWindow w;
        w.rows.item(3, 1)->setText("Óscar"); // a row the composed letter starts
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
        QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {},
                          w.view->visualRect(w.rows.index(1, 1)).center());
        ASSERT_EQ(QApplication::focusWidget(), w.view);
        ASSERT_EQ(w.currentRow(), 1);
        QInputMethodEvent commit;
        commit.setCommitString(c.committed);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
        EXPECT_EQ(w.currentRow(), 1);
        EXPECT_EQ(w.highlighted(), std::vector<int>{1});
        EXPECT_EQ(QApplication::focusWidget(), w.view);
    }
}
