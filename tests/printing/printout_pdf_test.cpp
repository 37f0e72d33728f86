// The return print-out through the viewer: each golden case's spool file
// printed as the viewer prints it (into a PDF) gives one sheet per page drawn,
// and pages of a case drawn as the preview shows them are saved as PNG
// images in the build tree's test output.
#include "environment_variable_set.h"
#include "frm_preview.h"
#include "pdf_pages.h"
#include "printout_cases.h"

#include <QImage>

namespace kvr::test {
namespace {

struct PdfCase {
    const char* name;
    int pages;         // the distinct page indices of the spool file's commands
    int landscape = 0; // of which laid out landscape
};

const std::vector<PdfCase> kPdfCases{
    {"working_cash", 7},          {"working_cheque", 6}, {"sent", 6},
    {"many_donations", 8},        {"listings", 7},       {"listings_paged", 7},
    {"partners_vehicles", 19, 3}, {"annex_empty", 12},   {"annex_full", 34, 1},
};

class PrintoutPdf : public testing::Test, protected PrintoutRun {
protected:
    QString pdf = database.folder() + "salida.pdf";
    const EnvironmentVariableSet printTarget{"KVR_PRINT_PDF", pdf.toUtf8()};
};

TEST_F(PrintoutPdf, EveryCaseStatesItsPages) {
    QStringList listed;
    for (const PdfCase& c : kPdfCases) {
        listed << QString::fromLatin1(c.name);
    }
    listed.sort();
    EXPECT_EQ(QDir(KVR_PRINTOUT_CASES_DIR).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              listed);
}

TEST_F(PrintoutPdf, EachCasePrintsOneSheetPerPageDrawn) {
    for (const PdfCase& c : kPdfCases) {
        SCOPED_TRACE(c.name);
        print(printoutCase(c.name));
        QFile::remove(pdf);
        frmPreview viewer(testServices.services, session);
        viewer.pDesencripta(session.print.gsArchivo, QStringLiteral("IMPRIMIR"));
        EXPECT_EQ(pdfPages(pdf), c.pages);
        EXPECT_EQ(pdfLandscapePages(pdf), c.landscape);
        EXPECT_TRUE(testServices.messages.shown().empty());
    }
}

TEST_F(PrintoutPdf, ThePreviewDrawsThePagesOfACashReturn) {
    print(printoutCase("working_cash"));
    frmPreview viewer(testServices.services, session);
    viewer.pDesencripta(session.print.gsArchivo, QStringLiteral("PresPrevia"));
    ASSERT_EQ(viewer.iNumHojas(), 7);
    const QString folder = QStringLiteral(KVR_TEST_OUTPUT_DIR "/printout");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage blank = viewer.renderBox(-1); // the background alone
    for (const int page : {0, 2}) {
        SCOPED_TRACE(page);
        const QImage image = viewer.renderBox(page);
        EXPECT_NE(image, blank);
        EXPECT_TRUE(image.save(folder + QStringLiteral("/page%1.png").arg(page)));
    }
}

} // namespace
} // namespace kvr::test
