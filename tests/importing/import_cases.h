#pragma once

#include "imports_fixture.h"
#include "same_lines.h"
#include "text_file.h"
#include "text_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace kvr::test {

// A case folder of an import: "input.txt" (the file imported; a case without
// one runs with the file missing), optionally "seed.txt" (imported first,
// unchecked), "expected_run.txt" (the outcome and the counts on the first
// line, then every message shown), "expected_rows.txt" (the rows of the
// working table afterwards) and "expected_report.txt" (the report file,
// absent when none stays).
struct ImportCaseFolder {
    QString dir;
    QStringList file(const QString& name) const {
        return readTextLines(dir + u'/' + name).value_or(QStringList{});
    }
    bool has(const QString& name) const { return QFile::exists(dir + u'/' + name); }
};

inline QString outcomeName(importing::ImportOutcome outcome) {
    switch (outcome) {
    case importing::ImportOutcome::NoFile:
        return QStringLiteral("NoFile");
    case importing::ImportOutcome::Refused:
        return QStringLiteral("Refused");
    case importing::ImportOutcome::Failed:
        return QStringLiteral("Failed");
    case importing::ImportOutcome::Completed:
        return QStringLiteral("Completed");
    }
    return {};
}

// The rows of a query, their columns joined by "|", Null written "<null>".
inline QStringList dumpRows(db::Database& db, const QString& sql, int columns) {
    QStringList out;
    db::Query rows = db.query(sql);
    while (rows.next()) {
        QStringList cells;
        for (int c = 0; c < columns; ++c) {
            const QVariant v = rows.value(c);
            cells.append(v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out.append(cells.join(u'|'));
    }
    return out;
}

// Copies a case's file into the import folder under the member's file name.
inline void placeImportFile(const ImportCaseFolder& folder, const QString& source,
                            const QString& target) {
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(folder.dir + u'/' + source, target));
}

// What one run of a case gives: the first line of "expected_run.txt" and
// the report file that stays ("" when none).
struct CaseResult {
    QString runLine;
    QString reportPath;
};

// What a case needs of its import's test, for any import.
struct CaseSteps {
    QString importFile; // where the import looks for its file
    std::function<CaseResult()> run;
    std::function<QStringList()> rows;     // the working table's rows
    std::function<QStringList()> messages; // the texts shown since the last call
};

// Imports the case's seed (when it has one) and its input (a case without
// "input.txt" runs with no file at all), then compares the run, the rows and
// the report with the case's expectations.
inline void checkCaseSteps(const ImportCaseFolder& folder, const CaseSteps& steps) {
    if (folder.has(QStringLiteral("seed.txt"))) {
        placeImportFile(folder, QStringLiteral("seed.txt"), steps.importFile);
        steps.run();
        steps.messages();
    }
    if (folder.has(QStringLiteral("input.txt"))) {
        placeImportFile(folder, QStringLiteral("input.txt"), steps.importFile);
    } else {
        QFile::remove(steps.importFile);
    }
    const CaseResult result = steps.run();
    QStringList outcome{result.runLine};
    outcome << steps.messages();
    expectSameLines(folder.file(QStringLiteral("expected_run.txt")), outcome,
                    QStringLiteral("run"));
    expectSameLines(folder.file(QStringLiteral("expected_rows.txt")), steps.rows(),
                    QStringLiteral("rows"));
    const QStringList report = result.reportPath.isEmpty()
                                   ? QStringList{}
                                   : readTextLines(result.reportPath).value_or(QStringList{});
    expectSameLines(folder.file(QStringLiteral("expected_report.txt")), report,
                    QStringLiteral("report"));
}

// What a case of a text-file import needs of its test.
struct CaseRunner {
    QString importFile; // where the import looks for its file
    QString reportDir;  // where the reports are written
    std::function<importing::ImportRun()> run;
    std::function<QStringList()> rows;     // the working table's rows
    std::function<QStringList()> messages; // the texts shown since the last call
};

// A text-file import's case: the first line of the run holds the outcome
// and the three counts.
inline void checkCase(const ImportCaseFolder& folder, const CaseRunner& runner) {
    const auto run = [&runner] {
        const importing::ImportRun result = runner.run();
        return CaseResult{
            QStringLiteral("%1 %2 %3 %4")
                .arg(outcomeName(result.outcome))
                .arg(result.added)
                .arg(result.modified)
                .arg(result.rejected),
            result.reportFile.isEmpty() ? QString() : runner.reportDir + u'/' + result.reportFile};
    };
    checkCaseSteps(folder, CaseSteps{runner.importFile, run, runner.rows, runner.messages});
}

} // namespace kvr::test
