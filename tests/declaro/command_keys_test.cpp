// No key with Alt or Meta that no access key takes types into any field of
// declaro's windows: every text field that every window shows (the return
// form page by page, with its own answers and with the other taxpayer's, the
// sent copy opened to register its order number, every dialog it opens by
// key or by name page by page, the windows of the main window's commands) is
// given the focus in turn and takes Alt and Meta with letters and Alt with a
// digit: its text stays as it was, the focus stays in it and no window opens.
#include "demo_return.h"
#include "demo_windows.h"
#include "return_control_names.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace kvr;
using test::settle;

namespace command_keys {

// The access keys of a window: the letters marked with "&" in the texts of its
// buttons, captions, frames and tabs, in lower case.
QString accessKeys(QWidget& window) {
    QStringList texts;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        texts << frame->title();
    }
    for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
        for (int t = 0; t < bar->count(); ++t) {
            texts << bar->tabText(t);
        }
    }
    QString keys;
    static const QRegularExpression marked(QStringLiteral("&([^&])"));
    for (const QString& text : texts) {
        for (const QRegularExpressionMatch& m : marked.globalMatch(text)) {
            keys += m.captured(1).toLower();
        }
    }
    return keys;
}

struct CommandKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString name;
};

// Alt and Meta with letters that no access key of the window takes, and Alt
// with a digit.
std::vector<CommandKey> commandKeysOf(QWidget& window) {
    const QString taken = accessKeys(window);
    QList<QChar> free;
    for (const QChar letter : QStringLiteral("qzxjkwyv")) {
        if (!taken.contains(letter)) {
            free << letter;
        }
    }
    EXPECT_GE(free.size(), 2) << taken.toStdString();
    const auto keyOf = [](QChar c) {
        return static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - u'a'));
    };
    std::vector<CommandKey> keys{
        {keyOf(free.value(0, u'q')), Qt::AltModifier, QStringLiteral("Alt+") + free.value(0)},
        {keyOf(free.value(1, u'z')), Qt::AltModifier, QStringLiteral("Alt+") + free.value(1)},
        {keyOf(free.value(0, u'q')), Qt::MetaModifier, QStringLiteral("Meta+") + free.value(0)},
    };
    if (!taken.contains(u'5')) {
        keys.push_back({Qt::Key_5, Qt::AltModifier, QStringLiteral("Alt+5")});
    }
    return keys;
}

// The text a field shows.
QString shownText(const QWidget& field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) {
        return edit->displayText();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&field)) {
        return spin->text();
    }
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(&field)) {
        return area->toPlainText();
    }
    if (const auto* area = qobject_cast<const QTextEdit*>(&field)) {
        return area->toPlainText();
    }
    return {};
}

// The text fields a window shows now that can take the focus.
QList<QWidget*> shownFields(QWidget& window) {
    QList<QWidget*> fields;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool text = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                          qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
        if (text && w->window() == &window && w->isVisible() && w->isEnabled() &&
            w->focusPolicy() != Qt::NoFocus && !w->focusProxy()) {
            fields << w;
        }
    }
    return fields;
}

// What the sweep found: the faults, one line each, and the fields it reached.
struct Sweep {
    QStringList faults;
    std::set<QString> reached;

    // Gives each text field the window shows the focus in turn and presses
    // the command keys there.
    void fieldsOf(QWidget& window, const QString& where) {
        const std::vector<CommandKey> keys = commandKeysOf(window);
        for (const QPointer<QWidget> field : shownFields(window)) {
            if (!field || !field->isVisible() || !field->isEnabled()) {
                continue; // an answer given by the last field closed it
            }
            field->setFocus(Qt::TabFocusReason);
            settle();
            if (QApplication::focusWidget() != field) {
                continue; // its window's rules sent the focus elsewhere
            }
            const QString name = where + u' ' + field->objectName();
            reached.insert(field->objectName());
            QWidget* modal = QApplication::activeModalWidget();
            for (const CommandKey& key : keys) {
                const QString before = shownText(*field);
                QTest::keyClick(field, key.key, key.modifiers);
                settle();
                if (!field) {
                    faults << name + u' ' + key.name + QStringLiteral(": the field was closed");
                    break;
                }
                if (shownText(*field) != before) {
                    faults << name + u' ' + key.name + QStringLiteral(": \"") + before +
                                  QStringLiteral("\" became \"") + shownText(*field) + u'"';
                }
                if (QApplication::focusWidget() != field) {
                    faults << name + u' ' + key.name + QStringLiteral(": the focus left it");
                    break;
                }
                if (QApplication::activeModalWidget() != modal) {
                    faults << name + u' ' + key.name + QStringLiteral(": a window opened");
                    break;
                }
            }
        }
    }

    // The same, on each page of the window: the pages of its paged frames
    // (turned by their bars), or the window as it stands.
    void pagesOf(QWidget& window, const QString& where) {
        fieldsOf(window, where);
        for (QScrollBar* bar : window.findChildren<QScrollBar*>()) {
            const bool pageBar = bar->parentWidget() &&
                                 bar->parentWidget()->inherits("kvr::details::DialogPagesView");
            if (!pageBar || !bar->isVisible()) {
                continue;
            }
            for (int page = bar->minimum(); page <= bar->maximum(); ++page) {
                bar->setValue(page);
                settle();
                fieldsOf(window, where + QStringLiteral(" page %1").arg(page));
            }
        }
    }

    // Every page of the return form, as its rules show each.
    void returnForm(QWidget& form, const QString& where) {
        test::visitEveryPage(form, [&](const QString& page) {
            settle();
            fieldsOf(form, where + u' ' + page);
        });
    }
};

class CommandKeys : public test::DemoWindows {};

// The return form, with the demo's answers, with mining answered Si and with
// the other taxpayer's return filled to the caps of every list.
TEST_F(CommandKeys, NoFieldOfTheReturnFormTypesThem) {
    Sweep sweep;
    withReturnForm([&](QWidget& form) {
        sweep.returnForm(form, QStringLiteral("demo"));
        app.messages.script({Answer::No}); // left unsaved
    });
    takeMessages();
    withReturnForm([&](QWidget& form) {
        answerMiningUnderAnAgreement(form, "OptContMonExt_1");
        sweep.returnForm(form, QStringLiteral("demo, mining"));
        app.messages.script({Answer::No});
    });
    takeMessages();
    EXPECT_TRUE(visitReturn(test::kMaximalRuc, test::kMaximalRazon, [&](QWidget& form) {
        sweep.returnForm(form, QStringLiteral("maximal"));
        app.messages.script({Answer::No});
    }));
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    // The fields where the keys were seen typing.
    for (const char* field : {"TxtValor_300", "TxtValor_302", "TxtValor_228", "TxtTelefono",
                              "TxtNombreA", "TxtNombreN", "txtApellidoRL", "txtNombreRL"}) {
        EXPECT_TRUE(sweep.reached.count(QString::fromLatin1(field)))
            << field
            << QStringList(sweep.reached.begin(), sweep.reached.end()).join(u' ').toStdString();
    }
}

// The sent copy opened from "Registrar número de orden": its order number.
TEST_F(CommandKeys, NoFieldOfTheSentCopyTypesThem) {
    Sweep sweep;
    EXPECT_TRUE(test::visitModal(
        [&] { command("mnuRegistrar"); },
        [&](QWidget& chooser) {
            EXPECT_TRUE(test::visitModal(
                [&] { test::clickButton(chooser, "&Registrar"); },
                [&](QWidget& form) { sweep.returnForm(form, QStringLiteral("sent")); }));
        }));
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    EXPECT_TRUE(std::any_of(sweep.reached.begin(), sweep.reached.end(), [](const QString& name) {
        return ctl::TxtNumOrdenE.holds(name);
    })) << QStringList(sweep.reached.begin(), sweep.reached.end()).join(u' ').toStdString();
}

// Every dialog the return form opens, each of its pages.
TEST_F(CommandKeys, NoFieldOfAnyDialogTypesThem) {
    Sweep sweep;
    EXPECT_TRUE(visitEveryDialog(host::kDemoRuc, test::kDemoRazon,
                                 [&](QWidget& window, const QString&, const QString& name) {
                                     sweep.pagesOf(window, name);
                                 }));
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    EXPECT_GT(sweep.reached.size(), 100U);
}

// The windows of the main window's commands.
TEST_F(CommandKeys, NoFieldOfTheMainWindowsCommandsTypesThem) {
    Sweep sweep;
    for (const char* action :
         {"mnuModificar", "mnuEliminar", "mnuImprimir", "mnuRegistrar", "mnuEliminar1",
          "mnuImprimir1", "mnuDocIdent", "mnupais", "mnuUIT", "mnuAcercade"}) {
        EXPECT_TRUE(test::visitModal(
            [&] { command(action); },
            [&](QWidget& window) { sweep.fieldsOf(window, QString::fromLatin1(action)); }))
            << action;
    }
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
}

} // namespace command_keys
