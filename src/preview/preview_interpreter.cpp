/*
 * Carries out the preview's drawing commands. Each argument is converted with Basic-style rules:
 * 1-based, an unfilled element reads as 0 or False, and a Null raises Error 94. The screen pass
 * draws straight on the page set. A print run routes drawing through `PrintOutput`, which tees
 * each element to the printer and to the spool file. The order of a run is "Cabecera" (register
 * and open the file), drawing, then "Fin" (close, place, commit). `dropSpool` undoes a run that
 * stopped partway.
 */
#include "preview_interpreter.h"

#include "error.h"
#include "preview_targets.h"
#include "spool_writer.h"
#include "vb_number.h"

#include <cmath>

namespace kvr {

namespace {

constexpr int kBadFileNumber = 52;
constexpr int kInvalidUseOfNull = 94;

Error noSpoolFile() {
    return Error(kBadFileNumber, QStringLiteral("Nombre o número de archivo incorrecto"));
}

// Indexes from 1: argument 6 of a pPos reads `args[5]`, and index 0 or 7 raises
// SubscriptOutOfRange.
const QVariant& element(const PreviewCommand& command, int index) {
    if (index < 1 || index > command.args.size()) {
        throw Error(err::SubscriptOutOfRange);
    }
    return command.args.at(index - 1);
}

// An invalid QVariant means an element never filled, not Null; only a valid null value counts as
// Null.
bool isNull(const QVariant& value) {
    return value.isValid() && value.isNull();
}

double numberOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QString: {
        const std::optional<double> n = vb::ToNumber(value.toString());
        if (!n) {
            throw Error(err::TypeMismatch);
        }
        return *n;
    }
    default:
        break;
    }
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok) {
        throw Error(err::TypeMismatch);
    }
    return n;
}

} // namespace

int commandInteger(const PreviewCommand& command, int index) {
    const QVariant& value = element(command, index);
    if (!value.isValid()) {
        return 0; // an element never filled reads as 0
    }
    if (isNull(value)) {
        throw Error(kInvalidUseOfNull);
    }
    return vb::CInt(numberOf(value));
}

// An invalid element is not checked here and comes out through `toString` as an empty text.
QString commandText(const PreviewCommand& command, int index) {
    const QVariant& value = element(command, index);
    if (isNull(value)) {
        throw Error(kInvalidUseOfNull);
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::CStr(value.toDouble());
    default:
        return value.toString();
    }
}

// A trimmed "true"/"FALSE" in any case is taken as a word. Any other string goes through
// `numberOf`, so "0" gives false, "-1" gives true and "yes" raises TypeMismatch.
bool commandBoolean(const PreviewCommand& command, int index) {
    const QVariant& value = element(command, index);
    if (!value.isValid()) {
        return false;
    }
    if (isNull(value)) {
        throw Error(kInvalidUseOfNull);
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(u"False", Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return numberOf(value) != 0;
}

// The printer and, once "Cabecera" has opened it, the spool file: each
// element drawn on the printer first, then written as its line.
class PrintOutput final : public DrawingTarget {
public:
    explicit PrintOutput(DrawingTarget& printer) : printer_(printer) {}

    // Any file already open is dropped first. If the new one fails to open, its failure is raised
    // and nothing is left open.
    void open(const QString& path) {
        drop();
        auto writer = std::make_unique<SpoolWriter>(path, SpoolWriter::Dialect::Preview);
        if (!writer->isOpen()) {
            throw writer->failure();
        }
        writer_ = std::move(writer);
        echo_ = std::make_unique<SpoolTarget>(*writer_);
        tee_ = std::make_unique<TeeTarget>(printer_, *echo_);
    }
    bool isOpen() const { return writer_ != nullptr; }
    SpoolWriter& writer() {
        if (!writer_) {
            throw noSpoolFile();
        }
        return *writer_;
    }
    // Puts the file in place; false when there is none open. Raises the
    // failure when it could not be written whole (and then no file is left).
    bool close() {
        if (!writer_) {
            return false;
        }
        const bool closed = writer_->close();
        const Error failure = writer_->failure();
        // The file is released before the failure is raised, so a failed close never leaves a
        // writer behind.
        drop();
        if (!closed) {
            throw failure;
        }
        return true;
    }
    // Drops the file unplaced: nothing of it is left.
    void drop() {
        // Reset in reverse order of dependence: the tee refers to the echo, and the echo to the
        // writer.
        tee_.reset();
        echo_.reset();
        writer_.reset();
    }
    void text(int x, int y, const QString& text, bool bold, double size, int page) override {
        drawnOn(page);
        // Without a spool file the element still reaches the printer before Error 52 is raised.
        if (!tee_) {
            printer_.text(x, y, text, bold, size, page);
            throw noSpoolFile();
        }
        tee_->text(x, y, text, bold, size, page);
    }
    void frame(int x1, int y1, int x2, int y2, int page) override {
        drawnOn(page);
        if (!tee_) {
            printer_.frame(x1, y1, x2, y2, page);
            throw noSpoolFile();
        }
        tee_->frame(x1, y1, x2, y2, page);
    }
    void pageBreak() override {
        if (!tee_) {
            printer_.pageBreak();
            throw noSpoolFile();
        }
        tee_->pageBreak();
    }
    void tag(const QString& line) override {
        if (!tee_) {
            throw noSpoolFile();
        }
        tee_->tag(line);
    }

private:
    DrawingTarget& printer_;
    std::unique_ptr<SpoolWriter> writer_;
    std::unique_ptr<SpoolTarget> echo_;
    std::unique_ptr<TeeTarget> tee_;
};

PreviewInterpreter::PreviewInterpreter(DrawingTarget& pages) : drawing_(pages) {}

PreviewInterpreter::PreviewInterpreter(DrawingTarget& printer, SpoolSettings spool)
    : drawing_(printer), spool_(std::move(spool)), print_(std::make_unique<PrintOutput>(printer)) {}

PreviewInterpreter::~PreviewInterpreter() = default;

QString PreviewInterpreter::sModoImpresion() const {
    return print_ ? QStringLiteral("IMPRIMIR") : QStringLiteral("Picprevia");
}

// The print output exists only in a print run, so its presence alone selects where commands draw.
DrawingTarget& PreviewInterpreter::output() {
    if (print_) {
        return *print_;
    }
    return drawing_;
}

QString PreviewInterpreter::spoolPath() const {
    if (!spool_ || spoolName_.isEmpty()) {
        return {};
    }
    return spool_->folder + u'/' + spoolName_;
}

bool PreviewInterpreter::spoolOpen() const {
    return print_ && print_->isOpen();
}

void PreviewInterpreter::dropSpool() {
    if (print_) {
        print_->drop();
    }
    registration_.reset();
}

void PreviewInterpreter::cabecera(const PreviewCommand& command) {
    if (!print_) {
        return;
    }
    // The page count is read before anything is dropped, so a bad argument leaves the current run
    // untouched.
    const QString pages = commandText(command, 1);
    // A second header drops what the first began and registers anew.
    dropSpool();
    // The registration is created before the file is opened, since the file's name comes from
    // `registerReport`.
    registration_ = std::make_unique<ReportRegistration>(spool_->db);
    spoolName_ = registration_->registerReport(
        {spool_->sCodReporte, 6, spool_->sRuc, spool_->usuario}, spool_->clock);
    print_->open(spoolPath());
    SpoolWriter& writer = print_->writer();
    writer.tagLine(QStringLiteral("nHojas"), pages);
    // The preview writes a blank before the colour and the orientation.
    writer.tagLine(QStringLiteral("Color"), QStringLiteral(" &H00FFFFC0&"));
    writer.tagLine(QStringLiteral("Orientacion"), QStringLiteral(" V"));
}

void PreviewInterpreter::pImpritext(const PreviewCommand& command) {
    const QString& verb = command.verb;
    if (verb == u"Cabecera") {
        cabecera(command);
    } else if (verb == u"pPos") {
        // Arguments are converted in order; the first that fails raises before anything is drawn.
        const int x = commandInteger(command, 1);
        const int y = commandInteger(command, 2);
        const QString text = commandText(command, 3);
        const bool bold = commandBoolean(command, 4);
        const int size = commandInteger(command, 5);
        const int page = commandInteger(command, 6);
        output().text(x, y, text, bold, size, page);
    } else if (verb == u"pCuadro") {
        const int x1 = commandInteger(command, 1);
        const int y1 = commandInteger(command, 2);
        const int x2 = commandInteger(command, 3);
        const int y2 = commandInteger(command, 4);
        const int page = commandInteger(command, 5);
        output().frame(x1, y1, x2, y2, page);
    } else if (verb == u"pNuevaHoja") {
        // In the screen pass a page break is ignored.
        if (print_) {
            print_->pageBreak();
        }
    } else if (verb == u"Fin") {
        fin();
    }
}

void PreviewInterpreter::fin() {
    // Nothing happens in the screen pass or when no file is open; a failed close raises before the
    // registration is touched.
    if (!print_ || !print_->close()) {
        return;
    }
    // The file is put in place before the commit, so the registered row never stands without its
    // file.
    registration_->placed(spoolPath());
    registration_->commit();
}

} // namespace kvr
