#pragma once

#include "assistant_dialog.h"
#include "assistants_fixture.h"
#include "detail_dialog_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <map>
#include <memory>

// The grid assistants in their real windows, as a person meets them: the
// cells found under their headings on screen, typed into with real keys in
// the focus order, Aceptar clicked.
namespace kvr::test {

// What a stored field holds for the amount typed: the digits, the digits
// with a minus (a retirement), a rate with its two decimals.
enum class Stored { Plain, Negative, Rate };

// A heading on screen and the column of the table that stores the cells
// under it.
struct HeadingColumn {
    const char* heading;
    const char* column;
    Stored stored = Stored::Plain;
};

class GridWindow : public AssistantsFixture {
protected:
    std::unique_ptr<assistants::AssistantDialog> dialog;
    std::unique_ptr<details::DetailDialogWindow> window;
    // The amount typed into each cell, by its name, and the cells in the
    // order the walk reached them.
    std::map<QString, QString> typed;
    QStringList visited;

    void open(const QString& name, std::vector<std::pair<QString, QVariant>> more = {}) {
        std::vector<std::pair<QString, QVariant>> members{{"sRuc", QString(kDeclarant)},
                                                          {"iAccion", 1},
                                                          {"bHistorico", false},
                                                          {"sCorrel", QString()}};
        members.insert(members.end(), more.begin(), more.end());
        openWith(name, members);
    }

    // Opens the dialog with exactly these members.
    void openWith(const QString& name, const std::vector<std::pair<QString, QVariant>>& members) {
        dialog = make<assistants::AssistantDialog>(name, members);
        dialog->showModal(); // starts it; the scripted presenter shows nothing
        window = std::make_unique<details::DetailDialogWindow>(*dialog, QString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
    }

    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
        }
    }

    template <typename T = QWidget> T* child(const QString& name = {}) const {
        return window->findChild<T*>(name);
    }
    QScrollBar* panBar() const { return child<QScrollBar>("HScroll1"); }

    // Where a widget stands in the window's coordinates.
    QRect inWindow(const QWidget* widget) const {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    // The one label showing the text.
    QLabel* label(const QString& text) const {
        QLabel* found = nullptr;
        for (QLabel* candidate : window->findChildren<QLabel*>()) {
            if (candidate->text() == text) {
                EXPECT_EQ(found, nullptr) << "two labels read " << text.toStdString();
                found = candidate;
            }
        }
        EXPECT_NE(found, nullptr) << "no label reads " << text.toStdString();
        return found;
    }

    // The cell that stands under the heading on the row of the caption: its
    // middle within the heading's width and the caption's height.
    QLineEdit* cellUnder(const QString& heading, const QString& caption) const {
        const QRect column = inWindow(label(heading));
        const QRect row = inWindow(label(caption));
        QLineEdit* found = nullptr;
        for (QLineEdit* cell : window->findChildren<QLineEdit*>()) {
            const QPoint middle = inWindow(cell).center();
            if (middle.x() >= column.left() && middle.x() <= column.right() &&
                middle.y() >= row.top() && middle.y() <= row.bottom()) {
                EXPECT_EQ(found, nullptr)
                    << heading.toStdString() << " / " << caption.toStdString() << ": two cells";
                found = cell;
            }
        }
        EXPECT_NE(found, nullptr) << heading.toStdString() << " / " << caption.toStdString()
                                  << ": no cell";
        return found;
    }

    // Each cell lies within its heading's width.
    void expectUnder(const QString& heading, const QStringList& cells) const {
        const QRect column = inWindow(label(heading));
        for (const QString& name : cells) {
            const QWidget* cell = child(name);
            ASSERT_NE(cell, nullptr) << name.toStdString();
            const QRect at = inWindow(cell);
            EXPECT_TRUE(at.left() >= column.left() && at.right() <= column.right())
                << name.toStdString() << " is not under " << heading.toStdString();
        }
    }

    // The window fits a 1024 x 768 screen with its buttons inside it.
    void expectFits(const QStringList& buttons) const {
        EXPECT_LE(window->width(), 1024);
        EXPECT_LE(window->height(), 768);
        for (const QString& name : buttons) {
            const QWidget* button = child(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            EXPECT_TRUE(button->isVisible()) << name.toStdString();
            EXPECT_TRUE(window->rect().contains(inWindow(button))) << name.toStdString();
        }
    }

    // The cell shows whole in the pan area, and the pan area there in the
    // window.
    bool inView(const QWidget* cell) const {
        const QWidget* viewport = child<QScrollArea>()->viewport();
        return viewport->rect().contains(
                   QRect(cell->mapTo(viewport, QPoint(0, 0)), cell->size())) &&
               window->rect().contains(inWindow(cell));
    }

    // From the focused cell on, types an amount into every cell that takes
    // one and moves on with `key`, until the focus reaches a button or a
    // control that takes no typing and does not move on. Each amount differs
    // from the others and is smaller than the one before; a rate cell takes
    // a rate; or, when `everyCell` is given, every cell takes that text.
    // `step` runs after each move.
    void walk(Qt::Key key, const std::function<void()>& step = {},
              const QString& everyCell = QString()) {
        int amount = 900000;
        int rate = 11;
        for (int moves = 0; moves < 400; ++moves) {
            auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!cell) {
                return; // a button
            }
            const QString name = cell->objectName();
            if (visited.contains(name)) {
                return; // the focus stays: the walk has ended
            }
            visited << name;
            if (!cell->isReadOnly()) {
                const QString text =
                    !everyCell.isEmpty()
                        ? everyCell
                        : QString::number(name.startsWith("TxtDeprec") ? rate++ : (amount -= 1000));
                QTest::keyClicks(cell, text);
                typed[name] = text;
            }
            QTest::keyClick(cell, key);
            settle();
            if (step) {
                step();
            }
        }
        ADD_FAILURE() << "the walk does not end";
    }

    // What the table holds for the amount typed into the cell.
    QString storedForm(const QString& cell, Stored stored) const {
        const auto it = typed.find(cell);
        if (it == typed.end()) {
            ADD_FAILURE() << cell.toStdString() << " was never typed into";
            return {};
        }
        switch (stored) {
        case Stored::Negative:
            return "-" + it->second;
        case Stored::Rate:
            return it->second + ".00";
        case Stored::Plain:
            break;
        }
        return it->second;
    }

    void accept() {
        QTest::mouseClick(child<QPushButton>("CmdGrabar"), Qt::LeftButton);
        settle();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(takeMessages(), QStringList());
    }
};

} // namespace kvr::test
