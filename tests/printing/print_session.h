#pragma once

#include "environment_variable_set.h"
#include "messages.h"
#include "session.h"
#include "temp_database.h"
#include "test_services.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kvr::test {

// A session over a database with the host tables and an RPT folder, whose
// reports are printed into the PDF file `pdf`.
class PrintSession : public testing::Test {
protected:
    explicit PrintSession(const char* pdfName)
        : pdf(fixture.folder() + QString::fromLatin1(pdfName)) {}

    test::TempDatabase fixture;
    Session session;
    test::TestServices testServices;
    AppServices& services = testServices.services;
    ScriptedMessages& messages = testServices.messages;
    QString pdf;
    // What a test sets KVR_PRINT_PDF to is undone with it.
    const EnvironmentVariableSet printTarget{"KVR_PRINT_PDF", pdf.toUtf8()};

    void SetUp() override {
        QDir(fixture.folder()).mkdir("RPT");
        session.config.gsDirRpt = fixture.folder() + "RPT";
        session.connection.gsUsuario = "ana";
        session.connection.gdbBase = db::Database::open(fixture.path(), {200});
    }
};

} // namespace kvr::test
