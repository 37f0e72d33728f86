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

} // namespace
} // namespace kvr::mendero
