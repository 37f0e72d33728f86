// An option group made one Tab stop, between two fields of its window: the
// focus comes to its chosen option however it comes, a click keeps it on the
// option clicked (which it chooses), and a space chooses the option it stands on.
#include "option_group.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A field, a question with the options "No" and "Si" (checkable, not
// exclusive by themselves, as the forms make them), and another field.
struct QuestionWindow {
    QDialog dialog;
    QLineEdit* before = new QLineEdit(&dialog);
    QLabel* caption = new QLabel(QStringLiteral("&Pregunta"), &dialog);
    QRadioButton* no = new QRadioButton(QStringLiteral("No"), &dialog);
    QRadioButton* si = new QRadioButton(QStringLiteral("Si"), &dialog);
    QLineEdit* after = new QLineEdit(&dialog);

    explicit QuestionWindow(int answer) {
        auto* layout = new QVBoxLayout(&dialog); // owned by the dialog
        layout->addWidget(before);
        layout->addWidget(caption);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        row->addWidget(no);
        row->addWidget(si);
        layout->addWidget(after);
        caption->setBuddy(si);
        for (QRadioButton* option : {no, si}) {
            option->setAutoExclusive(false);
            option->setCheckable(true);
        }
        // A click chooses its option alone, as the form's state does.
        QObject::connect(no, &QRadioButton::clicked, [this] { choose(0); });
        QObject::connect(si, &QRadioButton::clicked, [this] { choose(1); });
        choose(answer);
        kvr::makeOneTabStop({no, si});
        dialog.show();
        dialog.activateWindow();
    }
    void choose(int answer) {
        no->setChecked(answer == 0);
        si->setChecked(answer == 1);
    }
    QString answer() const {
        return no->isChecked() ? QStringLiteral("No")
                               : (si->isChecked() ? QStringLiteral("Si") : QString());
    }
    QString focused() const {
        const QWidget* focus = QApplication::focusWidget();
        if (focus == no) {
            return QStringLiteral("No");
        }
        if (focus == si) {
            return QStringLiteral("Si");
        }
        return focus == before ? QStringLiteral("before")
                               : (focus == after ? QStringLiteral("after") : QString());
    }
};

} // namespace

TEST(OptionGroup, TheFocusComesToTheChosenOptionHoweverItComes) {
    struct Route {
        const char* name;
        std::function<void(QuestionWindow&)> arrive;
    };
    const std::vector<Route> routes{
        {"Tab from the field before",
         [](QuestionWindow& w) {
             w.before->setFocus();
             QTest::keyClick(w.before, Qt::Key_Tab);
         }},
        {"Shift+Tab from the field after",
         [](QuestionWindow& w) {
             w.after->setFocus();
             QTest::keyClick(w.after, Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"the program, on Si", [](QuestionWindow& w) { w.si->setFocus(Qt::OtherFocusReason); }},
        {"the program, on No", [](QuestionWindow& w) { w.no->setFocus(Qt::OtherFocusReason); }},
        {"the caption's access key, on Si",
         [](QuestionWindow& w) {
             w.before->setFocus();
             QTest::keyClick(w.before, Qt::Key_P, Qt::AltModifier);
         }},
        {"the window becoming active, on Si",
         [](QuestionWindow& w) { w.si->setFocus(Qt::ActiveWindowFocusReason); }},
    };
    struct Answer {
        int value;
        const char* focus; // where the focus lands
    };
    for (const Answer a : {Answer{0, "No"}, Answer{1, "Si"}, Answer{-1, "No"}}) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(route.name) + ", answer " + std::to_string(a.value));
            QuestionWindow w(a.value);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
            const QString answer = w.answer();
            route.arrive(w);
            QCoreApplication::processEvents();
            EXPECT_EQ(w.focused(), a.focus);
            EXPECT_EQ(w.answer(), answer);
        }
    }
}

TEST(OptionGroup, AClickChoosesTheOptionClickedAndKeepsTheFocusThere) {
    QuestionWindow w(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
    // On its round mark.
    QTest::mouseClick(w.si, Qt::LeftButton, {}, QPoint(8, w.si->height() / 2));
    EXPECT_EQ(w.focused(), "Si");
    EXPECT_EQ(w.answer(), "Si");
}

// A space chooses the option the focus stands on: where a key brought the
// focus, the chosen one (the first while none is), so that the answer stays;
// where a press of the pointer slid off an option before its release, that
// option, as on the desktop.
TEST(OptionGroup, ASpaceChoosesTheOptionTheFocusStandsOn) {
    struct Case {
        int answer;
        QRadioButton* QuestionWindow::*focus; // the option Tab brings the focus to
        const char* after;                    // the answer after a space there
        const char* afterOther;               // after a space on the other, pressed and slid off
    };
    const std::vector<Case> cases{
        {0, &QuestionWindow::no, "No", "Si"},
        {1, &QuestionWindow::si, "Si", "No"},
        {-1, &QuestionWindow::no, "No", "Si"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QuestionWindow w(c.answer);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
        w.before->setFocus();
        QTest::keyClick(w.before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.*c.focus);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(w.answer(), c.after);
        // Pressed on the other option, the pointer moved off it before the
        // release: the focus stays there and nothing is chosen.
        QRadioButton* other = (w.*c.focus) == w.no ? w.si : w.no;
        QTest::mousePress(w.dialog.windowHandle(), Qt::LeftButton, {},
                          other->mapTo(&w.dialog, QPoint(8, other->height() / 2)));
        QTest::mouseRelease(w.dialog.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
        ASSERT_EQ(QApplication::focusWidget(), other);
        EXPECT_EQ(w.answer(), c.after);
        QTest::keyClick(other, Qt::Key_Space);
        EXPECT_EQ(w.answer(), c.afterOther);
    }
}
