// A box that only shows what the dialog writes there (the grey description
// beside a list) shows the start of its text, whole where it fits, and the
// whole text as its tooltip: in the windows the return form opens through the
// dispatcher, once the user has chosen an item of the list with the keyboard.
#include "demo_windows.h"
#include "installation.h"
#include "window_shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvr;
using test::settle;

namespace {

// A dialog opened through the dispatcher's key in New mode, the item of the
// list chosen by its code, and the description it then shows in a box the
// user cannot type in.
struct Described {
    const char* key;
    int mode;
    const char* list;
    const char* code;
    const char* box;
    const char* shown; // the box's text without its trailing blanks
};

class ReadOnlyText : public test::DemoWindows {};

TEST_F(ReadOnlyText, ABoxThatOnlyShowsATextShowsItsStart) {
    const std::vector<Described> cases{
        {"frmDetalleSocios", 1, "CmbTipDoc245", "01", "txtDescDoc", "DOC. NACIONAL DE IDENTIDAD"},
        {"frmOperacFinancieras", 1, "cboTipoDoc", "06", "txtDescDoc",
         "REG. UNICO DE CONTRIBUYENTES"},
        {"frmRetDistribucionUtil", 1, "cboDocumento", "01", "txtDescDoc",
         "DOC. NACIONAL DE IDENTIDAD"},
        {"frmDetalleAlquileres", 1, "CmbTipDoc245", "06", "txtDescDoc",
         "REG. UNICO DE CONTRIBUYENTES"},
        {"frmDetalleRegalias", 1, "cboTipoDoc", "06", "txtDescDoc", "REG. UNICO DE CONTRIBUYENTES"},
        {"frmDetalleMermas", 1, "cboTipoDoc", "06", "txtDescDoc", "REG. UNICO DE CONTRIBUYENTES"},
        {"frmDetalleDesmedros", 1, "cboTipoDocumento", "06", "txtDescDoc",
         "REG. UNICO DE CONTRIBUYENTES"},
        {"frasiscasillasefing", 1, "cboDocumento", "01", "txtDescDoc",
         "DOC. NACIONAL DE IDENTIDAD"},
        {"frmFideicomiso", 0, "cboDocumentoFide", "06", "txtDescDocFide",
         "REG. UNICO DE CONTRIBUYENTES"},
    };
    EXPECT_TRUE(visitReturn(host::kDemoRuc, test::kDemoRazon, [&](QWidget&) {
        for (const Described& c : cases) {
            const std::string name = std::string(c.key) + " " + c.box;
            EXPECT_TRUE(visitKeyDialog(
                host::kDemoRuc, QString::fromLatin1(c.key), c.mode,
                [&](QWidget& window) {
                    auto* list = window.findChild<QComboBox*>(QString::fromLatin1(c.list));
                    auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(c.box));
                    ASSERT_TRUE(list && box) << name;
                    list->setFocus();
                    const QString code = QString::fromLatin1(c.code);
                    for (int i = 0; i < 30 && !list->currentText().startsWith(code); ++i) {
                        QTest::keyClick(list, Qt::Key_Down);
                        settle();
                    }
                    test::shootWindow(window,
                                      QStringLiteral("read-only-") + QString::fromLatin1(c.key));
                    EXPECT_EQ(box->text().trimmed(), QString::fromUtf8(c.shown)) << name;
                    EXPECT_EQ(box->cursorPosition(), 0) << name;
                    EXPECT_EQ(box->toolTip(), box->text()) << name;
                }))
                << name;
        }
    }));
}

} // namespace
