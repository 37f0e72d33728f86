#pragma once

#include "printout_cases.h"

#include <functional>

// A case folder of one annex printer run on its own: "job.txt" (as the
// print-out's cases, plus "pagina", the last page index before the annex),
// "rows.txt" (the stored return), "expected.PRN" (the commands the annex
// writes, byte for byte) and "expected_last_page.txt" (the page index the
// annex leaves). The folders stand in KVR_ANNEX_CASES_DIR.
namespace kvr::test {

using AnnexPrinter = std::function<void(ReturnPrintJob&)>;

inline PrintoutCase annexCase(const char* name) {
    return {QStringLiteral(KVR_ANNEX_CASES_DIR "/") + QString::fromLatin1(name)};
}

struct AnnexRun : PrintoutRun {
    // Stores the case's return and writes what `annex` draws for it into a
    // spool file of its own; the job as the annex left it.
    ReturnPrintJob print(const PrintoutCase& c, const AnnexPrinter& annex, QStringList& lines) {
        store(c);
        const QString path = database.folder() + QStringLiteral("annex.PRN");
        QFile::remove(path);
        SpoolWriter writer(path);
        SpoolTarget target(writer);
        ReturnPrintJob job{
            session.db(), target, testServices.services.util, testServices.services.messages,
            PrintedReturn{c.job("ruc"), QStringLiteral("2006"), QStringLiteral("0QZN"),
                          c.job("historico") == u"1", c.job("correl")}};
        job.gbConAnexos = true;
        job.values = pCargaValores(job.db, job.printed);
        job.counts = countFamilies(job.db, job.printed);
        job.giPagina = c.job("pagina").toInt();
        annex(job);
        writer.close();
        lines = readTextLines(path).value_or(QStringList{});
        return job;
    }

    // The case's expected spool lines and last page.
    void expectCase(const char* name, const AnnexPrinter& annex) {
        SCOPED_TRACE(name);
        const PrintoutCase c = annexCase(name);
        QStringList lines;
        const ReturnPrintJob job = print(c, annex, lines);
        expectSameLines(c.lines("expected.PRN"), lines, QStringLiteral("spool"));
        EXPECT_EQ(QString::number(job.giPagina), c.lines("expected_last_page.txt").value(0));
    }
};

} // namespace kvr::test
