#include "trace_log.h"

#include "cp1252.h"
#include "error.h"
#include "file_write_failure.h"
#include "paths.h"
#include "text_file.h"
#include "whole_file_writer.h"

#include <QFileInfo>

namespace kvr::mendero {

namespace {

// Keeps the newest whole lines that fit in `keepBytes`.
void shorten(const QString& path, qint64 keepBytes) {
    const std::optional<QByteArray> read = readFileBytes(path);
    if (!read) {
        throw fileWriteFailure(path, false);
    }
    const QByteArray& bytes = *read;
    qsizetype start = bytes.size() - keepBytes;
    if (start > 0) {
        const qsizetype lineEnd = bytes.indexOf('\n', start - 1);
        start = lineEnd < 0 ? bytes.size() : lineEnd + 1;
    } else {
        start = 0;
    }
    WholeFileWriter shortened(path);
    if (!shortened.write(QByteArrayView(bytes).sliced(start)) || !shortened.commit()) {
        throw fileWriteFailure(path, shortened.noRoom());
    }
}

} // namespace

void pGrabaTraza(const QString& folder, const QString& text, qint64 limitBytes) {
    const QString path = paths::resolveCaseInsensitive(folder, kTraceFileName);
    if (paths::heldByNonRegularFile(path)) {
        throw Error(err::PathFileAccess,
                    QStringLiteral("No se escribe en %1: no es un archivo regular.").arg(path));
    }
    const qint64 lineBytes = cp1252::encode(text).size() + 2;
    const QFileInfo info(path);
    if (info.exists() && info.size() + lineBytes > limitBytes) {
        shorten(path, std::max<qint64>(limitBytes / 2 - lineBytes, 0));
    }
    TextFileWriter trace(path, TextFileWriter::Mode::Append);
    // A line that does not fit leaves the file as it was: no part of it at
    // the end, and no empty file where there was none.
    if (!trace.writeLine(text) || !trace.close()) {
        throw writeFailure(trace);
    }
}

} // namespace kvr::mendero
