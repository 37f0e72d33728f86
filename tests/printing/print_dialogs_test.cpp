#include "cases_not_tried.h"
#include "displaced_database.h"
#include "error_number.h"
#include "file_faults.h"
#include "filtered_line_edit.h"
#include "five_pages.h"
#include "frm_consist.h"
#include "frm_cont_abrir_env_model.h"
#include "frm_impx_pag.h"
#include "frm_impx_pag_model.h"
#include "frm_preview.h"
#include "frm_tip_prn_r.h"
#include "frm_tip_prn_r_model.h"
#include "grid_headings.h"
#include "openers.h"
#include "pdf_pages.h"
#include "print_entry.h"
#include "print_session.h"
#include "printing_forms.h"
#include "qt_app.h"
#include "recording_form.h"
#include "registration_moments.h"
#include "temp_database.h"
#include "test_services.h"
#include "text_file.h"
#include "vb_number.h"
#include "window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace kvr;

namespace {

using test::pdfPages;

// The print dialogs over a print session.
class PrintDialogs : public test::PrintSession {
protected:
    PrintDialogs() : PrintSession("salida.pdf") {}
    StatusPanels panels;

    // One working return of the user "ana", whom every return is shown to.
    // One return of ana's one taxpayer, which the chooser lists.
    void storeOneReturn() {
        db::Database& db = *session.connection.gdbBase;
        db.execute("INSERT INTO CLAVES VALUES ('ana', '0')");
        db.execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES "
                   "(6, '20100070970', 'ana', 'UNO S.A.')");
        db.execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) VALUES "
                   "(6, '20100070970', '2006', '0QZN')");
    }

    // A print-out of one page with one text.
    static ReturnPrintOut onePagePrintOut() {
        return [](SpoolWriter& writer, Session&) {
            writer.pEscribeTexto(300, 350, "DECLARACION", -1, 10, 0);
            return 1;
        };
    }

    void writeFivePages(const QString& name) {
        writeTextLines(session.config.gsDirRpt + "/" + name, test::fivePageReport(1440, 1440));
    }
};

TEST_F(PrintDialogs, TheViewerDrawsEachPageAndPrintsTheRange) {
    writeFivePages("00000001.PRN");
    frmPreview viewer(services, session);
    viewer.setMember("sRut", "00000001.PRN");
    viewer.pDesencripta("00000001.PRN", "PresPrevia");
    EXPECT_EQ(viewer.iNumHojas(), 5);
    viewer.pMostrar(0);
    viewer.pMostrar(-1);
    viewer.pMostrar(-1);
    EXPECT_EQ(viewer.iNroHoja(), 2);
    viewer.pMostrar(-2);
    EXPECT_EQ(viewer.iNroHoja(), 1);

    // The rectangle from (720, 720) twips: at 96 dpi its left side is column 48.
    const QImage page = viewer.renderBox(0);
    EXPECT_EQ(page.pixelColor(48, 100), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(10, 10), QColor(192, 255, 255)); // the colour tag of page 1
    EXPECT_NE(viewer.renderBox(1), viewer.renderBox(2));       // each page its own text

    viewer.pDesencripta("00000001.PRN", "xx");
    EXPECT_EQ(pdfPages(pdf), 5);
    session.print = {};
    session.print.gbRangoPaginas = true;
    session.print.giPaginaDesde = 2;
    session.print.giPaginaHasta = 3;
    viewer.pDesencripta("00000001.PRN", "xx");
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(messages.shown().empty());

    viewer.pDesencripta("00000009.PRN", "PresPrevia");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"Archivo Físico del Reporte no Existe.", "Error al Imprimir", Buttons::Ok,
                          Icon::Critical, 0}));
}

// The viewer's Imprimir says it printed only when it did: a PDF that cannot
// be written (its folder is missing) shows the failure alone, with its cause.
TEST_F(PrintDialogs, TheViewersPrintReportsOnlyWhatHappened) {
    writeFivePages("00000001.PRN");
    frmPreview viewer(services, session);
    viewer.setMember("sRut", "00000001.PRN");
    qputenv("KVR_PRINT_PDF", (fixture.folder() + "sin_carpeta/salida.pdf").toUtf8());
    viewer.imprimir();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0], (MessageBox{"Error Técnico : ( 76) No se encontró la carpeta " +
                                                   fixture.folder() + "sin_carpeta.",
                                               "Impresión", Buttons::Ok, Icon::Critical, 0}));

    qputenv("KVR_PRINT_PDF", pdf.toUtf8());
    viewer.imprimir();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1],
              (MessageBox{"Reporte se imprimió satisfactoriamente.", "Presentación Preliminar",
                          Buttons::Ok, Icon::Information, 0}));
    EXPECT_EQ(pdfPages(pdf), 5);
}

// Every file a print writes, the PDF of the viewer and of the inconsistency
// list and the return's print-out, meets a disk that refuses it where an
// earlier file of its name stands (its folder closed to this user, another
// user's file of that name, a full disk): the print is never told as done;
// it says why, with the file's cause, registers no number and leaves the
// earlier file whole, with no cut or temporary file beside it, never
// removing a file it did not write.
TEST_F(PrintDialogs, AFileTheDiskRefusesIsToldWithItsCauseAndTheEarlierFileStays) {
    kvr::test::CasesNotTried notTried;
    db::Database& db = *session.connection.gdbBase;
    storeOneReturn();
    // A shared installation: its folder and database open to every user.
    ASSERT_TRUE(QFile::setPermissions(fixture.folder(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(fixture.path(), QFile::Permissions(0x6666)));
    services.returnPrintOut = onePagePrintOut();
    writeFivePages("00000009.PRN");
    session.exchange.gsArchivo = fixture.folder() + "Mens.txt";
    writeTextLines(session.exchange.gsArchivo, {"Casilla 100 vacía", "RUC inválido"});
    const QString pdfFile = fixture.folder() + "pdf/salida.pdf";
    ASSERT_TRUE(QDir().mkpath(fixture.folder() + "pdf"));
    qputenv("KVR_PRINT_PDF", pdfFile.toUtf8());
    FrmTipPrnRModel chooser(services, session, panels, false);
    chooser.load();
    ASSERT_EQ(chooser.list().rowCount(), 1);
    const struct {
        const char* name;
        QString target;
        std::function<void()> print;
    } sites[] = {
        {"the viewer's Imprimir", pdfFile,
         [&] {
             frmPreview viewer(services, session);
             viewer.setMember("sRut", "00000009.PRN");
             viewer.imprimir();
         }},
        {"the inconsistency list's Imprimir", pdfFile,
         [&] {
             FrmConsist list(services, session);
             list.imprimir();
         }},
        {"the return's print-out", session.config.gsDirRpt + "/00000001.PRN",
         [&] { EXPECT_EQ(chooser.prepare(0, false), ""); }},
    };
    for (const auto& site : sites) {
        for (const test::FileFault::Kind kind : test::FileFault::kinds()) {
            SCOPED_TRACE(std::string(site.name) + ", " + test::FileFault::name(kind));
            messages.clear();
            const test::FileFault fault(kind, site.target);
            if (!fault.made()) {
                notTried.note(kvr::test::FileFault::name(kind),
                              "this user may not mount a file system");
                continue;
            }
            site.print();
            const MessageBox told{"Error Técnico : (" + vb::Str(fault.number()) + ") " +
                                      fault.text(),
                                  "Impresión", Buttons::Ok, Icon::Critical, 0};
            EXPECT_EQ(messages.shown(), std::vector<MessageBox>{told})
                << (messages.shown().empty() ? "" : messages.shown()[0].text.toStdString());
            EXPECT_TRUE(fault.intact()) << fault.entries().join(", ").toStdString();
            EXPECT_EQ(db.scalar("SELECT count(*) FROM SPOOL").toInt(), 0);
        }
    }
    notTried.skipIfAny();
}

TEST(PageRange, ChecksOfTheRangeDialog) {
    struct Case {
        const char* desde;
        const char* hasta;
        const char* message;
        int from;
        int to;
    };
    const std::vector<Case> cases{
        {"1", "", "Ingrese página de Fin.", 0, 0},
        {"", "2", "Ingrese página de inicio.", 0, 0},
        {"0", "2", "Página inicial debe ser a partir de 1.", 0, 0},
        {"9", "9", "Página inicial no debe ser mayor a total de páginas del reporte.", 0, 0},
        {"3", "2", "Página final no debe ser menor a la página inicial.", 0, 0},
        {"3", "3", "", 3, 3},
        {"1.6", "4", "", 2, 4},
        {"2", "99", "", 2, 99}};
    for (const Case& c : cases) {
        const PageRangeCheck check = checkPageRange(c.desde, c.hasta, "5");
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.desde << "-" << c.hasta;
        EXPECT_EQ(check.from, c.from);
        EXPECT_EQ(check.to, c.to);
    }
    EXPECT_EQ(pageFieldKey('7'), '7');
    EXPECT_EQ(pageFieldKey('.'), '.');
    EXPECT_EQ(pageFieldKey(8), 8);
    EXPECT_EQ(pageFieldKey('a'), 0);
    EXPECT_EQ(pageFieldKey(13), 0);
}

// The range holds while the viewer it opens is shown, and ends with it: the
// next viewer, an import's error report say, shows every page.
TEST_F(PrintDialogs, TheRangeDialogOpensTheViewerOnItsRange) {
    FormRegistry& registry = services.forms;
    test::FormLog log;
    std::vector<PrintJob> seen;
    addRecordingForm(registry, log, "frmPreview", {},
                     [this, &seen](DetailForm&) { seen.push_back(session.print); });
    frmImpxPag dialog(services, session);
    dialog.setReport(5, "00000003.PRN");
    EXPECT_EQ(dialog.windowTitle(), "Impresión de 5 páginas");
    EXPECT_EQ(dialog.desde()->text(), "1");
    dialog.preliminar();
    EXPECT_EQ(messages.shown().size(), 1u); // no last page yet
    EXPECT_EQ(log.shown, 0);
    dialog.hasta()->setText("4");
    dialog.desde()->setText("2");
    dialog.preliminar();
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.members.front(), (std::pair<QString, QVariant>{"sRut", "00000003.PRN"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].gbRangoPaginas);
    EXPECT_EQ(seen[0].giPaginaDesde, 2);
    EXPECT_EQ(seen[0].giPaginaHasta, 4);
    EXPECT_FALSE(session.print.gbRangoPaginas);

    pVerReporte(services, "00000004.PRN", "Vprevia");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].gbRangoPaginas);
}

// The dialog opens with the cursor in the first page, not in the page
// count; the range is typed with the keys, Enter moving on.
TEST_F(PrintDialogs, TheRangeDialogOpensInTheFirstPageAndTakesTheRangeFromTheKeys) {
    test::FormLog log;
    std::vector<PrintJob> seen;
    addRecordingForm(services.forms, log, "frmPreview", {},
                     [this, &seen](DetailForm&) { seen.push_back(session.print); });
    frmImpxPag dialog(services, session);
    dialog.setReport(5, "00000003.PRN");
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.desde());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), "2x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.desde()->text(), "2") << "a letter is discarded";
    EXPECT_EQ(QApplication::focusWidget(), dialog.hasta());
    QTest::keyClicks(QApplication::focusWidget(), "4");
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdAccion_0"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].giPaginaDesde, 2);
    EXPECT_EQ(seen[0].giPaginaHasta, 4);
}

TEST_F(PrintDialogs, TheChooserListsRegistersWritesAndPrints) {
    db::Database& db = *session.connection.gdbBase;
    db.execute("INSERT INTO CLAVES VALUES ('ana', '1')");
    db.execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES "
               "(6, '20100070970', 'ana', 'UNO S.A.'), (6, '20000000001', 'luis', 'DOS S.A.')");
    for (const char* ruc : {"20100070970", "20000000001"}) {
        db.execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) VALUES (6, ?, "
                   "'2006', '0QZN')",
                   {ruc});
    }
    db.execute("INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, FEC_ENV, "
               "CONTROL, NORDEN) "
               "VALUES (6, '20100070970', '2006', '0QZN', '001', '2007-01-10 09:00:00', '111', 5), "
               "(6, '20100070970', '2006', '0QZN', '002', '2007-02-11 09:00:00', '222', NULL)");
    FormRegistry& registry = services.forms;
    test::FormLog log;
    addRecordingForm(registry, log, "frmPreview");
    services.returnPrintOut = [](SpoolWriter& writer, Session&) {
        writer.pEscribeTexto(300, 350, "DECLARACION", -1, 10, 0);
        writer.pEscribeTexto(0, 0, "pNuevaHoja", 0, 0, 0);
        writer.pEscribeTexto(300, 350, "SEGUNDA", 0, 8, 1);
        return 2;
    };

    FrmTipPrnRModel working(services, session, panels, false);
    EXPECT_EQ(working.caption(), "Imprimir Declaraciones");
    working.load();
    ASSERT_EQ(working.list().rowCount(), 1); // only ana's taxpayer
    working.rowChanged(0);
    EXPECT_EQ(panels.PanelRuc, "20100070970");
    EXPECT_EQ(panels.PanelRazon, "UNO S.A.");

    const QString file = working.prepare(0, true);
    EXPECT_EQ(file, "00000001.PRN");
    EXPECT_EQ(session.print.gsCodReporte, "RPJ025");
    EXPECT_EQ(session.print.giPaginas, 2);
    EXPECT_EQ(db.scalar("SELECT CodRep FROM SPOOL").toString(), "RPJ025");
    const QStringList lines = readTextLines(session.config.gsDirRpt + "/" + file).value();
    EXPECT_EQ(lines.first(), "<!font!>Courier New<!/font!>");
    EXPECT_EQ(lines.at(1), "pPos|300|350|DECLARACION|True|10|0|");
    EXPECT_EQ(lines.mid(lines.size() - 2),
              QStringList({"<!nHojas!>2<!/nHojas!>", "<!Color!>&H00FFFFC0&<!/Color!>"}));

    session.print.gbRangoPaginas = true;
    working.imprimir(0, false);
    EXPECT_FALSE(session.print.gbRangoPaginas); // a print covers every page
    EXPECT_EQ(session.print.gsArchivo, "00000002.PRN");
    EXPECT_EQ(session.print.gsCodReporte, "RPJ023");
    ASSERT_EQ(log.invoked.size(), 1u);
    EXPECT_EQ(log.invoked[0].second, QVariantList({"00000002.PRN", "xx"}));
    working.salir();
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_EQ(panels.PanelPeriodo, "2006");

    FrmTipPrnRModel sent(services, session, panels, true);
    EXPECT_EQ(sent.caption(), "Imprimir Declaraciones Enviadas");
    sent.load();
    ASSERT_EQ(sent.list().rowCount(), 2);
    EXPECT_EQ(sent.list().value(0, "CORREL"), QVariant("002")); // newest first
    EXPECT_EQ(sent.list().displayText(0, 5), "11/02/2007");
    sent.prepare(1, false);
    EXPECT_EQ(session.print.gsCorrel, "001");
    EXPECT_EQ(session.print.gsNumControl, "111");

    db.execute("UPDATE CLAVES SET Tipo = '0'");
    working.load();
    EXPECT_EQ(working.list().rowCount(), 2); // a type "0" user sees every taxpayer
}

// A print that writes no file registers no number: the SPOOL row and the file
// land together or not at all, whether the print-out is missing or fails on
// the way, from Preliminar or from Imprimir.
TEST_F(PrintDialogs, APrintThatWritesNothingRegistersNoNumber) {
    db::Database& db = *session.connection.gdbBase;
    storeOneReturn();
    db.execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES "
               "('RPJ023', '000001', '00000001.PRN')");
    test::FormLog log;
    addRecordingForm(services.forms, log, "frmPreview");
    FrmTipPrnRModel chooser(services, session, panels, false);
    chooser.load();
    ASSERT_EQ(chooser.list().rowCount(), 1);

    struct Case {
        const char* name;
        ReturnPrintOut printOut;
        QString message;
    };
    const std::vector<Case> cases{
        {"no print-out installed", {}, "No Existe Información a Imprimir.Verifique."},
        {"nothing to print, found half-way",
         [](SpoolWriter& writer, Session&) -> int {
             writer.pEscribeTexto(300, 350, "DECLARACION", -1, 10, 0);
             throw Error(380);
         },
         "No Existe Información a Imprimir.Verifique."},
        {"a technical failure after a page",
         [](SpoolWriter& writer, Session&) -> int {
             writer.pEscribeTexto(300, 350, "DECLARACION", -1, 10, 0);
             writer.pEscribeTexto(0, 0, "pNuevaHoja", 0, 0, 0);
             throw Error(53);
         },
         "Error Técnico : ( 53) No se encontró el archivo"}};
    const QDir rpt(session.config.gsDirRpt);
    for (const Case& c : cases) {
        services.returnPrintOut = c.printOut;
        for (const bool preliminar : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (preliminar ? ", Preliminar" : ", Imprimir"));
            messages.clear();
            if (preliminar) {
                EXPECT_EQ(chooser.prepare(0, false), "");
            } else {
                chooser.imprimir(0, true);
            }
            EXPECT_EQ(db.scalar("SELECT count(*) FROM SPOOL").toInt(), 1);
            EXPECT_EQ(rpt.entryList(QDir::Files), QStringList());
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0],
                      (MessageBox{c.message, "Impresión", Buttons::Ok, Icon::Critical, 0}));
        }
    }
    EXPECT_EQ(log.invoked.size(), 0u); // nothing went to the printer

    services.returnPrintOut = onePagePrintOut();
    EXPECT_EQ(chooser.prepare(0, false), "00000002.PRN"); // no number was used up
    EXPECT_EQ(db.scalar("SELECT Secuencia FROM SPOOL WHERE Archivo = '00000002.PRN'").toString(),
              "000002");
    EXPECT_EQ(rpt.entryList(QDir::Files), QStringList{"00000002.PRN"});
}

// The database file moved away or replaced while the print registers its
// number, or while that commit writes the file: nothing is printed or told
// as printed, and nothing of the registration is at the path. Put back, the
// file holds the SPOOL row with its print-out when the commit had landed,
// else neither.
class PrintDuringDisplacement : public PrintDialogs,
                                public testing::WithParamInterface<test::DuringCommand> {};

TEST_P(PrintDuringDisplacement, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    db::Database& db = *session.connection.gdbBase;
    storeOneReturn();
    test::FormLog log;
    addRecordingForm(services.forms, log, "frmPreview");
    services.returnPrintOut = onePagePrintOut();
    FrmTipPrnRModel chooser(services, session, panels, false);
    chooser.load();
    ASSERT_EQ(chooser.list().rowCount(), 1);
    messages.clear();
    const QString path = db.path();
    const test::DisplacedDuringCommand displaced(path, how, moment);

    chooser.imprimir(0, false);

    ASSERT_TRUE(displaced.displaced());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error Número : 3024\n" + test::toldText(path, how, moment));
    EXPECT_EQ(messages.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_EQ(log.invoked.size(), 0u); // nothing went to the printer
    displaced.putBack();
    EXPECT_EQ(test::registeredIn(path, session.config.gsDirRpt),
              test::promisedAfterPuttingBack(moment, "00000001.PRN"));
}

INSTANTIATE_TEST_SUITE_P(Displacements, PrintDuringDisplacement, test::duringCommand(),
                         test::nameOfCase);

// Preliminar and Imprimir of the print chooser, stopped or failing around the
// commit of the print-out's registration: the user finds the print-out and
// its SPOOL row both or neither (the print-out alone after a kill before the
// commit landed), and is told what failed; a print that fails once both
// stand keeps both.
class ChooserRegistration : public PrintDialogs,
                            public testing::WithParamInterface<test::RegistrationMoment> {
protected:
    void runAt(bool imprimir) {
        const test::RegistrationMoment moment = GetParam();
        storeOneReturn();
        const QString report = "00000001.PRN";
        const QString rpt = session.config.gsDirRpt;
        test::AtRegistrationMoment at(moment, session.db().path(), rpt, report, pdf);
        AppServices watched(at.watching(messages), services.clock, services.busy);
        registerPreview(watched, session); // Imprimir prints through the real viewer
        watched.returnPrintOut = onePagePrintOut();
        FrmTipPrnRModel chooser(watched, session, panels, false);
        chooser.load();
        ASSERT_EQ(chooser.list().rowCount(), 1);

        if (imprimir) {
            chooser.imprimir(0, false);
        } else {
            EXPECT_EQ(chooser.prepare(0, false) == report, !registrationFailed(moment));
        }

        ASSERT_TRUE(at.came());
        EXPECT_EQ(at.left(), test::promisedAfter(moment, report));
        EXPECT_TRUE(at.toldOnceSettled());
        using enum test::RegistrationMoment;
        const std::map<test::RegistrationMoment, MessageBox> told{
            {ReportRefused, printBox("Error Técnico : ( 75) No se pudo escribir el archivo " + rpt +
                                     "/00000001.PRN.")},
            {CommitRefused, MessageBox{"Error Número : 3260\nNo se pudo actualizar: la base de "
                                       "datos está bloqueada por otro programa.",
                                       "Imprimir Declaraciones", Buttons::Ok, Icon::Critical, 0}},
            {PrintFailsAfterCommit,
             printBox("Error Técnico : ( 75) No se pudo escribir el archivo " + pdf + ".")},
        };
        const auto box = told.find(moment);
        EXPECT_EQ(messages.shown(), box == told.end() ? std::vector<MessageBox>{}
                                                      : std::vector<MessageBox>{box->second});
    }

    static bool registrationFailed(test::RegistrationMoment moment) {
        return moment == test::RegistrationMoment::ReportRefused ||
               moment == test::RegistrationMoment::CommitRefused;
    }
    static MessageBox printBox(const QString& text) {
        return MessageBox{text, "Impresión", Buttons::Ok, Icon::Critical, 0};
    }
};

class PreliminarRegistration : public ChooserRegistration {};
class ImprimirRegistration : public ChooserRegistration {};

TEST_P(PreliminarRegistration, LeavesThePrintOutWithItsRow) {
    runAt(false);
}

TEST_P(ImprimirRegistration, LeavesThePrintOutWithItsRow) {
    runAt(true);
}

INSTANTIATE_TEST_SUITE_P(Moments, PreliminarRegistration,
                         testing::ValuesIn(test::registrationMoments(false)), test::nameOfMoment);
INSTANTIATE_TEST_SUITE_P(Moments, ImprimirRegistration,
                         testing::ValuesIn(test::registrationMoments(true)), test::nameOfMoment);

TEST_F(PrintDialogs, AFailingPrintOutIsShownTitledImpresion) {
    session.print.gsArchivo = "00000001.PRN";
    EXPECT_FALSE(pImprimeReporte(services, session)); // no print-out installed
    services.returnPrintOut = [](SpoolWriter&, Session&) -> int { throw Error(53); };
    EXPECT_FALSE(pImprimeReporte(services, session));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "No Existe Información a Imprimir.Verifique.");
    EXPECT_EQ(messages.shown()[1].text, "Error Técnico : ( 53) No se encontró el archivo");
    EXPECT_EQ(messages.shown()[1].title, "Impresión");
    EXPECT_FALSE(QFile::exists(session.config.gsDirRpt + "/00000001.PRN")); // removed
    session.print.gsArchivo = "../fuera.PRN";
    services.returnPrintOut = [](SpoolWriter&, Session&) { return 1; };
    EXPECT_FALSE(pImprimeReporte(services, session)); // names stay inside the report folder
}

TEST_F(PrintDialogs, TheInconsistencyListShowsTheFileAndAnswers) {
    session.exchange.gsArchivo = fixture.folder() + "Mens.txt";
    writeTextLines(session.exchange.gsArchivo, {"Casilla 100 vacía", "RUC inválido"});
    FrmConsist list(services, session);
    EXPECT_EQ(list.windowTitle(), "Inconsistencias detectadas");
    EXPECT_TRUE(list.text().contains("Casilla 100 vacía"));
    list.imprimir();
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(session.exchange.gsRespuesta.isEmpty());
    list.aceptar();
    EXPECT_EQ(session.exchange.gsRespuesta, "A");
}

// The list as a person meets it: its long lines wrapped whole within the
// window, Enter answers with Aceptar unless a button has the focus (which it
// presses) and Escape closes it as its close box does, without accepting.
TEST_F(PrintDialogs, TheInconsistencyListTakesEnterAsAceptarAndEscapeAsItsCloseBox) {
    session.exchange.gsArchivo = fixture.folder() + "Mens.txt";
    const QString longLine =
        QStringLiteral("La suma de los porcentajes de participación de los socios principales "
                       "debe ser igual a 100; revise la información complementaria de los "
                       "socios, asociados, participacionistas u otros antes de enviar.");
    writeTextLines(session.exchange.gsArchivo, {longLine, "RUC inválido"});
    const auto shown = [](FrmConsist& list) {
        list.show();
        list.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
        return QApplication::focusWidget();
    };

    FrmConsist wrapped(services, session);
    QWidget* focus = shown(wrapped);
    ASSERT_NE(focus, nullptr);
    auto* text = wrapped.findChild<QTextEdit*>("TxtPreliminar");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "nothing beyond the right edge";
    const QTextLayout* first = text->document()->firstBlock().layout();
    EXPECT_GT(first->lineCount(), 1) << "the long line is wrapped";
    for (int i = 0; i < first->lineCount(); ++i) {
        EXPECT_LE(first->lineAt(i).naturalTextWidth(), text->viewport()->width());
    }
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(wrapped.isVisible());
    EXPECT_EQ(wrapped.result(), QDialog::Rejected);
    EXPECT_TRUE(session.exchange.gsRespuesta.isEmpty());

    // Enter in the list as it opens answers with "&Aceptar" and prints nothing.
    session.exchange.gsRespuesta.clear();
    FrmConsist entered(services, session);
    shown(entered);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(entered.isVisible());
    EXPECT_EQ(entered.result(), QDialog::Accepted);
    EXPECT_EQ(session.exchange.gsRespuesta, "A");
    EXPECT_FALSE(QFile::exists(pdf)) << "Enter printed";

    // Enter on "&Imprimir" reached by Tab prints, and the list stays open.
    session.exchange.gsRespuesta.clear();
    FrmConsist printing(services, session);
    shown(printing);
    auto* imprimir = printing.findChild<QPushButton*>("CmdImprimir");
    for (int i = 0; i < 4 && QApplication::focusWidget() != imprimir; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), imprimir);
    QTest::keyClick(imprimir, Qt::Key_Return);
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(printing.isVisible());
    EXPECT_TRUE(session.exchange.gsRespuesta.isEmpty());
}

TEST_F(PrintDialogs, AnOrderNumberShowsAsStoredInBothListsOfSentReturns) {
    db::Database& db = *session.connection.gdbBase;
    db.execute("INSERT INTO CLAVES VALUES ('ana', '0')");
    db.execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES "
               "(6, '20100070970', 'ana', 'UNO S.A.')");
    const QString hcab = "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, "
                         "FEC_ENV, CONTROL, NORDEN) VALUES (6, '20100070970', '2006', '0QZN', ?, "
                         "?, '111', ?)";
    // Newest first: the copies 003, 002 and 001 in this order.
    db.execute(hcab, {"001", "2007-01-10", 0.0});
    db.execute(hcab, {"002", "2007-02-10", QVariant()});
    db.execute(hcab, {"003", "2007-03-10", 1234567890.0});
    const QStringList shown{"1234567890", "", "0"};

    FrmTipPrnRModel print(services, session, panels, true);
    print.load();
    session.exchange.giModo = 1;
    FrmContAbrirEnvModel chooser(services, session, panels);
    chooser.cargar();
    for (QueryTableModel* list : {&print.list(), &chooser.list()}) {
        ASSERT_EQ(list->rowCount(), 3);
        QStringList orders;
        for (int r = 0; r < 3; ++r) {
            orders << list->displayText(r, 4);
        }
        EXPECT_EQ(orders, shown) << list->headerData(4, Qt::Horizontal).toString();
    }
}

TEST_F(PrintDialogs, TheChoosersGridsShowEveryCellWholeAndTheNameTakesTheRoomLeft) {
    db::Database& db = *session.connection.gdbBase;
    db.execute("INSERT INTO CLAVES VALUES ('ana', '1')");
    db.execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES "
               "(6, '20100070970', 'ana', 'UNO S.A.')");
    db.execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) VALUES (6, "
               "'20100070970', '2006', '0QZN')");
    db.execute("INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, FEC_ENV, "
               "CONTROL, NORDEN) VALUES (6, '20100070970', '2006', '0QZN', '001', "
               "'2007-01-10 09:00:00', '0000012345', 1234567890)");
    // The working returns' list shows RUC, name, period and form; the sent
    // returns' list also the order number, send date, control number and
    // correlative.
    for (const bool bHistorico : {false, true}) {
        SCOPED_TRACE(bHistorico);
        FrmTipPrnR chooser(services, session, panels);
        chooser.setMember("bHistorico", bHistorico);
        chooser.load();
        chooser.show();
        QCoreApplication::processEvents();
        QTableView& grid = *chooser.grid();
        ASSERT_GT(grid.model()->rowCount(), 0);
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(grid.isColumnHidden(column), !bHistorico && column >= 4) << column;
        }
        // Ten-digit order and control numbers need more than the sent
        // returns' chooser is drawn with: it widens, within the screen, so
        // that every cell shows whole with no sideways scrolling.
        test::expectWholeWithTheNameTakingTheRoomLeft(grid, 1, "FrmTipPrnR");
        EXPECT_LE(chooser.width(), largestWindowSize(chooser).width());
    }
}

// F1 opens the help at the topic of the chooser of the returns listed.
TEST_F(PrintDialogs, F1InTheChooserOpensTheHelpAtTheTopicOfTheReturnsListed) {
    const QString page = fixture.folder() + "declaro.html";
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    session.config.gsHelpFile = page;
    QStringList asked;
    services.openUrl = [&asked](const QUrl& url) {
        asked << url.toString();
        return true;
    };
    for (const bool bHistorico : {false, true}) {
        FrmTipPrnR chooser(services, session, panels);
        chooser.setMember("bHistorico", bHistorico);
        chooser.load();
        chooser.show();
        chooser.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
        QTest::keyClick(chooser.grid(), Qt::Key_F1);
    }
    EXPECT_EQ(asked, QStringList({"file://" + page + "#1022", "file://" + page + "#1023"}));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrintDialogs, DialogsOpenedByNameStandOverTheWindowTheyAreOpenedFrom) {
    QWidget mainWindow;
    mainWindow.move(0, 0);
    resizeInTwips(&mainWindow, 9720, 7320); // 648 x 488 pixels at 96 dpi
    mainWindow.show();
    services.mainWindow = &mainWindow;
    registerPrintingForms(services, session, panels);

    // The print chooser, from the main window: over it, centred on it.
    QWidget* chooserOwner = nullptr;
    QRect chooserFrame;
    QTimer::singleShot(0, [&] {
        if (auto* chooser = qobject_cast<FrmTipPrnR*>(QApplication::activeModalWidget())) {
            chooserOwner = chooser->parentWidget();
            chooserFrame = chooser->frameGeometry();
            chooser->salir();
        }
    });
    pAbreTipoImpresion(services, false);
    EXPECT_EQ(chooserOwner, &mainWindow);
    // Outer frames, with the 2-pixel border of an offscreen window: the main
    // window 652 x 492, the chooser (7000 x 4530 twips) 471 x 306, so its left
    // is (652 - 471) / 2 cut down and its top (492 - 306) / 2.
    ASSERT_EQ(mainWindow.frameGeometry(), QRect(0, 0, 652, 492));
    EXPECT_EQ(chooserFrame, QRect(90, 93, 471, 306));

    // The viewer, from the page-range dialog: over that dialog.
    QDialog range(&mainWindow);
    QWidget* viewerOwner = nullptr;
    QTimer::singleShot(0, &range, [&] {
        std::unique_ptr<DetailForm> viewer = services.forms.create("frmPreview");
        viewerOwner = dynamic_cast<QWidget*>(viewer.get())->parentWidget();
        range.accept();
    });
    range.exec();
    EXPECT_EQ(viewerOwner, &range);
}

TEST_F(PrintDialogs, TheInconsistencyListIsOpenedByNameOverTheFormItIsOpenedFrom) {
    registerPrintingForms(services, session, panels);
    session.exchange.gsArchivo = fixture.folder() + "Mens.txt";
    writeTextLines(session.exchange.gsArchivo, {"Casilla 100 vacía"});
    ASSERT_NE(services.forms.protocol("FrmConsist"), nullptr);
    EXPECT_TRUE(services.forms.protocol("FrmConsist")->members.empty());

    QDialog form;
    QWidget* listOwner = nullptr;
    QString listed;
    QTimer::singleShot(0, &form, [&] {
        std::unique_ptr<DetailForm> list = services.forms.create("FrmConsist");
        auto* window = dynamic_cast<FrmConsist*>(list.get());
        ASSERT_NE(window, nullptr);
        listOwner = window->parentWidget();
        QTimer::singleShot(0, window,
                           [window] { window->findChild<QPushButton*>("CmdGrabar")->click(); });
        list->showModal();
        listed = window->text();
        form.accept();
    });
    form.exec();
    EXPECT_EQ(listOwner, &form);
    EXPECT_TRUE(listed.contains("Casilla 100 vacía"));
    EXPECT_EQ(session.exchange.gsRespuesta, "A");
}

} // namespace
