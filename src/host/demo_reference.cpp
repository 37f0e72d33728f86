#include "demo_reference.h"

#include "error.h"
#include "file_write_failure.h"
#include "paths.h"
#include "whole_file_writer.h"

#include <QFile>

namespace kvr::host {

namespace {

// Path/File access error of the runtime.

} // namespace

QByteArray helpPage() {
    QFile page(QStringLiteral(":/help/declaro.html"));
    if (!page.open(QIODevice::ReadOnly)) {
        return {};
    }
    return page.readAll();
}

QString helpPagePath(const QString& installationFolder) {
    return paths::withFinalSeparator(installationFolder) + QStringLiteral("0QZN/declaro.html");
}

void addDemoReference(db::Database& db, const QString& installationFolder) {
    // Plain inserts: the demo's rows have keys that upgrado does not write, and
    // the database is new.
    const QString insert = QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, "
                                          "Correl_param) VALUES (?, ?, ?, ?)");
    for (const DemoParamRow& row : demoReferenceRows()) {
        db.execute(insert, {row.numero, row.argumento, row.funcion, row.correl});
    }
    const QString path = helpPagePath(installationFolder);
    const QByteArray page = helpPage();
    // Written whole or not at all, with the folder's usual permissions (a copy
    // of the resource file would be read-only).
    WholeFileWriter writer(path);
    if (page.isEmpty() || !writer.write(page) || !writer.commit()) {
        const Error cause = fileWriteFailure(path, writer.noRoom());
        throw Error(cause.number(), QStringLiteral("No se pudo escribir la página de ayuda %1. %2")
                                        .arg(path, cause.description()));
    }
}

} // namespace kvr::host
