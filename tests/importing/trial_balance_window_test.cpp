// The trial-balance import opened from a new return's form, both in their
// real windows: the taxpayer the return adopted is the one the status bar
// keeps, whatever the user clicks, and the one whose file the import reads
// and whose name its error report carries.
#include "detail_dialog_window.h"
#include "form_binder.h"
#include "frm_qzn.h"
#include "openers.h"
#include "query_rows.h"
#include "register_imports.h"
#include "return_control_names.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

constexpr auto kRuc = "20100070970";
constexpr auto kRazon = "EMPRESA UNO S.A.";
constexpr auto kFile = "0QZN201000709702006.TXT";
constexpr auto kErrorFile = "0QZN201000709702006.Err";

class TrialBalanceWindow : public testing::Test {
protected:
    TestServices fixture;
    AppServices& services = fixture.services;
    UpgradedDatabase database;
    Session session;
    StatusPanels panels;
    QTemporaryDir importFolder;
    QTemporaryDir reportFolder;

    void SetUp() override {
        database.db().execute("INSERT INTO CLAVES VALUES ('ana', '1')");
        database.db().execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) "
                              "VALUES (6, ?, 'ana', ?)",
                              {kRuc, kRazon});
        session.connection.gdbBase = db::Database::open(database.path());
        session.connection.gsUsuario = QStringLiteral("ana");
        session.config.gsDirRpt = reportFolder.path();
        registerReturnForm(services, session, panels);
        importing::registerImports(
            services.forms, details::sessionDetailServices(services, session),
            details::windowPresenter(services, session),
            importing::ImportEnvironment{[this] { return session.config.gsDirRpt; },
                                         [] { return QStringLiteral("ana"); },
                                         [](const QString&) {}, [] { return QString(); }});
    }

    template <typename T = QWidget> static T* child(QWidget& window, const QString& name) {
        T* found = window.findChild<T*>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void click(QWidget* widget) {
        ASSERT_TRUE(widget && widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static QLabel* labelReading(QWidget& window, const QString& text) {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text() == text && label->isVisible()) {
                return label;
            }
        }
        ADD_FAILURE() << "no label " << text.toStdString();
        return nullptr;
    }

    // The taxpayer's trial-balance file in the import folder.
    void writeImportFile(const QByteArray& lines) {
        QFile file(QDir(importFolder.path()).filePath(kFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    // The status bar's taxpayer panels.
    QStringList taxpayerPanels() const { return {panels.PanelRuc, panels.PanelRazon}; }

    // In the import's window: the import folder typed, the file the list
    // shows, Aceptar, then Salir.
    QStringList runImportWindow() {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        EXPECT_TRUE(window && window->windowTitle() == u"Importar");
        if (!window) {
            return {};
        }
        auto* folder = child<QLineEdit>(*window, "DirDirectorio");
        folder->setFocus();
        folder->selectAll();
        QTest::keyClicks(folder, importFolder.path());
        auto* files = child<QComboBox>(*window, "flFiles");
        QStringList listed;
        for (int i = 0; i < files->count(); ++i) {
            listed << files->itemText(i);
        }
        click(child<QPushButton>(*window, "cmdTransferir"));
        click(child<QPushButton>(*window, "cmCancelar"));
        return listed;
    }
};

// A new return: the taxpayer chosen from the list, then a click on a label of
// the form. The status bar keeps the taxpayer; the import lists and reads
// that taxpayer's file and names it in its error report.
TEST_F(TrialBalanceWindow, ALabelClickKeepsTheTaxpayerWhoseFileTheImportReads) {
    writeImportFile("101|100|0|50|30|0|0|\r\n999|1||||||\r\n");

    bool seen = false;
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FrmQZN*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QCoreApplication::processEvents(); // the activation
        EXPECT_EQ(taxpayerPanels(), QStringList({"", ""}));

        auto* taxpayers = child<QComboBox>(*form, ctl::CmbRuc);
        taxpayers->setFocus();
        QTest::keyClick(taxpayers, Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_EQ(taxpayerPanels(), QStringList({kRuc, kRazon}));

        click(labelReading(*form, QStringLiteral("Razón Social :")));
        click(labelReading(*form, QStringLiteral("RUC :")));
        EXPECT_EQ(taxpayerPanels(), QStringList({kRuc, kRazon}));

        // "Si" to the economic activity opens the trial balance's page.
        click(child<QRadioButton>(*form, ctl::indexed(ctl::OptActEco, 1)));
        form->model().controls().tabs(ctl::SSTab1).current = 1;
        form->model().controls().tabs(ctl::SSTab3).current = 3;
        form->binder().refresh();
        QCoreApplication::processEvents();
        QTimer::singleShot(0, [&] { listed = runImportWindow(); });
        click(child<QPushButton>(*form, ctl::CmdImportar));
        EXPECT_EQ(taxpayerPanels(), QStringList({kRuc, kRazon}));

        fixture.messages.script({Answer::No}); // leave without saving
        click(child<QPushButton>(*form, ctl::CmdCancelar));
        seen = true;
    });
    pAbreDeclaracion(services, 0, {});
    ASSERT_TRUE(seen);

    EXPECT_EQ(listed, QStringList{kFile});
    QStringList shown;
    for (const MessageBox& box : fixture.messages.shown()) {
        shown << box.text;
    }
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.front(), QStringLiteral("El archivo %1/%2 tiene errores. Verifique los errores "
                                            "en: %3/%4")
                                 .arg(importFolder.path(), kFile, reportFolder.path(), kErrorFile));
    QFile report(QDir(reportFolder.path()).filePath(kErrorFile));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = report.readAll().split('\n');
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[4], "CONTRIBUYENTE:  20100070970 - EMPRESA UNO S.A.\r");
    EXPECT_EQ(lines[8], "999      El codigo de cuenta no es v\xe1lido\r");
}

// The boxes of the result of the year that a save stored, as "box=value".
QStringList storedResultOfTheYear(db::Database& db) {
    return queryRows(db,
                     "SELECT Casilla || '=' || i_valor FROM DET WHERE DOC_ID_D = ? AND Casilla "
                     "IN ('240', '241', '242', '243') ORDER BY Casilla",
                     {QString::fromLatin1(kRuc)});
}

// A trial balance imported into a new return, then the trial-balance question
// answered "No": no trial-balance row is kept, and the first save stores boxes
// 240 to 243 as the return reads them when opened again, so a save after
// reopening stores the same.
TEST_F(TrialBalanceWindow, AnsweredNoTheResultOfTheYearFollowsTheRowsKept) {
    writeImportFile("101|100|0|50|30|0|0|\r\n102|0|0|10|50|100|20|\r\n604|||800|300|50|600|\r\n");

    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FrmQZN*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QCoreApplication::processEvents(); // the activation
        auto* taxpayers = child<QComboBox>(*form, ctl::CmbRuc);
        taxpayers->setFocus();
        QTest::keyClick(taxpayers, Qt::Key_Down);
        QCoreApplication::processEvents();
        click(child<QRadioButton>(*form, ctl::indexed(ctl::OptRectifica, 0)));
        click(child<QRadioButton>(*form, ctl::indexed(ctl::OptITF, 0)));
        click(child<QRadioButton>(*form, ctl::indexed(ctl::OptActEco, 1)));
        FrmQZNModel& model = form->model();
        model.controls().tabs(ctl::SSTab1).current = 1;
        model.controls().tabs(ctl::SSTab3).current = 3;
        form->binder().refresh();
        QCoreApplication::processEvents();
        QTimer::singleShot(0, [&] { runImportWindow(); });
        click(child<QPushButton>(*form, ctl::CmdImportar));
        // The imported accounts give a result of the year.
        EXPECT_EQ(model.boxes().text(241), "160");
        EXPECT_EQ(model.boxes().text(242), "50");

        model.controls().tabs(ctl::SSTab1).current = 0;
        form->binder().refresh();
        QCoreApplication::processEvents();
        click(child<QRadioButton>(*form, ctl::indexed(ctl::OptActEco, 0)));
        click(child<QPushButton>(*form, ctl::CmdGrabar));
        seen = true;
        model.AlgunCambio = false; // leave without the save question
        form->close();
    });
    pAbreDeclaracion(services, 0, {});
    ASSERT_TRUE(seen);

    db::Database& db = *session.connection.gdbBase;
    EXPECT_EQ(db.scalar("SELECT count(*) FROM FMBWBALANCE").toInt(), 0);
    const QStringList first = storedResultOfTheYear(db);
    EXPECT_EQ(first, (QStringList{"240=0", "241=0", "242=0", "243=0"}));

    seen = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FrmQZN*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QCoreApplication::processEvents();
        click(child<QPushButton>(*form, ctl::CmdGrabar));
        seen = true;
        form->model().AlgunCambio = false;
        form->close();
    });
    pAbreDeclaracion(services, 1, {kRuc, kRazon, false});
    ASSERT_TRUE(seen);
    EXPECT_EQ(storedResultOfTheYear(db), first);
}

} // namespace
} // namespace kvr::test
