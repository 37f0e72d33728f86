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
};

} // namespace kvr::test
