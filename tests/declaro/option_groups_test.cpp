// Every option group of the return form's pages takes the focus on its chosen
// option however the focus comes to it: a click on the tab that shows its
// page, Tab, Shift+Tab, or the focus given by the program; a space pressed
// there then changes no answer, on the screen or in the stored return.
#include "demo_return.h"
#include "demo_windows.h"
#include "return_control_names.h"
#include "window_focus.h"

#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace kvr;
using test::press;
using test::settle;

namespace option_groups {

// The option groups the form shows now, each by its name with its options
// in the order they show.
std::map<QString, QList<QRadioButton*>> shownGroups(QWidget& form) {
    static const QRegularExpression element(QStringLiteral("^(.+)_(\\d+)$"));
    std::map<QString, QList<QRadioButton*>> groups;
    for (QRadioButton* option : form.findChildren<QRadioButton*>()) {
        const QRegularExpressionMatch m = element.match(option->objectName());
        if (m.hasMatch() && option->window() == &form && option->isVisible() &&
            option->isEnabled()) {
            groups[m.captured(1)] << option;
        }
    }
    return groups;
}

// The answers the options show: the name of each chosen option.
QStringList answers(QWidget& form) {
    QStringList chosen;
    for (const auto& [group, options] : shownGroups(form)) {
        for (const QRadioButton* option : options) {
            if (option->isChecked()) {
                chosen << option->objectName();
            }
        }
    }
    return chosen;
}

// What is wrong with the focus on a group it has just come to: on an option
// that is not the chosen one.
QString focusFault(const QList<QRadioButton*>& group, const QString& how) {
    QWidget* focus = QApplication::focusWidget();
    const QRadioButton* chosen = nullptr;
    for (const QRadioButton* option : group) {
        if (option->isChecked()) {
            chosen = option;
        }
    }
    if (!chosen || !group.contains(focus) || focus == chosen) {
        return {};
    }
    return how + QStringLiteral(": the focus is on ") + focus->objectName() +
           QStringLiteral(", the answer is ") + chosen->objectName();
}

// A space on the option that has the focus: the answers stay.
QString spaceFault(QWidget& form, const QString& how) {
    const QStringList before = answers(form);
    const QString focused = test::focusedName();
    press(Qt::Key_Space);
    const QStringList after = answers(form);
    if (after == before) {
        return {};
    }
    return how + QStringLiteral(": a space on ") + focused + QStringLiteral(" changed ") +
           before.join(u',') + QStringLiteral(" to ") + after.join(u',');
}

class OptionGroups : public test::DemoWindows {};

// Each page of the return form clicked on its tab, as a person does: the
// focus the page takes, when an option group takes it, is on the chosen
// option; then each group it shows is reached by Tab, by Shift+Tab and by
// the program, and a space is pressed each time. The return saved with
// Grabar afterwards stores the answers it had.
TEST_F(OptionGroups, TheFocusComesToTheChosenOptionAndASpaceChangesNoAnswer) {
    QStringList faults;
    std::set<QString> reached;
    const QStringList stored = storedAnswers();
    ASSERT_FALSE(stored.isEmpty());
    withReturnForm([&](QWidget& form) {
        const auto visitGroups = [&](const QString& where) {
            for (const auto& [name, group] : shownGroups(form)) {
                const QString at = where + u' ' + name;
                reached.insert(at);
                QRadioButton* other = group.first();
                for (QRadioButton* option : group) {
                    if (!option->isChecked()) {
                        other = option;
                    }
                }
                // The program gives the focus to an option.
                other->setFocus(Qt::OtherFocusReason);
                settle();
                faults << focusFault(group, at + QStringLiteral(" by the program"));
                faults << spaceFault(form, at + QStringLiteral(" by the program"));
                // Tab from the control before the group, Shift+Tab from the one after.
                press(Qt::Key_Tab, Qt::ShiftModifier);
                press(Qt::Key_Tab);
                faults << focusFault(group, at + QStringLiteral(" by Tab"));
                faults << spaceFault(form, at + QStringLiteral(" by Tab"));
                press(Qt::Key_Tab);
                press(Qt::Key_Tab, Qt::ShiftModifier);
                faults << focusFault(group, at + QStringLiteral(" by Shift+Tab"));
                faults << spaceFault(form, at + QStringLiteral(" by Shift+Tab"));
                takeMessages();
            }
        };
        // The page a tab shows takes the focus from the page left.
        clickEveryPage(form, [&](QTabWidget&, const QString& page, bool last) {
            for (const auto& [name, group] : shownGroups(form)) {
                faults << focusFault(group, page + QStringLiteral(" by a click on its tab"));
                if (group.contains(QApplication::focusWidget())) {
                    faults << spaceFault(form, page + QStringLiteral(" by a click on its tab"));
                }
            }
            takeMessages();
            if (last) {
                visitGroups(page);
            }
        });
        auto* main = form.findChild<QTabWidget*>(ctl::SSTab1);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(test::clickTab(*main->tabBar(), 0));
        takeMessages();
        test::clickButton(form, QStringLiteral("&Grabar"));
        takeMessages();
    });
    faults.removeAll(QString());
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    // The groups of the pages where a space was seen changing an answer among them.
    for (const char* group :
         {"page 0 SSTab2 1 OptBeneficiosTrib", "page 0 SSTab2 3 OptUbicAmazonia",
          "page 0 SSTab2 4 OptReorganizacion", "page 5 SSTab4 2 OptPerdidaExtraord",
          "page 5 SSTab4 9 OptRegalias"}) {
        EXPECT_TRUE(reached.count(QString::fromLatin1(group)))
            << group << QStringList(reached.begin(), reached.end()).join(u' ').toStdString();
    }
    EXPECT_GE(reached.size(), 18U);
    EXPECT_EQ(storedAnswers(), stored);
}

// The demo's return with its page clicked on its tab, as a person does, a
// space pressed on the option the focus then stands on and the return saved
// with Grabar: the answers stored are those the demo stored.
TEST_F(OptionGroups, ASpaceAfterAClickOnATabChangesNoStoredAnswer) {
    const QStringList demoAnswers{"801|EMPRESA DEMOSTR",
                                  "802|0",
                                  "803|0",
                                  "804|0",
                                  "805|0",
                                  "807|1",
                                  "808|0",
                                  "809|0",
                                  "810|0",
                                  "813|0",
                                  "816|0",
                                  "819|0",
                                  "820|0",
                                  "821|0",
                                  "822|0",
                                  "823|0",
                                  "824|0",
                                  "826|0",
                                  "827|0",
                                  "828|0",
                                  "829|0",
                                  "871|0",
                                  "873|0",
                                  "874|0",
                                  "875|0",
                                  "876|48000",
                                  "877|0",
                                  "878|0"};
    ASSERT_EQ(storedAnswers(), demoAnswers);
    struct Case {
        const char* page;
        int main;         // the form's tab
        const char* tabs; // the tab control within it
        int tab;
    };
    const std::vector<Case> cases{
        {"Exonerac.y otros benef", 0, "SSTab2", 1},
        {"Amazonía y Frontera", 0, "SSTab2", 3},
        {"Reorg.Socie. - ITAN", 0, "SSTab2", 4},
        {"Pérdidas Extraordinarias", 5, "SSTab4", 2},
        {"Regalías a Beneficiarios Domiciliados", 5, "SSTab4", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        withReturnForm([&](QWidget& form) {
            auto* main = form.findChild<QTabWidget*>(ctl::SSTab1);
            auto* tabs = form.findChild<QTabWidget*>(QString::fromLatin1(c.tabs));
            ASSERT_TRUE(main && tabs);
            ASSERT_TRUE(test::clickTab(*main->tabBar(), c.main));
            takeMessages();
            ASSERT_TRUE(test::clickTab(*tabs->tabBar(), c.tab));
            takeMessages();
            ASSERT_EQ(tabs->tabText(c.tab), QString::fromUtf8(c.page));
            press(Qt::Key_Space);
            takeMessages();
            test::clickButton(form, QStringLiteral("&Grabar"));
            takeMessages();
        });
        EXPECT_EQ(storedAnswers(), demoAnswers);
    }
}

} // namespace option_groups
