#include "pdf_pages.h"
#include "text_file.h"
#include "text_printer_device.h"
#include "text_spool_printing.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvr::mendero {
namespace {

// The printer mode on a real QPrinter (a PDF file here): the page break tag
// starts a second page and the document is sent at the end.
TEST(QtTextPrintDevice, PrintsTheRenderingPageByPage) {
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/resumen.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ScriptedMessages messages;
    LineOutput output;
    RenderContext context{messages, output, dir.path() + "/",
                          [&printer] { return std::make_unique<QtTextPrintDevice>(printer); }};
    writeTextLines(dir.path() + "/RESUMEN.PRN",
                   {"DOCUMENTO      : RUC  20100066603", "", "<!bold!>", "<!np!>", "TOTAL"});

    EXPECT_EQ(fImprimeArchivo(context, "RESUMEN.PRN", "PRINTER"), RenderResult::Done);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(test::pdfPages(pdf), 2);
}

// A font size the printer cannot take stops the rendering with its message.
TEST(QtTextPrintDevice, AFontSizeOfZeroIsRefused) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + "/resumen.pdf");
    ScriptedMessages messages;
    LineOutput output;
    RenderContext context{messages, output, dir.path() + "/",
                          [&printer] { return std::make_unique<QtTextPrintDevice>(printer); }};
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
    const QByteArray before = qgetenv("KVR_PRINT_PDF");
    qputenv("KVR_PRINT_PDF", pdf.toLocal8Bit());
    ScriptedMessages messages;
    LineOutput output;
    RenderContext context{messages, output, dir.path() + "/", openSystemPrinter};
    writeTextLines(dir.path() + "/RESUMEN.PRN", {"DOCUMENTO      : RUC  20100066603", "TOTAL"});

    EXPECT_EQ(fImprimeArchivo(context, "RESUMEN.PRN", "PRINTER"), RenderResult::Done);
    if (before.isNull()) {
        qunsetenv("KVR_PRINT_PDF");
    } else {
        qputenv("KVR_PRINT_PDF", before);
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(test::pdfPages(pdf), 1);
}

} // namespace
} // namespace kvr::mendero
