/*
 * Runs one text-file import from start to end. fImportaArchivo finds the member's file without
 * regard to case, then reads every line once for shape before anything is registered or written.
 * It then rewinds the file, registers the report, opens its SpoolWriter and prints the first
 * header through ImportReport, and passes each line's trimmed fields to the member's check and row
 * writer while it counts added, modified and rejected lines. ImportReport places each line by
 * position and prints the header again after each page break. An Error or bad_alloc inside the run
 * returns a Failed run with zero counts; the commit comes only after the report file has closed
 * and been placed.
 */
#include "text_import.h"

#include "busy.h"
#include "document_types.h"
#include "error.h"
#include "paths.h"
#include "report_registration.h"
#include "text_file.h"
#include "vb_text.h"

#include <QDir>
#include <new>

namespace kvr::importing {

namespace {

// InsertaLineaRep breaks the page once its counter passes this value, and the header's seven lines
// count among the fifty.
constexpr int kLinesPerPage = 50;
// A bar at or past this index raises Overflow. That ends the whole run as Failed rather than
// Refused.
constexpr int kLastSeparatorColumn = 255;
const QString kTagNHojas = QStringLiteral("<!nHojas!>1<!/nHojas!>");

// iPagina_ starts at 0, so the first page prints as "Pag . 1".
QString pageText(int index) {
    return QString::number(index + 1);
}

// The message of a failure that ends the run: two blanks after "Número".
QString runFailureText(const Error& e) {
    return QStringLiteral("Error Número  %1 - %2").arg(e.number()).arg(e.description());
}

// The message of a failure inside a line's check: the line is rejected.
QString lineFailureText(const Error& e) {
    return QStringLiteral(" %1 - %2").arg(e.number()).arg(e.description());
}

} // namespace

ImportReport::ImportReport(SpoolWriter& writer, QString ruc, QString titleLine, bool nHojasInHeader,
                           const Clock& clock)
    : writer_(writer), ruc_(std::move(ruc)), titleLine_(std::move(titleLine)),
      nHojasInHeader_(nHojasInHeader), clock_(clock) {}

void ImportReport::InsertaLineaRep(const QString& sLinea) {
    // The counter starts at 1, so the first line sits at y 970 and the fiftieth at 700 + 270 * 50
    // = 14200.
    writer_.positionedText(100, 700 + 270 * iLinea_, QString(5, u' ') + sLinea, 0, 8, iPagina_);
    ++iLinea_;
    // Placing the fiftieth line leaves the counter at 51. The page breaks, the counter goes back
    // to 1 and the header's own lines start the new page, so this call does not recurse again.
    if (iLinea_ > kLinesPerPage) {
        writer_.pageBreak();
        ++iPagina_;
        iLinea_ = 1;
        pCabeceraReporte();
    }
}

// The tags go through the positioned writer, which keeps them on every page
// of this report: a fresh writer's page counter never passes the first page.
void ImportReport::pCabeceraReporte() {
    const auto tag = [this](const QString& text) { writer_.pEscribeTexto(0, 0, text, 0, 0, 0); };
    tag(QStringLiteral("<!font!>Courier New<!/font!>"));
    if (nHojasInHeader_) {
        tag(kTagNHojas);
    }
    tag(QStringLiteral("<!fontsize!>8<!/fontsize!>"));
    tag(QStringLiteral("<!bold!>"));
    // Read once, so the date line and the time line show the same instant.
    const QDateTime now = clock_.now();
    InsertaLineaRep(now.toString(QStringLiteral("dd/MM/yyyy")) + QString(90, u' ') +
                    QStringLiteral("Pag . ") + pageText(iPagina_));
    InsertaLineaRep(now.toString(QStringLiteral("hh:mm:ss")));
    InsertaLineaRep(titleLine_);
    InsertaLineaRep(QStringLiteral("RUC :") + ruc_);
    InsertaLineaRep(QString());
    InsertaLineaRep(QStringLiteral("Tipo Documento   Numero Documento    Descripcion Error"));
    InsertaLineaRep(QStringLiteral("--------------   -----------------   "
                                   "-------------------------------------------------------"
                                   "----------------------"));
    tag(QStringLiteral("<!/bold!>"));
}

// Returns the entry as the folder spells it, so the path that is opened keeps the case found on
// disk.
QString importFileIn(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    return {};
}

std::optional<QString> lineShapeFault(const QString& line, int fieldCount) {
    // An empty or all-blank line fails here, while trailing blanks after the last bar still pass.
    if (!vb::Trim(line).endsWith(u'|')) {
        return QStringLiteral("Cada línea del archivo debe terminar con el separardor |");
    }
    // Counted on the untrimmed line: a ten-field member needs exactly ten bars.
    if (line.count(u'|') != fieldCount) {
        return QStringLiteral("El archivo de Importación no tiene el número de campos correctos");
    }
    // Reached only once the count matches, so a line past this column ends the run with an error,
    // not a refusal.
    if (line.lastIndexOf(u'|') >= kLastSeparatorColumn) {
        throw Error(err::Overflow);
    }
    return std::nullopt;
}

void raiseReadFault(const TextLineReader& reader) {
    switch (reader.fault()) {
    case TextLineReader::Fault::None:
        return;
    case TextLineReader::Fault::Unreadable:
    case TextLineReader::Fault::NotRegularFile:
        throw Error(err::FileNotFound);
    case TextLineReader::Fault::LineTooLong:
        throw Error(err::Overflow);
    }
}

// Expects a line that passed lineShapeFault. With fieldCount 2, "a | b|" gives "a" and "b", and
// any text after the last bar is dropped.
QStringList cutFields(const QString& line, int fieldCount) {
    QStringList campos;
    qsizetype from = 0;
    for (int k = 0; k < fieldCount; ++k) {
        const qsizetype bar = line.indexOf(u'|', from);
        campos.append(vb::Trim(line.mid(from, bar - from)));
        from = bar + 1;
    }
    return campos;
}

QString addedCaption(long n) {
    return QString::number(n) + QStringLiteral("  Registros Adicionados.");
}
QString modifiedCaption(long n) {
    return QString::number(n) + QStringLiteral("  Registros Modificados.");
}
QString rejectedCaption(long n) {
    return QString::number(n) + QStringLiteral("  Registros Rechazados.");
}

ImportRun fImportaArchivo(const ImportContext& context, const TextImportMember& member,
                          const QString& folder) {
    // The default outcome is NoFile with zero counts, which is what a missing file returns.
    ImportRun run;
    const QString path = importFileIn(folder, member.fileName);
    if (path.isEmpty()) {
        context.messages.critical(
            QStringLiteral("En el directorio no existen archivos a importar."), context.caption);
        return run;
    }
    // Nothing of a failed run stays: the rows and the SPOOL row are rolled
    // back, and the report goes with them (ReportRegistration), unless the
    // commit went into a database then found moved or replaced: the report
    // then stays with its row. The failure is told once the run's
    // transaction has ended, over counts that show nothing stored.
    const auto failed = [&](const Error& e) {
        if (context.showNothingStored) {
            context.showNothingStored();
        }
        context.messages.critical(runFailureText(e), context.caption);
        return ImportRun{ImportOutcome::Failed, 0, 0, 0, {}};
    };
    try {
        // Two readings: the shape check of every line, then the import.
        TextLineReader reader(path, importReading(2, context.progress));
        QString line;
        while (reader.next(line)) {
            // The first faulty line stops the run as Refused before any registration, so nothing
            // has been stored.
            if (const auto fault = lineShapeFault(line, member.fieldCount)) {
                context.messages.critical(*fault, context.caption);
                run.outcome = ImportOutcome::Refused;
                return run;
            }
        }
        // Tells a read failure apart from a normal end of file before the second reading starts.
        raiseReadFault(reader);
        reader.rewind();
        ReportRegistration registration(context.db);
        const DocumentTypesReadOnce typesReadOnce(context.db);
        const QString name = registration.registerReport(
            {member.reportCode, 6, context.ruc, context.usuario}, context.clock);
        const auto confined =
            paths::confinedFile(paths::withFinalSeparator(context.reportFolder), name);
        if (!confined) {
            throw Error(err::FileNotFound);
        }
        SpoolWriter writer(*confined);
        if (!writer.isOpen()) {
            throw writer.failure();
        }
        // Written a single time, before the first header; nHojasInHeader instead repeats the tag
        // in every header.
        if (member.nHojasOnce) {
            writer.pEscribeTexto(0, 0, kTagNHojas, 0, 0, 0);
        }
        ImportReport report(writer, context.ruc, member.titleLine, member.nHojasInHeader,
                            context.clock);
        report.pCabeceraReporte();
        ProgressPace countsPace;
        // Runs only after every line has passed the shape check and the report is open, and inside
        // the try, so a later failure still takes the Failed path.
        if (member.beforeLines) {
            member.beforeLines();
        }
        while (reader.next(line)) {
            const QStringList campos = cutFields(line, member.fieldCount);
            bool bNuevo = false;
            bool valid = false;
            // A failed check counts the line as rejected and the run goes on; only an Error is
            // caught here.
            try {
                valid = member.fValidaLinea(campos, bNuevo, report, run.modified);
            } catch (const Error& e) {
                context.messages.critical(lineFailureText(e), context.caption);
                valid = false;
            }
            // Consulted only for valid lines. If the check raised modified to 5 and the limit is
            // met, the count goes back to 4 and the loop ends.
            if (valid && member.limitReached && member.limitReached(bNuevo, run.modified)) {
                // The line that met the limit was counted as modified by
                // its check, but is not written.
                if (!bNuevo) {
                    --run.modified;
                }
                break;
            }
            if (valid) {
                member.pGrabaDetalle(campos, bNuevo);
                // Modified lines were already counted by fValidaLinea; only new rows are counted
                // here.
                if (bNuevo) {
                    ++run.added;
                }
            } else {
                ++run.rejected;
            }
            // ProgressPace spaces out the refreshes during the loop; the final counts are shown
            // once after it.
            if (context.showCounts && countsPace.due()) {
                context.showCounts(run);
            }
        }
        raiseReadFault(reader);
        if (context.showCounts) {
            context.showCounts(run);
        }
        // The report must close before placed and commit, so a failure at close ends the run as
        // Failed.
        if (!writer.close()) {
            throw writer.failure();
        }
        // placed comes before commit.
        registration.placed(*confined);
        registration.commit();
        run.outcome = ImportOutcome::Completed;
        run.reportFile = name;
        return run;
    } catch (const Error& e) {
        return failed(e);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like any other run failure, as an OutOfMemory error.
        return failed(Error(err::OutOfMemory));
    }
}

} // namespace kvr::importing
