#include "environment_variable_set.h"
#include "qt_app.h"
#include "qt_messages.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

QApplication& app() {
    return kvr::test::qtApp();
}

// Clicks the button with `caption` of the message box that is about to show.
void clickWhenShown(const QString& caption, QStringList* seen) {
    QTimer::singleShot(0, [caption, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            seen->append(button->text());
        }
        seen->append(box->windowTitle());
        seen->append(box->text());
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == caption) {
                button->click();
            }
        }
    });
}

TEST(QtMessages, ShowsSpanishButtonsAndReturnsTheClickedAnswer) {
    app();
    QtMessages messages;
    QStringList seen;
    clickWhenShown(QStringLiteral("No"), &seen);
    const Answer answer =
        messages.show(MessageBox{QStringLiteral("¿Desea grabar?"), QStringLiteral("Declaración"),
                                 Buttons::YesNoCancel, Icon::Question, 0});
    EXPECT_EQ(answer, Answer::No);
    EXPECT_TRUE(seen.contains(QStringLiteral("Sí")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Cancelar")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Declaración")));
    EXPECT_TRUE(seen.contains(QStringLiteral("¿Desea grabar?")));
}

TEST(QtMessages, TheEnvironmentTurnsOnTheScriptedMode) {
    app();
    {
        const test::EnvironmentVariableSet log("KVR_MESSAGES", "/dev/null");
        const test::EnvironmentVariableSet answers("KVR_ANSWERS", "Cancelar");
        auto messages = makeMessages();
        EXPECT_EQ(messages->show(MessageBox{"x", "y", Buttons::OkCancel, Icon::None, 0}),
                  Answer::Cancel);
    }
    const test::EnvironmentVariableSet none("KVR_MESSAGES", std::nullopt);
    EXPECT_NE(dynamic_cast<QtMessages*>(makeMessages().get()), nullptr);
}

TEST(QtMessages, ABoxStandsOverTheDialogItIsShownFrom) {
    app();
    QWidget mainWindow;
    QtMessages messages(&mainWindow);
    EXPECT_EQ(messages.owner(), &mainWindow); // no dialog shown

    QDialog dialog(&mainWindow);
    QWidget* boxOwner = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxOwner = box->parentWidget();
                box->buttons().constFirst()->click();
            }
        });
        messages.show(MessageBox{QStringLiteral("Ingrese página de Fin."),
                                 QStringLiteral("Impresión de 5 páginas"), Buttons::Ok,
                                 Icon::Critical, 0});
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(boxOwner, &dialog);
    EXPECT_EQ(messages.owner(), &mainWindow);
}

} // namespace
