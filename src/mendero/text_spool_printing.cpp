#include "text_spool_printing.h"

#include "error.h"
#include "paths.h"
#include "print_failure.h"
#include "text_file.h"
#include "vb_number.h"

#include <QFileInfo>

namespace kvr::mendero {

namespace {

// A print failure that shows no message.
constexpr int kSilentPrintFailure = 2055;
constexpr int kPathNotFound = 76;

const QString kPrintTitle = QStringLiteral("Impresión");

// The text a stopping failure shows; empty for the ones shown by no message.
QString stoppingMessage(const Error& error) {
    switch (error.number()) {
    case kSilentPrintFailure:
    case err::FileAlreadyOpen:
        return {};
    default:
        return printFailureText(error);
    }
}

// The value between `tag` (ending at `from`) and `closing` on the same line;
// Error 5 when the closing form is missing.
QString tagValue(const QString& line, qsizetype from, const QString& closing) {
    const qsizetype end = line.indexOf(closing, from);
    if (end < 0) {
        throw Error(err::InvalidCall);
    }
    return line.mid(from, end - from);
}

// Acts on the first tag of a tag line; the rest of the line is dropped.
void applyTag(const QString& line, LineOutput& output) {
    const qsizetype start = line.indexOf(QStringLiteral("<!"));
    const qsizetype close = line.indexOf(QStringLiteral("!>"), start + 1);
    if (close < 0) {
        throw Error(err::Overflow); // the tag never closes
    }
    const qsizetype after = close + 2;
    const QString tag = line.mid(start, after - start);
    PrintState& state = output.state;
    if (tag == u"<!font!>") {
        state.gsFuente = tagValue(line, after, QStringLiteral("<!/font!>"));
    } else if (tag == u"<!fontsize!>") {
        state.giTamanoFuente = fontSizeOf(tagValue(line, after, QStringLiteral("<!/fontsize!>")));
    } else if (tag == u"<!bold!>" || tag == u"<!/bold!>") {
        state.gbNegrita = tag == u"<!bold!>";
    } else if (tag == u"<!underline!>" || tag == u"<!/underline!>") {
        state.gbSubrayado = tag == u"<!underline!>";
    } else if (tag == u"<!italic!>" || tag == u"<!/italic!>") {
        state.gbCursiva = tag == u"<!italic!>";
    } else if (tag == u"<!np!>") {
        output.gbNuevaPagina = true;
    }
}

// Puts the plain file in place, or hands it whole to the run's files;
// raises why it could not be.
void finishPlainFile(TextFileWriter& plain, RunFiles* runFiles) {
    if (!runFiles) {
        if (!plain.close()) {
            throw writeFailure(plain);
        }
        return;
    }
    std::unique_ptr<WholeFileWriter> file = plain.takeUnplaced();
    if (!file) {
        throw writeFailure(plain);
    }
    if (const std::optional<Error> failure = runFiles->add(std::move(file))) {
        throw *failure;
    }
}

void renderLines(const QStringList& lines, LineOutput& output) {
    for (const QString& line : lines) {
        try {
            if (line.contains(QStringLiteral("<!"))) {
                applyTag(line, output);
            } else {
                output.pImprimeLinea(line);
            }
        } catch (const Error& e) {
            if (e.number() != err::FileNotFound) {
                throw;
            }
        }
    }
}

} // namespace

QString plainFileName(const QString& fileName) {
    const qsizetype dot = fileName.indexOf(u'.');
    return (dot < 0 ? fileName : fileName.left(dot)) + QStringLiteral(".txt");
}

bool fExisteArchivo(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

int16_t fontSizeOf(const QString& value) {
    return vb::CInt(vb::Val(value));
}

RenderResult fImprimeArchivo(RenderContext& context, const QString& fileName,
                             const QString& target) {
    LineOutput& output = context.output;
    output.state = PrintState{};
    output.detach();
    const bool toPrinter = target == u"PRINTER";
    std::unique_ptr<TextFileWriter> plain;
    std::unique_ptr<TextPrintDevice> printer;
    const auto input = paths::confinedFile(context.gsDirRpt, fileName);
    try {
        if (!toPrinter) {
            const auto plainPath = paths::confinedFile(context.gsDirRpt, plainFileName(fileName));
            // Replaced whole when the rendering ends: a run stopped half-way
            // leaves the earlier file of this name as it was.
            plain = std::make_unique<TextFileWriter>(plainPath.value_or(QString()),
                                                     TextFileWriter::Mode::Whole);
            if (!plainPath) {
                throw Error(kPathNotFound, QStringLiteral("No se encontró la ruta de acceso."));
            }
            if (!plain->isOpen()) {
                throw writeFailure(*plain);
            }
            output.toFile(*plain);
        }
        const std::optional<QByteArray> staged =
            context.runFiles && input ? context.runFiles->bytesFor(*input) : std::nullopt;
        if (!input || (!staged && !fExisteArchivo(*input))) {
            output.detach();
            if (plain && !context.runFiles) {
                plain->close(); // the plain file is left empty
            }
            context.messages.critical(QStringLiteral("Archivo Físico del Reporte no Existe"),
                                      QStringLiteral("Error al Imprimir"));
            return RenderResult::Missing;
        }
        // An input this user may not read (or that vanished since the
        // check) is no empty summary: nothing is rendered, and the plain
        // file stays as it was.
        const std::optional<QStringList> read =
            staged ? std::optional(splitLines(decodeFileText(*staged))) : readTextLines(*input);
        if (!read) {
            plain.reset();
            throw Error(err::PathFileAccess,
                        QStringLiteral("No se pudo leer el archivo %1.").arg(*input));
        }
        const QStringList& lines = *read;
        if (toPrinter) {
            printer = context.openPrinter ? context.openPrinter() : nullptr;
            if (!printer) {
                throw Error(err::PrinterError);
            }
            output.toPrinter(*printer);
        }
        renderLines(lines, output);
        output.detach();
        if (plain) {
            finishPlainFile(*plain, context.runFiles);
        }
        if (printer) {
            printer->endDocument();
        }
        return RenderResult::Done;
    } catch (const Error& e) {
        output.detach();
        if (plain && !context.runFiles) {
            plain->close(); // the lines written so far, unless a write failed
        }
        const QString text = stoppingMessage(e);
        if (!text.isEmpty()) {
            context.messages.critical(text, kPrintTitle);
        }
        return RenderResult::Stopped;
    }
}

} // namespace kvr::mendero
