#include "trace_log.h"

#include "cp1252.h"
#include "error.h"
#include "paths.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kvr::mendero {

namespace {

[[noreturn]] void cannotWrite(const QString& path) {
    throw Error(err::PathFileAccess, QStringLiteral("No se pudo escribir %1.").arg(path));
}

// Keeps the newest whole lines that fit in `keepBytes`.
void shorten(const QString& path, qint64 keepBytes) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        cannotWrite(path);
    }
    const QByteArray bytes = in.readAll();
    in.close();
    qsizetype start = bytes.size() - keepBytes;
    if (start > 0) {
        const qsizetype lineEnd = bytes.indexOf('\n', start - 1);
        start = lineEnd < 0 ? bytes.size() : lineEnd + 1;
    } else {
        start = 0;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.mid(start)) < 0 || !out.commit()) {
        cannotWrite(path);
    }
}

} // namespace

void pGrabaTraza(const QString& folder, const QString& text, qint64 limitBytes) {
    const QString path = paths::resolveCaseInsensitive(folder, kTraceFileName);
    const qint64 lineBytes = cp1252::encode(text).size() + 2;
    const QFileInfo info(path);
    if (info.exists() && info.size() + lineBytes > limitBytes) {
        shorten(path, std::max<qint64>(limitBytes / 2 - lineBytes, 0));
    }
    TextFileWriter trace(path, TextFileWriter::Mode::Append);
    if (!trace.writeLine(text) || !trace.close()) {
        cannotWrite(path);
    }
}

} // namespace kvr::mendero
