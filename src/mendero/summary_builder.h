#pragma once

#include "clock.h"
#include "db_database.h"
#include "error.h"
#include "line_output.h"
#include "mendero_config.h"
#include "report_registration.h"
#include "spool_writer.h"
#include "summary_arguments.h"
#include "trace_log.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kvr::mendero {

struct SummaryContext {
    db::Database& db;
    const Clock& clock;
    LineOutput& output;
    MenderoConfig config;
    qint64 traceLimitBytes = kTraceLimitBytes;
};

// A step the build abandoned, and why.
struct FailedStep {
    QString step; // its Spanish name ("registro del reporte")
    Error error;
};

struct SummaryOutcome {
    QString baseName; // form, period, marker and control number
    // The summary text file was written whole by this build, among the
    // run's files (not yet in place).
    bool textFileWritten = false;
    QStringList failedSteps; // "step: Error n: text", one per step abandoned
    std::optional<FailedStep> firstFailure;
    bool noRoom = false; // a step was abandoned for lack of room on the disk
    // Why a line of the trace file could not be written; the trace is a log
    // and its failure abandons no step of the summary.
    std::optional<Error> traceFailure;
};

// Builds the sending summary of the return the arguments name from CAB, DET,
// CONT and PARAM: registers an "RPJ024" spool file in SPOOL through the
// run's `registration` and writes the page into it, then writes the summary
// text file gsDirRpt + base name + ".PRN" through the line output, tracing
// the header query in Trace.txt once for each file. Both files are written
// whole among the registration's files, to be placed by the run just before
// its row is committed: until then neither stands at its name. Each step stands
// alone: a failing step is abandoned and recorded, and the build goes on with
// the next one, so it never fails as a whole. A line whose text cannot be
// built is written with the text the line held before. Without a header row
// the summary text file is not written, so an earlier one of the same name is
// kept. A trace line that cannot be written is recorded apart (traceFailure)
// and abandons nothing.
SummaryOutcome fGeneraResumen(SummaryContext& context, const SummaryJobArguments& arguments,
                              ReportRegistration& registration);

// The key of the return the arguments name in CAB and DET: the document
// type's value, the trimmed document number, the stored period and the form.
db::Params returnKey(const SummaryJobArguments& arguments);

// Whether CAB holds the return the arguments name.
bool returnExists(db::Database& db, const SummaryJobArguments& arguments);

// Whether a sent copy of that return (an HCAB row of its document, period and
// form) carries the control number of the arguments. The form and the
// control number are compared exactly, letter case included: the summary's
// file names hold them and no RUC.
bool sentCopyExists(db::Database& db, const SummaryJobArguments& arguments);

// The header query as Trace.txt records it (the values as they were asked for).
QString headerQueryTrace(const SummaryJobArguments& arguments);

} // namespace kvr::mendero
