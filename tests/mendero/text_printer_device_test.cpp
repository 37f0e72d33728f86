#include "cases_not_tried.h"
#include "environment_variable_set.h"
#include "file_faults.h"
#include "pdf_pages.h"
#include "print_target.h"
#include "text_file.h"
#include "text_printer_device.h"
#include "text_spool_printing.h"
#include "vb_number.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvr::mendero {
namespace {

// The printer mode on a real print target (a PDF file here): the page break tag
// starts a second page and the document is sent at the end.
TEST(QtTextPrintDevice, PrintsTheRenderingPageByPage) {
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/resumen.pdf";
    ScriptedMessages messages;
    LineOutput output;
    RenderContext context{messages, output, dir.path() + "/", [&pdf] {
                              return std::make_unique<QtTextPrintDevice>(PrintTarget::pdf(pdf));
                          }};
    writeTextLines(dir.path() + "/RESUMEN.PRN",
                   {"DOCUMENTO      : RUC  20100066603", "", "<!bold!>", "<!np!>", "TOTAL"});

    EXPECT_EQ(fImprimeArchivo(context, "RESUMEN.PRN", "PRINTER"), RenderResult::Done);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(test::pdfPages(pdf), 2);
}

// A font size the printer cannot take stops the rendering with its message.
TEST(QtTextPrintDevice, AFontSizeOfZeroIsRefused) {
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/resumen.pdf";
    ScriptedMessages messages;
    LineOutput output;
    RenderContext context{messages, output, dir.path() + "/", [&pdf] {
                              return std::make_unique<QtTextPrintDevice>(PrintTarget::pdf(pdf));
                          }};
    writeTextLines(dir.path() + "/RESUMEN.PRN", {"<!fontsize!>0<!/fontsize!>", "texto"});

    EXPECT_EQ(fImprimeArchivo(context, "RESUMEN.PRN", "PRINTER"), RenderResult::Stopped);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, "No Existe Información a Imprimir.Verifique.");
}

// The program's printer: the PDF file $KVR_PRINT_PDF names stands for the
// system's printer, and the rendering's printer mode prints on it.
TEST(QtTextPrintDevice, TheProgramsPrinterIsThePrintTarget) {
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/sistema.pdf";
    ScriptedMessages messages;
    LineOutput output;
    RenderContext context{messages, output, dir.path() + "/", openSystemPrinter};
    writeTextLines(dir.path() + "/RESUMEN.PRN", {"DOCUMENTO      : RUC  20100066603", "TOTAL"});

    {
        const test::EnvironmentVariableSet printer("KVR_PRINT_PDF", QFile::encodeName(pdf));
        EXPECT_EQ(fImprimeArchivo(context, "RESUMEN.PRN", "PRINTER"), RenderResult::Done);
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(test::pdfPages(pdf), 1);
}

// A PDF the disk refuses (its folder closed to this user, another user's
// file of that name, a full disk) stops the printer mode with the file's
// cause, and the earlier PDF of that name stays whole, with no cut or
// temporary file beside it.
TEST(QtTextPrintDevice, APdfTheDiskRefusesIsToldWithItsCauseAndTheEarlierFileStays) {
    kvr::test::CasesNotTried notTried;
    QTemporaryDir dir;
    const QString target = dir.path() + "/pdf/resumen.pdf";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/pdf"));
    writeTextLines(dir.path() + "/RESUMEN.PRN", {"DOCUMENTO      : RUC  20100066603", "TOTAL"});
    for (const test::FileFault::Kind kind : test::FileFault::kinds()) {
        SCOPED_TRACE(test::FileFault::name(kind));
        ScriptedMessages messages;
        LineOutput output;
        RenderContext context{
            messages, output, dir.path() + "/",
            [&target] { return std::make_unique<QtTextPrintDevice>(PrintTarget::pdf(target)); }};
        const test::FileFault fault(kind, target);
        if (!fault.made()) {
            notTried.note(kvr::test::FileFault::name(kind),
                          "this user may not mount a file system");
            continue;
        }
        EXPECT_EQ(fImprimeArchivo(context, "RESUMEN.PRN", "PRINTER"), RenderResult::Stopped);
        const MessageBox told{"Error Técnico : (" + vb::Str(fault.number()) + ") " + fault.text(),
                              "Impresión", Buttons::Ok, Icon::Critical, 0};
        EXPECT_EQ(messages.shown(), std::vector<MessageBox>{told})
            << (messages.shown().empty() ? "" : messages.shown()[0].text.toStdString());
        EXPECT_TRUE(fault.intact()) << fault.entries().join(", ").toStdString();
    }
    notTried.skipIfAny();
}

} // namespace
} // namespace kvr::mendero
