// What a choice shows, it shows whole, and the window keeps its size: in every
// dialog the program opens, each list is walked item by item with the keys,
// as a person looks through it, and after each choice the window is as large
// as it opened, and every text the choice wrote (the description of the item
// chosen, the name of a country, the fields a type opens) shows whole in the
// room its window gives it.
#include "demo_return.h"
#include "demo_windows.h"
#include "shown_whole.h"
#include "window_shots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <map>

namespace kvr::test {
namespace {

// The label shows its text whole in the room its window gives it (the
// blanks that end it show nothing).
bool labelWhole(const QLabel& label) {
    const QRect room = label.contentsRect().marginsRemoved(
        QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
    if (label.wordWrap()) {
        return label.heightForWidth(label.width()) <= label.height();
    }
    return label.fontMetrics().horizontalAdvance(label.text().trimmed()) <= room.width();
}

// The texts of the labels and fields in sight, by name.
std::map<QString, QString> shownTexts(const QWidget& window) {
    std::map<QString, QString> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty() && label->isVisible()) {
            texts[label->objectName()] = label->text().trimmed();
        }
    }
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (!field->objectName().isEmpty() && field->isVisible()) {
            // The blanks that end a text show nothing.
            texts[field->objectName()] = field->text().trimmed();
        }
    }
    return texts;
}

// What a choice wrote that does not show whole: "name: text".
QStringList cutByTheChoice(const QWidget& window, const std::map<QString, QString>& before) {
    QStringList cut;
    for (const auto& [name, text] : shownTexts(window)) {
        const auto was = before.find(name);
        if (text.isEmpty() || (was != before.end() && was->second == text)) {
            continue;
        }
        if (const auto* label = window.findChild<QLabel*>(name); label && !labelWhole(*label)) {
            cut << name + QStringLiteral(": ") + text;
        }
        if (const auto* field = window.findChild<QLineEdit*>(name);
            field && !showsWhole(*field, text)) {
            cut << name + QStringLiteral(": ") + text;
        }
    }
    return cut;
}

std::string sizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

class ChoiceRoom : public DemoWindows {};

TEST_F(ChoiceRoom, NoChoiceChangesTheSizeOfItsWindowAndWhatItShowsShowsWhole) {
    session.exchange.gsModoUbigeo = QStringLiteral("2");
    session.exchange.gsUbigeo = QStringLiteral("160101");
    session.exchange.gsCodCuenta = QStringLiteral("104");
    int walked = 0;
    int chosen = 0;
    EXPECT_TRUE(visitEveryDialog(
        host::kDemoRuc, kDemoRazon, [&](QWidget& window, const QString&, const QString& name) {
            settle();
            const QSize opened = window.size();
            for (QComboBox* list : window.findChildren<QComboBox*>()) {
                if (!list->isVisible() || !list->isEnabled() || list->count() == 0) {
                    continue;
                }
                SCOPED_TRACE((name + u' ' + list->objectName()).toStdString());
                list->setFocus();
                settle();
                QSet<QString> cut;
                for (int item = 0; item < list->count() && list->isEnabled(); ++item) {
                    const std::map<QString, QString> before = shownTexts(window);
                    QTest::keyClick(list, item == 0 ? Qt::Key_Home : Qt::Key_Down);
                    settle();
                    chosen += list->currentIndex() == item ? 1 : 0;
                    takeMessages();
                    EXPECT_EQ(sizeText(window.size()), sizeText(opened))
                        << "after choosing " << list->currentText().trimmed().toStdString();
                    for (const QString& text : cutByTheChoice(window, before)) {
                        cut.insert(text.section(u':', 0, 0));
                        if (cut.size() < 4) {
                            ADD_FAILURE() << "cut: " << text.toStdString();
                        }
                    }
                    if (window.size() != opened) {
                        break;
                    }
                }
                shootWindow(window, QStringLiteral("choice-") + name + u'-' + list->objectName());
                ++walked;
            }
        }));
    // Every list of the dialogs, the country lists among them, item by item.
    EXPECT_GE(walked, 18);
    EXPECT_GT(chosen, 500);
}

} // namespace
} // namespace kvr::test
