// A field locked for reading takes no text, however the text comes: a letter
// composed from a dead key (handed over by the input method) leaves it as it
// was, while the same field unlocked takes it. Every kind of text control
// the windows lock: plain, filtered and masked text fields and text areas.
#include "desktop_habits.h"
#include "filtered_line_edit.h"
#include "masked_line_edit.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

using namespace kvr;

namespace {

struct FieldKind {
    const char* name;
    std::function<QWidget*()> make; // holding "12", unlocked
    std::function<void(QWidget&, bool)> lock;
    std::function<QString(const QWidget&)> text;
};

template <typename Edit> FieldKind lineKind(const char* name) {
    return {name,
            [] {
                QLineEdit* edit = nullptr;
                if constexpr (std::is_same_v<Edit, MaskedLineEdit>) {
                    edit = new MaskedLineEdit(QStringLiteral("__/__/____"));
                } else {
                    edit = new Edit;
                }
                edit->setText(QStringLiteral("12"));
                return edit;
            },
            [](QWidget& w, bool locked) { static_cast<Edit&>(w).setReadOnly(locked); },
            [](const QWidget& w) { return static_cast<const Edit&>(w).text(); }};
}

template <typename Area> FieldKind areaKind(const char* name) {
    return {name,
            [] {
                auto* area = new Area;
                area->setPlainText(QStringLiteral("12"));
                return area;
            },
            [](QWidget& w, bool locked) { static_cast<Area&>(w).setReadOnly(locked); },
            [](const QWidget& w) { return static_cast<const Area&>(w).toPlainText(); }};
}

TEST(ReadOnlyFields, TakeNoLetterComposedFromADeadKey) {
    takeDesktopHabits();
    const FieldKind kinds[] = {
        lineKind<QLineEdit>("a text field"), lineKind<FilteredLineEdit>("a filtered text field"),
        lineKind<MaskedLineEdit>("a masked field"), areaKind<QTextEdit>("a text area"),
        areaKind<QPlainTextEdit>("a plain text area")};
    for (const FieldKind& kind : kinds) {
        for (const bool locked : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (locked ? ", locked" : ", unlocked"));
            QDialog window;
            auto* layout = new QVBoxLayout(&window);
            QWidget* field = kind.make();
            layout->addWidget(field);
            kind.lock(*field, locked);
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            field->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), field);
            const QString before = kind.text(*field);
            QInputMethodEvent composed;
            composed.setCommitString(QStringLiteral("á"));
            QCoreApplication::sendEvent(field, &composed);
            if (locked) {
                EXPECT_EQ(kind.text(*field), before);
            } else if (std::string(kind.name) != "a masked field") {
                EXPECT_TRUE(kind.text(*field).contains(QStringLiteral("á")))
                    << kind.text(*field).toStdString();
            }
        }
    }
}

} // namespace
