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

    // Registers the imports into `forms` of the test's own, each dialog made
    // over `messages` and `busy` and shown by nobody (the test makes its
    // window over it); reports go to the fixture's folder, none is viewed.
    void registerImportsInto(FormRegistry& forms, Messages& messages, BusyState& busy) {
        importing::registerImports(
            forms,
            [this, &forms, &messages, &busy] {
                details::DetailServices services{db(), messages, app.services.util, busy, forms};
                services.exchange = &exchange;
                services.clock = clock;
                return services;
            },
            [](details::DetailDialog&) {},
            importing::ImportEnvironment{[this] { return reportFolder.path(); },
                                         [] { return QStringLiteral("tester"); },
                                         [](const QString&) {}, [] { return QString(); }});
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
