#pragma once

#include "case_folder.h"
#include "case_rows.h"
#include "db_database.h"
#include "print_entry.h"
#include "return_printout.h"
#include "same_lines.h"
#include "test_services.h"
#include "text_file.h"
#include "upgraded_database.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <set>

// A case folder of the return print-out: "job.txt" (the print job, one
// "name=value" a line: ruc, razon, historico, correl, control, anexos),
// "rows.txt" (the stored return: one row a line, "TABLE|column=value|...",
// "<null>" for Null), "expected.PRN" (the spool file byte for byte) and
// "expected_pages.txt" (the page count). The folders stand in
// KVR_PRINTOUT_CASES_DIR, which each program that reads them defines.
namespace kvr::test {

using PrintoutCase = CaseFolder;

// The case folder of that name.
inline PrintoutCase printoutCase(const char* name) {
    return {QStringLiteral(KVR_PRINTOUT_CASES_DIR "/") + QString::fromLatin1(name)};
}

// The installed return print-out over an upgraded database with an RPT
// folder: stores a case's return and writes its spool file "00000001.PRN".
struct PrintoutRun {
    UpgradedDatabase database;
    TestServices testServices;
    Session session;

    PrintoutRun() {
        QDir(database.folder()).mkdir("RPT");
        session.config.gsDirRpt = database.folder() + "RPT";
        session.connection.gdbBase = db::Database::open(database.path(), {200});
        setReturnPrintOut(testServices.services);
    }

    // Empties the return's tables that the case and the previous case fill
    // (the demo return of the installation included), then stores the case's
    // return. Catalogue rows a case adds (PARAM) stay for the later cases.
    void store(const PrintoutCase& c) {
        const QStringList rows = c.lines("rows.txt");
        for (const QString& row : rows) {
            if (!row.trimmed().isEmpty() && !row.startsWith(u"PARAM|")) {
                filled_.insert(row.section(u'|', 0, 0));
            }
        }
        for (const QString& table : filled_) {
            session.db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        }
        insertCaseRows(session.db(), rows);
    }

    // Prints the stored return as the case's job says; the spool file's path.
    QString printStored(const PrintoutCase& c) {
        session.print.gsRuc = c.job("ruc");
        session.print.gsRazonSocial = c.job("razon");
        session.exchange.gbDeclEnviada = c.job("historico") == u"1";
        session.print.gsCorrel = c.job("correl");
        session.print.gsNumControl = c.job("control");
        session.print.gbConAnexos = c.job("anexos") == u"1";
        session.print.gsArchivo = QStringLiteral("00000001.PRN");
        return writeReturnPrintOut(testServices.services, session);
    }

    // Stores the case's return and prints it.
    QString print(const PrintoutCase& c) {
        store(c);
        return printStored(c);
    }

private:
    std::set<QString> filled_;
};

} // namespace kvr::test
