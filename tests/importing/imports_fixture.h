#pragma once

#include "assistants_fixture.h"
#include "register_imports.h"

#include <QTemporaryDir>

namespace kvr::test {

// The assistants' fixture with the import dialogs registered beside them:
// reports go to a folder of their own and the reports the viewer would show
// are recorded.
struct ImportsFixture : AssistantsFixture {
    QTemporaryDir reportFolder;
    QStringList reportsShown;
    QString startFolder;

    ImportsFixture() {
        importing::registerImports(
            app.services.forms, servicesFactory(), presenter(),
            importing::ImportEnvironment{[this] { return reportFolder.path(); },
                                         [] { return QStringLiteral("tester"); },
                                         [this](const QString& file) { reportsShown << file; },
                                         [this] { return startFolder; }});
    }

    // The rows of a query, each its columns joined by "|", Null as "~".
    QStringList rows(const QString& sql) {
        QStringList out;
        db::Query q = db().query(sql);
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i) {
                row << (q.value(i).isNull() ? QStringLiteral("~") : q.text(i));
            }
            out << row.join(u'|');
        }
        return out;
    }
};

} // namespace kvr::test
