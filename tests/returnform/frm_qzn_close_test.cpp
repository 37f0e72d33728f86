// The return form's window closed through its close box: the exit runs as
// "&Salir" does (the offer to save, the removal of what the assistants stored
// for a new return never saved), and a command reached at once finishes the
// leave step of the box being left.
#include "detail_dialog_window.h"
#include "displaced_database.h"
#include "filtered_line_edit.h"
#include "form_binder.h"
#include "frm_qzn.h"
#include "register_assistants.h"
#include "return_control_names.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100070970");
const QString kSaveChanges =
    QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?");
const QString kNoTaxpayer = QStringLiteral("Debe seleccionar un Contribuyente.");

// A new return in its window over a database whose user works for one
// taxpayer, with the box assistants registered; an assistant opened runs
// `assistantUser` as its user instead of showing a window.
class ClosingTheForm : public testing::Test {
protected:
    test::TestServices fixture;
    AppServices& services = fixture.services;
    test::UpgradedDatabase database;
    Session session;
    StatusPanels panels;
    std::function<void(details::DetailDialog&)> assistantUser;
    std::unique_ptr<FrmQZN> form;

    void SetUp() override {
        database.db().execute("INSERT INTO CLAVES VALUES ('ana', '1')");
        database.db().execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES "
                              "(6, ?, 'ana', 'EMPRESA UNO')",
                              {kRuc});
        session.connection.gdbBase = db::Database::open(database.path());
        session.connection.gsUsuario = "ana";
        assistants::registerAssistants(services.forms,
                                       details::sessionDetailServices(services, session),
                                       [this](details::DetailDialog& dialog) {
                                           if (assistantUser) {
                                               assistantUser(dialog);
                                           }
                                       });
        form = std::make_unique<FrmQZN>(services, session, panels);
    }

    db::Database& db() { return *session.connection.gdbBase; }

    void openNew() {
        form->model().iAccion = 0;
        ASSERT_TRUE(form->openReturn());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->activated();
        QCoreApplication::processEvents();
    }

    // The taxpayer chosen in the list with the keyboard.
    void chooseTaxpayer() {
        auto* list = form->findChild<QComboBox*>(ctl::CmbRuc);
        ASSERT_TRUE(list);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCoreApplication::processEvents();
        ASSERT_EQ(form->model().sRuc, kRuc);
    }

    FilteredLineEdit* assetsBox(int number) {
        form->model().controls().tabs(ctl::SSTab1).current = 1;
        form->model().controls().tabs(ctl::SSTab3).current = 0;
        form->binder().refresh();
        QCoreApplication::processEvents();
        FilteredLineEdit* edit = form->box(number);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), edit);
        return edit;
    }

    QStringList shownTexts() {
        QStringList texts;
        for (const MessageBox& box : fixture.messages.shown()) {
            texts << box.text;
        }
        fixture.messages.clear();
        return texts;
    }

    int rowsOf(const char* table) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DOC_ID_D = ?")
                        .arg(QString::fromLatin1(table)),
                    {kRuc})
            .toInt();
    }
};

// Changes typed, then the close box: the save question; a save that is
// refused keeps the form open with its changes, No closes it, and a form
// without changes closes at once.
TEST_F(ClosingTheForm, TheCloseBoxOffersToSaveAndARefusedSaveKeepsTheForm) {
    struct Case {
        const char* name;
        const char* typed;
        std::optional<Answer> answer;
        QStringList messages;
        bool closed;
    };
    const std::vector<Case> cases{
        {"nothing typed", "", std::nullopt, {}, true},
        {"Si, the save refused", "1234", Answer::Yes, {kSaveChanges, kNoTaxpayer}, false},
        {"No", "1234", Answer::No, {kSaveChanges}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<FrmQZN>(services, session, panels);
        openNew();
        FilteredLineEdit* box300 = assetsBox(300);
        QTest::keyClicks(box300, c.typed);
        shownTexts();
        if (c.answer) {
            fixture.messages.script({*c.answer});
        }
        form->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(form->isVisible(), !c.closed);
        if (!c.closed) {
            EXPECT_EQ(form->model().boxes().text(300), "1,234");
            EXPECT_TRUE(form->model().AlgunCambio);
        }
    }
}

// A new return whose schedule of box 317 was accepted, then the close box
// answered No: the placeholder header, the box rows and the schedule rows
// the assistant wrote are gone.
TEST_F(ClosingTheForm, ANewReturnLeftByTheCloseBoxKeepsNothingAnAssistantStored) {
    openNew();
    chooseTaxpayer();
    assistantUser = [](details::DetailDialog& schedule) {
        schedule.controls().setFieldText("txtSaldoIni_1", "1500");
        schedule.controls().raise("CmdGrabar", ControlEvent::Click);
    };
    FilteredLineEdit* box317 = assetsBox(317);
    QTest::keyClick(box317, Qt::Key_5);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->model().boxes().text(317), "1,500");
    ASSERT_EQ(db().scalar("SELECT cNumero FROM CAB WHERE DOC_ID_D = ?", {kRuc}).toString(), "0");
    ASSERT_EQ(rowsOf("FMBWMOV_IME"), 9);
    ASSERT_GT(rowsOf("DET"), 0);

    shownTexts();
    fixture.messages.script({Answer::No});
    form->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTexts(), QStringList{kSaveChanges});
    EXPECT_FALSE(form->isVisible());
    for (const char* table : {"CAB", "DET", "ACTA", "FMBWMOV_IME", "FMBWMOVDA_IME"}) {
        EXPECT_EQ(rowsOf(table), 0) << table;
    }
}

// The database file moved away or replaced while a new return with an
// accepted schedule is open, then Salir clicked and the question answered No:
// the removal of the placeholder cannot land and is told. A replaced file
// closes the window; a second click is never needed. A moved file keeps the
// window open with the return: once the file is back, Salir clicked again
// removes what the schedule stored and closes.
class ClosingOnADisplacedDatabase : public ClosingTheForm,
                                    public testing::WithParamInterface<test::Displacement> {};

TEST_P(ClosingOnADisplacedDatabase, SalirTellsItAndClosesUnlessTheFileCanBePutBack) {
    openNew();
    chooseTaxpayer();
    assistantUser = [](details::DetailDialog& schedule) {
        schedule.controls().setFieldText("txtSaldoIni_1", "1500");
        schedule.controls().raise("CmdGrabar", ControlEvent::Click);
    };
    QTest::keyClick(assetsBox(317), Qt::Key_5);
    QCoreApplication::processEvents();
    ASSERT_EQ(rowsOf("FMBWMOV_IME"), 9);
    test::displace(database.path(), GetParam());
    shownTexts();
    fixture.messages.script({Answer::No});

    auto* salir = form->findChild<QPushButton*>(ctl::CmdCancelar);
    ASSERT_TRUE(salir);
    QTest::mouseClick(salir, Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(shownTexts(),
              (QStringList{kSaveChanges, "Error Número : 3024\n" +
                                             test::displacedText(database.path(), GetParam())}));
    EXPECT_EQ(rowsOf("FMBWMOV_IME"), 9); // in the file the form opened, untouched
    if (GetParam() == test::Displacement::Replaced) {
        EXPECT_FALSE(form->isVisible());
        return;
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->model().boxes().text(317), "1,500");

    ASSERT_TRUE(QFile::rename(test::displacedPath(database.path()), database.path()));
    fixture.messages.script({Answer::No});
    QTest::mouseClick(salir, Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(shownTexts(), QStringList{kSaveChanges});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rowsOf("FMBWMOV_IME"), 0);
}

INSTANTIATE_TEST_SUITE_P(Displacements, ClosingOnADisplacedDatabase,
                         testing::Values(test::Displacement::Moved, test::Displacement::Replaced),
                         [](const testing::TestParamInfo<test::Displacement>& info) {
                             return std::string(test::nameOf(info.param));
                         });

// Grabar reached by its accelerator while a box still holds the focus: the
// box's leave step runs first, so the save reads the amount as leaving the box
// makes it (made positive under its picture).
TEST_F(ClosingTheForm, GrabarByItsAcceleratorFinishesTheBoxBeingLeft) {
    openNew();
    FilteredLineEdit* box300 = assetsBox(300);
    QTest::keyClicks(box300, "1234");
    int saves = 0;
    QString seen;
    form->model().controls().setHandler(ctl::CmdGrabar, ControlEvent::Click, [&] {
        ++saves;
        seen = form->model().boxes().text(300);
    });
    QTest::keyClick(box300, Qt::Key_G, Qt::AltModifier);
    QTest::qWait(300); // the button's pressed look before its click
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(seen, "1,234");
    EXPECT_EQ(box300->text(), "1,234");
}

} // namespace
