#pragma once

#include "assistants_fixture.h"
#include "register_imports.h"

#include <QTemporaryDir>

namespace kvr::test {

// The assistants' fixture with the import dialogs registered beside them:
// reports go to a folder of their own, the reports the viewer would show
// are recorded, and the status bar names the declarant.
struct ImportsFixture : AssistantsFixture {
    QTemporaryDir reportFolder;
    QStringList reportsShown;
    QString startFolder;
    QString panelRazon = QStringLiteral("EMPRESA DE PRUEBA SAC");

    ImportsFixture() {
        importing::registerImports(
            app.services.forms, servicesFactory(), presenter(),
            importing::ImportEnvironment{
                [this] { return reportFolder.path(); }, [] { return QStringLiteral("tester"); },
                [this](const QString& file) { reportsShown << file; },
                [] { return QString(kDeclarant); }, [this] { return panelRazon; },
                [this] { return startFolder; }});
    }
};

} // namespace kvr::test
