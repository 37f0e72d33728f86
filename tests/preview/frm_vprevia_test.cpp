#include "case_folder.h"
#include "cases_not_tried.h"
#include "file_faults.h"
#include "frm_vprevia.h"
#include "frm_vprevia_model.h"
#include "pdf_pages.h"
#include "preview_fixture.h"
#include "print_session.h"
#include "registration_moments.h"
#include "temp_database.h"
#include "test_services.h"
#include "text_file.h"
#include "upgraded_database.h"
#include "wheel_turns.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace kvr;

namespace {

// Every message of the window carries its own title, in declaro and in vprevia alike.
const QString kWindowTitle = QStringLiteral("Vista Preliminar del Impuesto a la Renta");

// Three pages drawn by the test; the third page fails from the run number
// `failOnRun` on (0: never), as a printer error would.
PreviewRoutines threePages(std::shared_ptr<int> runs = std::make_shared<int>(0),
                           int failOnRun = 0) {
    return {{[runs](PreviewJob& job) {
                 ++*runs;
                 job.draw(cabecera(4));
                 job.draw(pPos(300, 300, "Página uno " + job.sRaSoc, true, job.iTamLetra, 0));
                 job.draw(pCuadro(200, 200, 11000, 1500, 0));
             },
             [](PreviewJob& job) {
                 job.draw(pNuevaHoja());
                 job.draw(pPos(300, 300, "Página dos", false, job.iTamLetra, 1));
                 job.draw(pCuadro(200, 200, 5000, 5000, 1));
             },
             [runs, failOnRun](PreviewJob& job) {
                 job.draw(pNuevaHoja());
                 job.draw(pPos(300, 300, "Página tres", false, job.iTamLetra, 2));
                 if (failOnRun != 0 && *runs >= failOnRun) {
                     throw Error(482, "Impresora fuera de línea");
                 }
             }},
            {}};
}

// Keeps a drawn page as an image in the test output for a look by eye.
void keep(const QImage& image, const QString& name) {
    const QString folder = QStringLiteral(KVR_TEST_OUTPUT_DIR) + "/preview";
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + "/" + name));
}

class VPrevia : public test::PrintSession {
protected:
    VPrevia() : PrintSession("vprevia.pdf") {}

    std::unique_ptr<frmVPrevia> open(PreviewRoutines routines, int iOpcion = 0) {
        return openWith(services, std::move(routines), iOpcion);
    }
    std::unique_ptr<frmVPrevia> openWith(AppServices& with, PreviewRoutines routines,
                                         int iOpcion = 0) {
        auto window = std::make_unique<frmVPrevia>(with, session, std::move(routines));
        window->setMember("sRuc", "20100066603");
        window->setMember("sRaSoc", "EMPRESA DE PRUEBA S.A.");
        window->setMember("sPeriodo", "2006");
        window->setMember("sFormulario", "0QZN");
        window->setMember("sCodReporte", "RPJ010");
        window->setMember("iOpcion", iOpcion);
        window->setMember("bHistorico", false);
        window->setMember("bAnexo", false);
        window->load();
        window->show();
        return window;
    }
    static void press(frmVPrevia& window, int button) {
        QTest::mouseClick(window.toolbar()->widgetForAction(window.button(button)), Qt::LeftButton);
    }
    int spoolRows() { return session.db().scalar("SELECT count(*) FROM SPOOL").toInt(); }
};

TEST_F(VPrevia, OpensOnPageOneAndPagesWithTheToolbar) {
    const auto window = open(threePages());
    EXPECT_EQ(window->windowTitle(), kWindowTitle);
    EXPECT_EQ(window->iTotalHojas(), 3);
    EXPECT_EQ(window->txtPag()->text(), "1/3");
    EXPECT_EQ(window->txtPag()->toolTip(), "Número de Paginas");
    EXPECT_EQ(window->button(2)->toolTip(), "Pag Anterior");
    EXPECT_EQ(window->button(5)->toolTip(), "Salir");
    EXPECT_EQ(window->pages().boxCount(), 4); // the spare box after page 3

    press(*window, 2); // previous on page 1 only rewrites the indicator
    EXPECT_EQ(window->iHojaActual(), 1);
    EXPECT_EQ(window->txtPag()->text(), "1/3");
    press(*window, 3);
    EXPECT_EQ(window->txtPag()->text(), "2/3");
    press(*window, 3);
    press(*window, 3); // next on the last page stays there
    EXPECT_EQ(window->iHojaActual(), 3);
    EXPECT_EQ(window->txtPag()->text(), "3/3");
    EXPECT_TRUE(window->shownPage()->isVisible());
    press(*window, 2);
    EXPECT_EQ(window->txtPag()->text(), "2/3");

    // Scrolling moves the page; showing a page puts it back at the top.
    window->vsbPic()->setValue(window->vsbPic()->maximum());
    EXPECT_LT(window->shownPage()->y(), 0);
    press(*window, 3);
    EXPECT_EQ(window->shownPage()->y(), 0);
    EXPECT_TRUE(messages.shown().empty());

    // The first page: its frame from (200, 200) twips stands at pixel 13 (96 dpi).
    const QImage page1 = window->renderPage(1);
    EXPECT_EQ(page1.pixelColor(5, 5), QColor(192, 255, 255));
    EXPECT_EQ(page1.pixelColor(13, 50), QColor(Qt::black));
    EXPECT_NE(page1, window->renderPage(2));
    keep(page1, "drawn_page1.png");
    keep(window->renderPage(2), "drawn_page2.png");

    press(*window, 5);
    EXPECT_FALSE(window->isVisible());
}

// The page box takes digits only; Enter turns to the page typed, and a page
// the report has not leaves the page shown.
// A wheel turned over the page scrolls it down and back up, as the
// vertical scroll bar does; turned sideways, across.
TEST_F(VPrevia, TheWheelOverThePageScrollsIt) {
    const auto window = open(threePages());
    QWidget* page = window->shownPage();
    const QPoint over(40, 40); // a point of the page the window shows
    const int top = page->y();
    ASSERT_GT(window->vsbPic()->maximum(), 0);
    ASSERT_GT(window->hsbPrevia()->maximum(), 0);
    test::turnWheel(*page, over, -1);
    EXPECT_GT(window->vsbPic()->value(), 0);
    EXPECT_LT(page->y(), top) << "the page moved up";
    test::turnWheel(*page, over, 1);
    EXPECT_EQ(window->vsbPic()->value(), 0);
    EXPECT_EQ(page->y(), top);
    test::turnWheel(*page, over, -1, Qt::Horizontal);
    EXPECT_GT(window->hsbPrevia()->value(), 0);
    EXPECT_EQ(window->vsbPic()->value(), 0);
}

TEST_F(VPrevia, EnterInThePageBoxTurnsToThePageTyped) {
    const auto window = open(threePages());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* box = window->txtPag();
    // A click in the box selects its text, and so does Enter: what is typed
    // next replaces it.
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->selectedText(), "1/3");
    const auto typeAndEnter = [box](const char* keys) {
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text());
    };
    typeAndEnter("3");
    EXPECT_EQ(window->iHojaActual(), 3);
    EXPECT_EQ(box->text(), "3/3");
    EXPECT_EQ(window->shownPage()->y(), 0);
    typeAndEnter("x2-");
    EXPECT_EQ(window->iHojaActual(), 2) << "only the digit was taken";
    EXPECT_EQ(box->text(), "2/3");
    for (const char* none : {"9", "0", ""}) {
        typeAndEnter(none);
        EXPECT_EQ(window->iHojaActual(), 2) << none;
        EXPECT_EQ(box->text(), "2/3") << none;
    }
    EXPECT_TRUE(messages.shown().empty());
}

// Escape closes the preview from every stop Tab reaches, the page box too.
TEST_F(VPrevia, EscapeClosesItFromEveryStop) {
    const auto shown = [this] {
        auto window = open(threePages());
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    };
    // How many stops Tab reaches, from the one the window opens on round to it.
    std::size_t count = 0;
    {
        const auto window = shown();
        std::vector<QWidget*> stops;
        while (stops.size() < 20 && QApplication::focusWidget() &&
               std::find(stops.begin(), stops.end(), QApplication::focusWidget()) == stops.end()) {
            stops.push_back(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_NE(std::find(stops.begin(), stops.end(), window->txtPag()), stops.end());
        count = stops.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const auto window = shown();
        for (std::size_t tab = 0; tab < i; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        const bool pageBox = QApplication::focusWidget() == window->txtPag();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->isVisible()) << (pageBox ? "the page box" : "");
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(VPrevia, PrintsToPdfWithItsSpoolFileAndTheMessage) {
    const auto window = open(threePages());
    press(*window, 4);
    EXPECT_EQ(window->sModoImpresion(), "IMPRIMIR");
    EXPECT_EQ(test::pdfPages(pdf), 3);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"La impresión del Reporte ha sido finalizada.",
                          "Reporte Formulario Renta Anual Tercera Categoría 2006", Buttons::Ok,
                          Icon::Information, 0}));
    const QStringList lines =
        readTextLines(session.config.gsDirRpt + "/00000001.PRN").value_or(QStringList{});
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{"<!nHojas!>4<!/nHojas!>", "<!Color!> &H00FFFFC0&<!/Color!>",
                           "<!Orientacion!> V<!/Orientacion!>",
                           "pPos|300|300|Página uno EMPRESA DE PRUEBA S.A.|TRUE|8|0|",
                           "pCuadro|200|200|11000|1500|0|"}));
    EXPECT_EQ(lines.size(), 10);
    EXPECT_EQ(spoolRows(), 1);
    EXPECT_TRUE(window->isVisible()); // iOpcion 0 keeps it open
    EXPECT_EQ(window->txtPag()->text(), "1/3");

    press(*window, 4); // a second run registers a second file
    EXPECT_EQ(spoolRows(), 2);
    EXPECT_TRUE(QFile::exists(session.config.gsDirRpt + "/00000002.PRN"));
}

TEST_F(VPrevia, OptionTwoClosesAfterPrinting) {
    const auto window = open(threePages(), 2);
    press(*window, 4);
    EXPECT_EQ(test::pdfPages(pdf), 3);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(VPrevia, AFailedPrintRunLeavesNothingBehindAndTheWindowOpen) {
    const auto window = open(threePages(std::make_shared<int>(0), 2), 2);
    EXPECT_TRUE(messages.shown().empty()); // the screen pass succeeded
    press(*window, 4);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0], (MessageBox{"Error - Impresora fuera de línea", kWindowTitle,
                                               Buttons::Ok, Icon::Critical, 0}));
    EXPECT_EQ(spoolRows(), 0);
    EXPECT_TRUE(QDir(session.config.gsDirRpt).isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->iTotalHojas(), 3); // the pages on screen stay as drawn
}

// The print run stopped or failing around the commit of its spool file's
// registration: the user finds the spool file and its SPOOL row both or
// neither (the file alone after a kill before the commit landed), and is
// told what failed; a print that fails once both stand keeps both. The
// window stays open.
class VPreviaRegistration : public VPrevia,
                            public testing::WithParamInterface<test::RegistrationMoment> {};

TEST_P(VPreviaRegistration, LeavesTheSpoolFileWithItsRow) {
    const test::RegistrationMoment moment = GetParam();
    const QString report = "00000001.PRN";
    const QString rpt = session.config.gsDirRpt;
    test::AtRegistrationMoment at(moment, session.db().path(), rpt, report, pdf);
    AppServices watched(at.watching(messages), services.clock, services.busy);
    const auto window = openWith(watched, threePages());

    press(*window, 4);

    ASSERT_TRUE(at.came());
    EXPECT_EQ(at.left(), test::promisedAfter(moment, report));
    EXPECT_TRUE(at.toldOnceSettled());
    using enum test::RegistrationMoment;
    const std::map<test::RegistrationMoment, QString> failures{
        {ReportRefused, "No se pudo escribir el archivo " + rpt + "/00000001.PRN."},
        {CommitRefused,
         "No se pudo actualizar: la base de datos está bloqueada por otro programa."},
        {PrintFailsAfterCommit, "No se pudo escribir el archivo " + pdf + "."},
    };
    const auto failure = failures.find(moment);
    const MessageBox told =
        failure == failures.end()
            ? MessageBox{"La impresión del Reporte ha sido finalizada.",
                         "Reporte Formulario Renta Anual Tercera Categoría 2006", Buttons::Ok,
                         Icon::Information, 0}
            : MessageBox{failure->second, kWindowTitle, Buttons::Ok, Icon::Critical, 0};
    EXPECT_EQ(messages.shown(), std::vector<MessageBox>{told});
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Moments, VPreviaRegistration,
                         testing::ValuesIn(test::registrationMoments(true)), test::nameOfMoment);

// The database file moved away or replaced while the print run registers
// its spool file, or while that commit writes the file: the run is never
// told as printed, and nothing of it is at the path. Put back, the file
// holds the SPOOL row with its spool file when the commit had landed, else
// neither.
class VPreviaDuringDisplacement : public VPrevia,
                                  public testing::WithParamInterface<test::DuringCommand> {};

TEST_P(VPreviaDuringDisplacement, IsNeverToldAsPrinted) {
    const auto [how, moment] = GetParam();
    const auto window = open(threePages());
    const QString path = session.db().path();
    const test::DisplacedDuringCommand displaced(path, how, moment);

    press(*window, 4);

    ASSERT_TRUE(displaced.displaced());
    EXPECT_EQ(messages.shown(),
              (std::vector<MessageBox>{{test::toldText(path, how, moment), kWindowTitle,
                                        Buttons::Ok, Icon::Critical, 0}}));
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(window->isVisible());
    displaced.putBack();
    EXPECT_EQ(test::registeredIn(path, session.config.gsDirRpt),
              test::promisedAfterPuttingBack(moment, "00000001.PRN"));
}

INSTANTIATE_TEST_SUITE_P(Displacements, VPreviaDuringDisplacement, test::duringCommand(),
                         test::nameOfCase);

// Each file a print run writes, its PDF and its spool file, meets a disk
// that refuses it where an earlier file of its name stands (its folder
// closed to this user, another user's file under that name, a full disk):
// the run is never told as printed; it says why, with the file's cause, and
// leaves the earlier file whole, never removing a file it did not write; the
// window stays open. A spool file refused keeps no row; a PDF refused before
// the spool file and its row stand keeps neither, one refused after (a full
// disk, seen as the PDF is put in place) keeps both.
TEST_F(VPrevia, AFileTheDiskRefusesIsToldWithItsCauseAndTheEarlierFileStays) {
    kvr::test::CasesNotTried notTried;
    // A shared installation: its folders and database open to every user.
    ASSERT_TRUE(QFile::setPermissions(fixture.folder(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(session.config.gsDirRpt, QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(fixture.path(), QFile::Permissions(0x6666)));
    ASSERT_TRUE(QDir().mkpath(fixture.folder() + "pdf"));
    qputenv("KVR_PRINT_PDF", (fixture.folder() + "pdf/vprevia.pdf").toUtf8());
    const auto window = open(threePages());
    for (const QString& target :
         {fixture.folder() + "pdf/vprevia.pdf", session.config.gsDirRpt + "/00000001.PRN"}) {
        for (const test::FileFault::Kind kind : test::FileFault::kinds()) {
            SCOPED_TRACE(target.toStdString() + ", " + test::FileFault::name(kind));
            messages.clear();
            const test::FileFault fault(kind, target);
            if (!fault.made()) {
                notTried.note(kvr::test::FileFault::name(kind),
                              "this user may not mount a file system");
                continue;
            }
            press(*window, 4);
            // A full disk names the file it had no room for; the other
            // causes name their folder or file themselves.
            const QString named = kind == test::FileFault::Kind::FullDisk
                                      ? "No se pudo escribir el archivo " + target + ".\n"
                                      : QString();
            const MessageBox told{named + fault.text(), kWindowTitle, Buttons::Ok, Icon::Critical,
                                  0};
            EXPECT_EQ(messages.shown(), std::vector<MessageBox>{told})
                << (messages.shown().empty() ? "" : messages.shown()[0].text.toStdString());
            EXPECT_TRUE(fault.intact()) << fault.entries().join(", ").toStdString();
            const bool keptBoth =
                target.endsWith(".pdf") && kind == test::FileFault::Kind::FullDisk;
            EXPECT_EQ(spoolRows(), keptBoth ? 1 : 0);
            // No spool file of the run is left unless its row stands: only
            // the earlier one.
            EXPECT_EQ(QDir(session.config.gsDirRpt).entryList(QDir::Files),
                      keptBoth || target.endsWith(".PRN") ? QStringList{"00000001.PRN"}
                                                          : QStringList{});
            EXPECT_TRUE(window->isVisible());
            // The next case starts without them.
            session.db().execute("DELETE FROM SPOOL");
            if (keptBoth) {
                QFile::remove(session.config.gsDirRpt + "/00000001.PRN");
            }
        }
    }
    notTried.skipIfAny();
}

TEST_F(VPrevia, ErrorsOtherThanThePrintersShowTheirDescriptionAlone) {
    // The report folder is missing: the file cannot be made after its
    // registration, and the missing folder is named.
    session.config.gsDirRpt = fixture.folder() + "NORPT";
    const auto window = open(threePages());
    press(*window, 4);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "No se encontró la carpeta " + fixture.folder() + "NORPT.");
    EXPECT_EQ(messages.shown()[0].title, kWindowTitle);
    EXPECT_EQ(spoolRows(), 0);
    messages.clear();

    // A PDF whose folder is missing: the file's cause, not the printer's.
    qputenv("KVR_PRINT_PDF", (fixture.folder() + "no/such/folder/x.pdf").toUtf8());
    press(*window, 4);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "No se encontró la carpeta " + fixture.folder() + "no/such/folder.");
    EXPECT_TRUE(window->isVisible());
}

// A stored return with its annexes: pages 1 to 5, the two annex pages and the
// schedules 317, 328, 417 with 428 and 128, each page reached with "Pag Sgt"
// and drawn; the screen pass prints nothing and registers no spool file, the
// print run prints every page and writes them all into its spool file.
TEST(VPreviaReturn, EveryPageOfAReturnWithAnnexesIsReachedAndPrinted) {
    test::PreviewFixture stored;
    const test::CaseFolder c{QStringLiteral(KVR_PREVIEW_CASES_DIR "/working")};
    stored.store(c.lines("rows.txt"));
    QDir(stored.database.folder()).mkdir("RPT");
    Session session;
    session.config.gsDirRpt = stored.database.folder() + "RPT";
    session.connection.gdbBase = db::Database::open(stored.database.path(), {200});
    test::TestServices testServices;
    const QString pdf = stored.database.folder() + "renta.pdf";
    qputenv("KVR_PRINT_PDF", pdf.toUtf8());
    frmVPrevia window(testServices.services, session);
    window.setMember("sRuc", test::kPreviewRuc);
    window.setMember("sRaSoc", c.job("razon"));
    window.setMember("sCodReporte", "RPJ010");
    window.setMember("bAnexo", true);
    window.load();
    window.show();
    EXPECT_TRUE(testServices.messages.shown().empty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(session.db().scalar("SELECT count(*) FROM SPOOL").toInt(), 0);

    constexpr int kPages = 5 + 2 + 4;
    ASSERT_EQ(window.iTotalHojas(), kPages);
    for (int page = 1; page <= kPages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(window.txtPag()->text(), QStringLiteral("%1/%2").arg(page).arg(kPages));
        EXPECT_FALSE(window.pages().box(page - 1).empty());
        keep(window.renderPage(page), QStringLiteral("page%1.png").arg(page));
        QTest::mouseClick(window.toolbar()->widgetForAction(window.button(3)), Qt::LeftButton);
    }
    EXPECT_EQ(window.iHojaActual(), kPages);

    window.pImprimir();
    qunsetenv("KVR_PRINT_PDF");
    EXPECT_EQ(test::pdfPages(pdf), kPages);
    const QStringList lines =
        readTextLines(session.config.gsDirRpt + "/00000001.PRN").value_or(QStringList{});
    EXPECT_EQ(lines.count("pNuevaHoja"), kPages - 1);
    for (const char* title :
         {"CASILLA 317", "CASILLA 328", "CASILLA 417", "CASILLA 428", "CASILLA 128"}) {
        EXPECT_TRUE(lines.filter(QString::fromLatin1(title)).size() > 0) << title;
    }
}

TEST_F(VPrevia, IsRegisteredWithItsMembers) {
    registerVPrevia(services, session);
    ASSERT_TRUE(services.forms.has("frmVPrevia"));
    const FormProtocol* protocol = services.forms.protocol("frmVPrevia");
    QStringList names;
    for (const MemberDecl& m : protocol->members) {
        names << m.name;
    }
    EXPECT_EQ(names, (QStringList{"sRuc", "sPeriodo", "sRaSoc", "sFormulario", "bAnexo", "sCorrel",
                                  "sNOrdenR", "sControl", "iOpcion", "sCodReporte", "bHistorico"}));
}

// With the annexes the schedules are drawn on the preview's own pages after
// the last page drawn, so the page count, the pages shown and the pages
// printed agree.
TEST(VPreviaAnnexes, TheSchedulesFollowTheLastPageAndAreCounted) {
    test::UpgradedDatabase fixture;
    QDir(fixture.folder()).mkdir("RPT");
    Session session;
    session.config.gsDirRpt = fixture.folder() + "RPT";
    session.connection.gdbBase = db::Database::open(fixture.path(), {200});
    test::TestServices testServices;
    const QString pdf = fixture.folder() + "anexos.pdf";
    qputenv("KVR_PRINT_PDF", pdf.toUtf8());
    frmVPrevia window(testServices.services, session, threePages());
    window.setMember("sRuc", "20100066603");
    window.setMember("bAnexo", true);
    window.load();
    EXPECT_TRUE(testServices.messages.shown().empty());
    EXPECT_GT(window.iTotalHojas(), 3);
    EXPECT_EQ(window.iTotalHojas(), window.pages().lastPage() + 1);
    EXPECT_FALSE(window.pages().box(3).empty()); // the first schedule right after page 3
    window.pImprimir();
    qunsetenv("KVR_PRINT_PDF");
    EXPECT_EQ(test::pdfPages(pdf), window.iTotalHojas());
    const QStringList lines =
        readTextLines(session.config.gsDirRpt + "/00000001.PRN").value_or(QStringList{});
    EXPECT_TRUE(lines.contains("pPos|300|300|Página tres|False|8|2|"));
    EXPECT_TRUE(lines.contains("pNuevaHoja"));
}

TEST(VPreviaLayout, ResizingNeverGivesANegativeSize) {
    struct Case {
        double W, H;
        PreviewLayout expected;
    };
    // Toolbar 360 and horizontal bar 255 twips high.
    const std::vector<Case> cases{
        {9510, 6345, {9175, 5330, 9075, 5330, 9175, 5330}},
        {300, 800, {0, 0, 0, 0, 0, 0}},
        {0, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        const PreviewLayout l = previewLayout(c.W, c.H, 360, 255);
        EXPECT_EQ(l.vsbLeft, c.expected.vsbLeft);
        EXPECT_EQ(l.vsbHeight, c.expected.vsbHeight);
        EXPECT_EQ(l.fondoWidth, c.expected.fondoWidth);
        EXPECT_EQ(l.fondoHeight, c.expected.fondoHeight);
        EXPECT_EQ(l.hsbWidth, c.expected.hsbWidth);
        EXPECT_EQ(l.hsbTop, c.expected.hsbTop);
    }
}

TEST(VPreviaLayout, ScrollRangesAndCentring) {
    struct Case {
        double fondoWidth, vsbHeight;
        int vsbMax, hsbMax;
        double left;
    };
    const std::vector<Case> cases{
        {9075, 5330, 11570, 2000, 0},  // a narrow viewport: the page at left 0
        {11000, 5330, 11570, 2000, 0}, // not wider than 11000
        {12175, 5330, 11570, 0, 500},  // wider: no horizontal range, the page centred
        {12175, 30000, 0, 0, 500},     // taller than the page: no vertical range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fondoWidth);
        const PreviewScroll s = pCuadre(kPageBoxWidth, kPageBoxHeight, c.fondoWidth, c.vsbHeight);
        EXPECT_EQ(s.vsbMax, c.vsbMax);
        EXPECT_EQ(s.hsbMax, c.hsbMax);
        EXPECT_EQ(s.pageLeft, c.left);
    }
    EXPECT_EQ(pageIndicator(1, 5), "1/5");
}

TEST_F(VPrevia, AWindowResizedBelowItsMarginsKeepsItsControlsAtZero) {
    const auto window = open(threePages());
    window->resize(10, 10);
    EXPECT_GE(window->picFondo()->width(), 0);
    EXPECT_EQ(window->picFondo()->height(), 0);
    EXPECT_EQ(window->vsbPic()->height(), 0);
    window->resize(900, 700);
    EXPECT_GT(window->picFondo()->height(), 0);
}

} // namespace
