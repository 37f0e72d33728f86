// The reorganisation date of the return form (box 239) as a person types it:
// real keys into the masked field of the window, the Validate command and
// the save, then the box row stored.
#include "cp1252.h"
#include "form_binder.h"
#include "frm_qzn.h"
#include "frm_qzn_validation.h"
#include "masked_line_edit.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "test_services.h"

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

const QString kDateWrong = QStringLiteral("Identificación - Reorganización de Sociedades / ITAN : "
                                          "Registre la fecha de reorganización correctamente.");
constexpr int kReorganisationPage = 4;

// A stored return of the taxpayer with the identification answered (nothing
// rectified, no ITF balance, reorganised on 30/11/2006), in the window shown
// on the reorganisation page.
class DateWindow {
public:
    DateWindow() {
        for (const auto& [casilla, valor] : {std::pair{"871", "0"},
                                             {"878", "0"},
                                             {"805", "0"},
                                             {"217", "0"},
                                             {"807", "1"},
                                             {"823", "1"},
                                             {"239", "20061130"}}) {
            insertBox(world.db(), casilla, valor);
        }
        insertHeader(world.db(), kRuc, "000000", 9);
        world.db().execute(
            "INSERT OR REPLACE INTO ERROR VALUES ('0151', 'La declaración fue grabada.')");
        session.connection.gdbBase = db::Database::open(world.db().path());
        session.config.gsSysPath = systemFolder.path() + u'/';
        session.config.gsDirTmp = session.config.gsSysPath;
        form = std::make_unique<FrmQZN>(app.services, session, panels);
        FrmQZNModel& model = form->model();
        model.iAccion = 1;
        model.sRuc = kRuc;
        model.sRazon = QStringLiteral("EMPRESA UNO");
        model.showInconsistencyList = [](FrmQZNModel&) {}; // read from its file instead
    }

    void show() {
        ASSERT_TRUE(form->openReturn());
        form->resize(1024, 768);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->activated();
        QTabBar* pages = form->findChild<QTabWidget*>(ctl::SSTab2)->tabBar();
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(kReorganisationPage).center());
        QCoreApplication::processEvents();
    }

    MaskedLineEdit* date() const {
        return form->findChild<MaskedLineEdit*>(ctl::mkeFechaReorganiza);
    }

    void click(const QString& name) {
        auto* widget = form->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        QTest::mouseClick(widget, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // A click at the right end of the date field, past every prompt.
    void clickIntoDate() {
        QTest::mouseClick(date(), Qt::LeftButton, {}, QPoint(date()->width() - 4, 4));
        QCoreApplication::processEvents();
    }

    // The lines the Validate command wrote into the inconsistency file.
    QStringList validate() {
        click(ctl::CmdValidar);
        QFile file(FrmQZNValidation::messagesFile(session.config.gsSysPath));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return cp1252::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QString storedBox(const char* casilla) {
        const QStringList found =
            world.rows("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = ?",
                       {kRuc, QString::fromLatin1(casilla)});
        return found.isEmpty() ? QStringLiteral("<none>") : found.join(u',');
    }

    ReturnWorld world;
    TestServices app;
    QTemporaryDir systemFolder;
    Session session;
    StatusPanels panels;
    std::unique_ptr<FrmQZN> form;
};

TEST(ReorganisationDate, TypedDigitsShowTheSlashesAndAreStoredYearFirst) {
    struct Case {
        const char* how;
        bool noThenSi;    // answered No, then Si, before typing
        const char* keys; // typed into the emptied field
        const char* shown;
        bool refused; // the Validate command writes the date's line
        const char* stored;
    };
    const std::vector<Case> cases{
        {"stored date emptied and typed anew", false, "01072006", "01/07/2006", false, "20060701"},
        {"stored date emptied and left empty", false, "", "__/__/____", true, "<none>"},
        {"letters typed among the digits", false, "1a5b03c2006x", "15/03/2006", false, "20060315"},
        {"No then Si, then a date", true, "01072006", "01/07/2006", false, "20060701"},
        {"No then Si, then an impossible date", true, "31022006", "31/02/2006", true, "20060231"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        DateWindow w;
        w.show();
        MaskedLineEdit* date = w.date();
        ASSERT_NE(date, nullptr);
        ASSERT_EQ(date->displayText(), "30/11/2006");
        if (c.noThenSi) {
            w.click(ctl::indexed(ctl::OptReorganizacion, 0));
            EXPECT_EQ(date->displayText(), "__/__/____");
            EXPECT_FALSE(date->isEnabled());
            w.click(ctl::indexed(ctl::OptReorganizacion, 1));
            ASSERT_TRUE(date->isEnabled());
            w.clickIntoDate();
        } else {
            w.clickIntoDate();
            QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(date, Qt::Key_Backspace);
        }
        QTest::keyClicks(date, c.keys);
        EXPECT_EQ(date->displayText(), QString(c.shown));
        EXPECT_EQ(w.form->model().controls().field(ctl::mkeFechaReorganiza).text, QString(c.shown));

        const QStringList lines = w.validate();
        EXPECT_EQ(lines.contains(kDateWrong), c.refused) << lines.join(u'\n').toStdString();
        EXPECT_EQ(w.storedBox("239"), "20061130") << "the Validate command stores nothing";

        w.click(ctl::CmdGrabar);
        EXPECT_EQ(w.storedBox("239"), QString(c.stored));
    }
}

// Ctrl+A selects the whole date, as in any field, and the digits typed next
// replace it from the first place on.
TEST(ReorganisationDate, CtrlASelectsTheDateAndTypingReplacesIt) {
    DateWindow w;
    w.show();
    MaskedLineEdit* date = w.date();
    ASSERT_NE(date, nullptr);
    w.clickIntoDate();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(date->selectedText(), "30/11/2006");
    QTest::keyClicks(date, "01072006");
    EXPECT_EQ(date->displayText(), "01/07/2006");
    EXPECT_EQ(w.form->model().controls().field(ctl::mkeFechaReorganiza).text, "01/07/2006");
}

} // namespace
} // namespace kvr::test
