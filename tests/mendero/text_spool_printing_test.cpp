/*
 * Tests fImprimeArchivo in its two modes, plus fontSizeOf and fExisteArchivo. Each case writes its
 * input lines into a temporary report folder through Rendering, renders them toward a target, then
 * checks three things: the plain .txt file left behind, the message boxes shown and, in printer
 * mode, the RecordingPrinter's log. The context's printer factory only sets printerOpened and
 * hands out a recorder, so file-mode cases can prove no printer was opened.
 */
#include "error.h"
#include "text_file.h"
#include "text_spool_printing.h"
#include "vb_number.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvr::mendero {
namespace {

// Records the printer operations as text, one a line.
class RecordingPrinter final : public TextPrintDevice {
public:
    // Holds a reference to the log, so the log must outlive the printer; Rendering owns both.
    explicit RecordingPrinter(QStringList& log) : log_(log) {}
    void setFont(const QString& name, double size, bool bold, bool italic,
                 bool underline) override {
        // A call with name Arial, size 12, not bold, italic and underlined logs "font Arial 12
        // -IU".
        log_ << QStringLiteral("font %1 %2 %3%4%5")
                    .arg(name)
                    .arg(size)
                    .arg(bold ? "B" : "-", italic ? "I" : "-", underline ? "U" : "-");
    }
    void printLine(const QString& text) override { log_ << "line " + text; }
    void printEmptyLine() override { log_ << "empty"; }
    void newPage() override { log_ << "page"; }
    void endDocument() override { log_ << "end"; }

private:
    QStringList& log_;
};

// Members initialise in declaration order, so context comes after dir and printerLog and may use
// dir.path() and capture this.
struct Rendering {
    QTemporaryDir dir;
    ScriptedMessages messages;
    LineOutput output;
    QStringList printerLog;
    bool printerOpened = false;
    // The lambda captures this, so a copied Rendering would still record into the original's log
    // and flag.
    RenderContext context{messages, output, dir.path() + "/", [this] {
                              printerOpened = true;
                              return std::make_unique<RecordingPrinter>(printerLog);
                          }};

    RenderResult render(const QStringList& lines, const QString& target,
                        const QString& name = "RESUMEN.PRN") {
        writeTextLines(context.gsDirRpt + name, lines);
        return fImprimeArchivo(context, name, target);
    }
    QStringList plain(const QString& name = "RESUMEN.txt") const {
        // An absent file reads as {"<missing>"}, which keeps it apart from an empty file such as
        // the one the missing-input case expects.
        return readTextLines(context.gsDirRpt + name).value_or(QStringList{"<missing>"});
    }
    QStringList shown() const {
        QStringList out;
        for (const MessageBox& box : messages.shown()) {
            out << box.title + ": " + box.text;
        }
        return out;
    }
};

TEST(TextSpoolPrinting, FileModeWritesTheTextLinesAndActsOnTags) {
    struct Case {
        const char* what;
        QStringList input;
        QStringList expected;
    };
    // File mode writes this one-character line in place of <!np!> tags.
    const QString pageBreak(QChar(15));
    const std::vector<Case> cases{
        {"plain lines, blank ones as one blank",
         {"uno", "", "   ", "  dos  "},
         {"uno", " ", " ", "  dos  "}},
        {"tag lines print nothing, nor what stands beside the tag",
         {"<!font!>Arial<!/font!>", "antes <!bold!> despues", "<!BOLD!>grande", "texto"},
         {"texto"}},
        {"a page break before the next line, once for several",
         {"a", "<!np!>", "<!np!>", "b"},
         {"a", pageBreak, "b"}},
        {"a page break before a blank line", {"<!np!>", ""}, {pageBreak, " "}},
        {"a page break at the end writes nothing", {"a", "<!np!>"}, {"a"}},
        {"drawing commands are text lines",
         {"pPos|300|350|28/03/2007|False|10|0|"},
         {"pPos|300|350|28/03/2007|False|10|0|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rendering r;
        EXPECT_EQ(r.render(c.input, "ARCHIVO"), RenderResult::Done);
        EXPECT_EQ(r.plain(), c.expected);
        EXPECT_EQ(r.shown(), QStringList{});
        EXPECT_FALSE(r.printerOpened);
    }
}

TEST(TextSpoolPrinting, PrinterModeSetsTheFontOfEachPrintedLine) {
    Rendering r;
    EXPECT_EQ(r.render({"uno", "<!bold!>", "<!fontsize!>10.5<!/fontsize!>", "dos", "",
                        "<!font!>Arial<!/font!>", "<!fontsize!>11.5 pt<!/fontsize!>", "<!italic!>",
                        "<!underline!>", "<!/bold!>", "<!np!>", "tres",
                        "<!fontsize!>grande<!/fontsize!>", "cuatro"},
                       "PRINTER"),
              RenderResult::Done);
    // Traced: the default font is Courier New 8; bold plus 10.5 rounds to 10 ("B--"); the blank
    // line logs "empty" with no font line; 11.5 rounds to 12; "grande" gives 0. A font line
    // appears only before a printed line.
    EXPECT_EQ(r.printerLog,
              (QStringList{"font Courier New 8 ---", "line uno", "font Courier New 10 B--",
                           "line dos", "empty", "page", "font Arial 12 -IU", "line tres",
                           "font Arial 0 -IU", "line cuatro", "end"}));
    // Printer mode writes no plain file.
    EXPECT_FALSE(QFileInfo::exists(r.dir.path() + "/RESUMEN.txt"));
}

TEST(TextSpoolPrinting, TheTargetMustBePrinterExactlyToPrint) {
    Rendering r;
    // The target comparison is case-sensitive: lowercase "printer" falls back to file mode.
    EXPECT_EQ(r.render({"uno"}, "printer"), RenderResult::Done);
    EXPECT_EQ(r.plain(), QStringList{"uno"});
    EXPECT_FALSE(r.printerOpened);
}

TEST(TextSpoolPrinting, ThePlainFileIsNamedByThePartBeforeTheFirstDot) {
    Rendering r;
    // The plain file takes the name up to the first dot: "RESUMEN.A.PRN" gives "RESUMEN.txt".
    EXPECT_EQ(r.render({"uno"}, "ARCHIVO", "RESUMEN.A.PRN"), RenderResult::Done);
    EXPECT_EQ(r.plain("RESUMEN.txt"), QStringList{"uno"});
}

TEST(TextSpoolPrinting, AMissingInputIsToldAndLeavesAnEmptyPlainFile) {
    Rendering r;
    EXPECT_EQ(fImprimeArchivo(r.context, "NOHAY.PRN", "ARCHIVO"), RenderResult::Missing);
    EXPECT_EQ(r.shown(), QStringList{"Error al Imprimir: Archivo Físico del Reporte no Existe"});
    EXPECT_EQ(r.plain("NOHAY.txt"), QStringList{});
    EXPECT_EQ(r.messages.shown().front().icon, Icon::Critical);
}

TEST(TextSpoolPrinting, AMalformedTagStopsTheRenderingWithItsMessage) {
    struct Case {
        const char* what;
        QString line;
        int number;
    };
    // Each line stops the run; "antes", written before it, stays in the plain file, "despues" does
    // not, and the message carries the given error number with its standard description.
    for (const Case& c : std::vector<Case>{
             {"a tag that never closes", "<!font Arial", 6},
             {"a font without its closing form", "<!font!>Arial", 5},
             {"a font size past the 16-bit range", "<!fontsize!>40000<!/fontsize!>", 6}}) {
        SCOPED_TRACE(c.what);
        Rendering r;
        EXPECT_EQ(r.render({"antes", c.line, "despues"}, "ARCHIVO"), RenderResult::Stopped);
        EXPECT_EQ(r.plain(), QStringList{"antes"});
        EXPECT_EQ(r.shown(), QStringList{"Impresión: Error Técnico : (" + vb::Str(c.number) + ") " +
                                         standardDescription(c.number)});
    }
}

TEST(TextSpoolPrinting, PrinterModeWithoutAPrinterIsTold) {
    Rendering r;
    // A factory that returns a null device stands for no selected printer.
    r.context.openPrinter = [] { return std::unique_ptr<TextPrintDevice>(); };
    EXPECT_EQ(r.render({"uno"}, "PRINTER"), RenderResult::Stopped);
    EXPECT_EQ(r.shown(), QStringList{"Impresión: No existe una impresora seleccionada.Verifique."});
}

// 10.5 rounds down and 11.5 up, both to the even neighbour; "9.6pt" takes its leading number; text
// without one gives 0.
TEST(TextSpoolPrinting, FontSizesRoundHalvesToEven) {
    EXPECT_EQ(fontSizeOf("10.5"), 10);
    EXPECT_EQ(fontSizeOf("11.5"), 12);
    EXPECT_EQ(fontSizeOf("9.6pt"), 10);
    EXPECT_EQ(fontSizeOf("sin numero"), 0);
}

TEST(TextSpoolPrinting, AFileExistsOnlyWhereItsFolderDoes) {
    QTemporaryDir dir;
    writeTextLines(dir.path() + "/a.PRN", {"x"});
    EXPECT_TRUE(fExisteArchivo(dir.path() + "/a.PRN"));
    // A path whose folder is missing does not exist.
    EXPECT_FALSE(fExisteArchivo(dir.path() + "/no/a.PRN"));
    // A folder is not counted as a file.
    EXPECT_FALSE(fExisteArchivo(dir.path()));
}

} // namespace
} // namespace kvr::mendero
