// An access key acts first on the control of the page the user sees: where a
// button, a caption or a frame of the page shown carries the letter of a tab,
// the key acts on that control and the tab stays; on a page without such a
// control the tab takes it; two tabs with one letter take it in turn.
#include "desktop_habits.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

using namespace kvr;

namespace page_access_keys {

// A window of pages, as the return form's: the first tab "&Identificación"
// with a field; a list's page with "&Importar"; a page whose caption
// "&Ingresos" names its field; a page whose frame "&Inversiones" holds two
// options; a page without any; two tabs with the letter O.
struct PagesWindow {
    QDialog dialog;
    QTabWidget* tabs = new QTabWidget(&dialog);
    QLineEdit* identification = new QLineEdit;
    QPushButton* importar = new QPushButton(QStringLiteral("&Importar"));
    QLineEdit* ingresos = new QLineEdit;
    QRadioButton* chosen = nullptr;
    int imports = 0;

    PagesWindow() {
        (new QVBoxLayout(&dialog))->addWidget(tabs); // the layout is owned by the dialog
        page(QStringLiteral("&Identificación"), identification);
        page(QStringLiteral("Retención 4.1%"), importar);
        QWidget* captioned = page(QStringLiteral("Ingresos"), ingresos);
        auto* caption = new QLabel(QStringLiteral("&Ingresos"), captioned);
        caption->setBuddy(ingresos);
        captioned->layout()->addWidget(caption);
        auto* frame = new QGroupBox(QStringLiteral("&Inversiones"));
        auto* options = new QVBoxLayout(frame);
        options->addWidget(new QRadioButton(QStringLiteral("No")));
        chosen = new QRadioButton(QStringLiteral("Si"));
        chosen->setChecked(true);
        options->addWidget(chosen);
        page(QStringLiteral("Amazonía"), frame);
        page(QStringLiteral("Balance"), new QLineEdit);
        page(QStringLiteral("Impuest&o a la Renta"), new QLineEdit);
        page(QStringLiteral("Información C&omplement."), new QLineEdit);
        QObject::connect(importar, &QPushButton::clicked, [this] { ++imports; });
    }
    QWidget* page(const QString& caption, QWidget* control) {
        auto* content = new QWidget;
        (new QVBoxLayout(content))->addWidget(control);
        tabs->addTab(content, caption);
        return content;
    }
};

class PageAccessKeys : public testing::Test {
protected:
    // The rules every program's application object sets.
    static void SetUpTestSuite() {
        keepCommandKeysOutOfControls();
        putThePageSeenFirstForAccessKeys();
    }
};

TEST_F(PageAccessKeys, TheControlOfThePageSeenTakesItsLetterFirst) {
    struct Case {
        const char* name;
        int page;          // the page shown
        Qt::Key key;       // pressed with Alt, twice
        int shown;         // the page shown after each press
        int imports;       // "&Importar" pressed
        const char* focus; // the control that holds the focus after
    };
    const std::vector<Case> cases{
        {"the list's page: its button", 1, Qt::Key_I, 1, 2, "the tabs"},
        {"a caption of the page: its field", 2, Qt::Key_I, 2, 0, "Ingresos"},
        {"a frame of the page: its chosen option", 3, Qt::Key_I, 3, 0, "Si"},
        {"a page without the letter: the tab", 4, Qt::Key_I, 0, 0, "the tabs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagesWindow w;
        w.dialog.show();
        w.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
        w.tabs->setCurrentIndex(c.page);
        w.tabs->tabBar()->setFocus(Qt::TabFocusReason);
        for (int press = 1; press <= 2; ++press) {
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            // The button shows itself pressed before it clicks.
            const int imports = c.imports ? press : 0;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return w.imports == imports && !w.importar->isDown();
            })) << "press "
                << press;
            EXPECT_EQ(w.tabs->currentIndex(), c.shown) << "press " << press;
        }
        const QString focus = QString::fromLatin1(c.focus);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, focus == u"Ingresos" ? static_cast<QWidget*>(w.ingresos)
                           : focus == u"Si"     ? static_cast<QWidget*>(w.chosen)
                                                : static_cast<QWidget*>(w.tabs->tabBar()));
    }
}

// Two tabs with one letter, and no control of the page with it: each press
// shows the next of them, as the toolkit does.
TEST_F(PageAccessKeys, TwoTabsWithOneLetterTakeItInTurn) {
    PagesWindow w;
    w.dialog.show();
    w.dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dialog));
    w.tabs->setCurrentIndex(4);
    std::vector<int> shown;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QCoreApplication::processEvents();
        shown.push_back(w.tabs->currentIndex());
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 5}));
}

} // namespace page_access_keys
