// The retentions import of a 100,000-line file through fImportaArchivo
// beside a raw load of the same lines: each line split on "|" and inserted
// into the same table by one prepared INSERT, in one transaction. Both read
// the file; they run by turns. Prints the median times, the lines per second
// and the median ratio of the throughputs (target: the import at least half
// the raw load's). Then the same for the box-detail import of box 140 at
// 5,000 and 20,000 lines, and how the time per line grows from the one to
// the other (about 1 when the time grows in proportion to the lines).
#include "bench_rounds.h"
#include "box_detail_import.h"
#include "retention_import.h"
#include "text_file.h"
#include "uit.h"
#include "upgraded_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100066603");
constexpr int kRounds = 5;
const QString kReturnRows =
    QStringLiteral(" WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2006' AND "
                   "formulario = '0QZN'");

// `count` valid lines: documents of type 1 (eight digits), names, the
// agreement and payment dates, a base with decimals.
bool writeLines(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(10000000 + i);
        const QString day = QString::number(1 + i % 28).rightJustified(2, u'0');
        const QString month = QString::number(4 + i % 9).rightJustified(2, u'0');
        const QString line = QStringLiteral("1|") + number +
                             QStringLiteral("|1|PEREZ|GOMEZ|JUAN||") + QStringLiteral("200603") +
                             day + u'|' + QString::number(100 + i % 50000) +
                             QStringLiteral(".50|2006") + month + QStringLiteral("15|\r\n");
        file.write(line.toLatin1());
    }
    return true;
}

// "yyyymmdd" as the ISO text the date columns hold.
QString isoOf(const QString& day) {
    return day.left(4) + u'-' + day.mid(4, 2) + u'-' + day.mid(6, 2);
}

// The values a line binds into the raw load's INSERT, given its fields and
// its number (from 1).
using LineValues = std::function<db::Params(const QStringList& fields, int number)>;

// The raw load: the return's rows of `table` emptied, every line split on
// "|" and inserted with one prepared statement, in one transaction.
double rawLoad(db::Database& db, const QString& path, const QString& table,
               const QString& insertSql, const LineValues& valuesOf, int& lines) {
    bench::Span span;
    const auto text = readTextLines(path);
    if (!text) {
        return -1;
    }
    db::Transaction transaction(db, db::Transaction::Kind::Immediate);
    db.execute(QStringLiteral("DELETE FROM ") + table + kReturnRows, {kRuc});
    db::Statement insert(db, insertSql);
    lines = 0;
    for (const QString& line : *text) {
        insert.bindAll(valuesOf(line.split(u'|'), ++lines));
        insert.step();
        insert.reset();
    }
    transaction.commit();
    return span.stop();
}

// The raw load of the retentions.
double rawRetentionsLoad(db::Database& db, const QString& path, int& lines) {
    return rawLoad(
        db, path, QStringLiteral("TMPFQZNREDUIT"),
        QStringLiteral("INSERT INTO TMPFQZNREDUIT (tip_doc_d, doc_id_d, periodo, formulario, "
                       "tipo_doc, nro_doc, num_correlativo, tipo_des, des_nom_razon, "
                       "des_apellido_p, des_apellido_m, des_nombres, fec_dist_div, "
                       "mto_imp_base, mto_retenc, fec_pago, cnumero) VALUES (6, ?, '2006', "
                       "'0QZN', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '000000')"),
        [](const QStringList& f, int number) {
            return db::Params{
                kRuc,          f.at(0).toInt(),
                f.at(1),       number,
                f.at(2),       f.at(3) + u' ' + f.at(4) + QStringLiteral(", ") + f.at(5),
                f.at(3),       f.at(4),
                f.at(5),       isoOf(f.at(7)),
                f.at(8),       QString::number(f.at(8).toDouble() * 0.041, 'f', 2),
                isoOf(f.at(9))};
        },
        lines);
}

// The member an import runs with, made with the program's helper object.
using MemberOf = std::function<importing::TextImportMember(const cUtilitarios&)>;

// An import of the file in `folder`, as the dialog runs it: its time, or
// -1 when it did not complete with every line added.
double import(db::Database& db, const QString& folder, const QString& reports,
              const MemberOf& memberOf, long& added) {
    ScriptedMessages messages;
    const cUtilitarios util(messages);
    const FixedClock clock(QDateTime(QDate(2007, 3, 15), QTime(10, 0)));
    const importing::ImportContext context{
        db, messages, clock, reports, QStringLiteral("bench"), kRuc, QStringLiteral("Importar")};
    bench::Span span;
    const auto member = memberOf(util);
    const importing::ImportRun run = importing::fImportaArchivo(context, member, folder);
    const double elapsed = span.stop();
    if (run.outcome != importing::ImportOutcome::Completed || run.rejected != 0 ||
        !messages.shown().empty()) {
        std::fprintf(stderr, "the import did not complete: %ld rejected %s\n", run.rejected,
                     messages.shown().empty() ? "" : qPrintable(messages.shown().front().text));
        return -1;
    }
    added = run.added;
    return elapsed;
}

const QString kBox = QStringLiteral("140");

// `count` valid lines of the box detail: documents of type 1 (eight
// digits), the names, a balance.
bool writeBoxDetailLines(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const QString line = QStringLiteral("1|") + QString::number(10000000 + i) +
                             QStringLiteral("||PEREZ|GOMEZ|JUAN||") +
                             QString::number(20000 + i % 500000) + QStringLiteral("|\r\n");
        file.write(line.toLatin1());
    }
    return true;
}

// The raw load of the box detail.
double rawBoxDetailLoad(db::Database& db, const QString& path, int& lines) {
    return rawLoad(
        db, path, QStringLiteral("TMPFMBWCASEF"),
        QStringLiteral("INSERT INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, formulario, "
                       "semana, Casilla, tipo_doc, nro_doc, tipo_des, des_nom_razon, "
                       "des_apellido_p, des_apellido_m, des_nombres, saldo, cnumero) VALUES "
                       "(6, ?, '2006', '0QZN', 0, ?, ?, ?, '1', ?, ?, ?, ?, ?, '000000')"),
        [](const QStringList& f, int) {
            return db::Params{kRuc,
                              kBox,
                              f.at(0).toInt(),
                              f.at(1),
                              f.at(3) + u' ' + f.at(4) + QStringLiteral(", ") + f.at(5),
                              f.at(3),
                              f.at(4),
                              f.at(5),
                              f.at(7)};
        },
        lines);
}

// The box-detail import of the same file, as the dialog runs it, into a box
// emptied first (before the clock starts), so that every round adds its rows.
double importBoxDetail(db::Database& db, const QString& folder, const QString& reports,
                       long& added) {
    db.execute(QStringLiteral("DELETE FROM TMPFMBWCASEF") + kReturnRows, {kRuc});
    const importing::ReturnKey key{kRuc};
    const double uit = details::uitOfPeriod(db, key.periodo);
    return import(
        db, folder, reports,
        [&](const cUtilitarios& util) {
            return importing::boxDetailImport(db, util, key, kBox, uit);
        },
        added);
}

// The box-detail import of `count` lines beside its raw load; prints them
// and gives the import's median time per line (negative when it failed).
double boxDetailFigure(db::Database& db, int count) {
    const QTemporaryDir folder;
    const QTemporaryDir reports;
    const QString file =
        folder.filePath(QStringLiteral("0QZN") + kRuc + kBox + QStringLiteral(".TXT"));
    if (!writeBoxDetailLines(file, count)) {
        return -1;
    }
    int rawLines = 0;
    long added = 0;
    const auto times = bench::alternate(
        QStringLiteral("box detail %1 / raw").arg(count), kRounds,
        [&] { return importBoxDetail(db, folder.path(), reports.path(), added); },
        [&] { return rawBoxDetailLoad(db, file, rawLines); });
    if (!times || rawLines != added) {
        return -1;
    }
    const double raw = times->medianBaseline();
    const double imported = times->medianMeasured();
    std::printf("box-detail lines:         %d, %zu rounds of each by turns\n", count,
                times->measured.size());
    std::printf("raw split and INSERT:     %.1f ms (%.0f lines/s), median\n", raw,
                rawLines / (raw / 1000));
    std::printf("fImportaArchivo (box %s): %.1f ms (%.0f lines/s), median\n", qPrintable(kBox),
                imported, static_cast<double>(added) / (imported / 1000));
    std::printf("throughput box detail / raw: %.2f (%s)\n", times->medianInverseRatio(),
                qPrintable(times->pairsNote(true)));
    return imported / count;
}

} // namespace

// Usage: import [lines] [--callgrind] (100000 lines unless told).
int main(int argc, char** argv) {
    if (const auto counted = bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    test::UpgradedDatabase database;
    db::Database& db = database.db();
    db.execute(QStringLiteral("DELETE FROM PARAM WHERE Numero = '916'"));
    db.execute(QStringLiteral("INSERT INTO PARAM VALUES ('916', '20030101', ' 0.041', '000')"));
    const QTemporaryDir folder;
    const QTemporaryDir reports;
    const QString file =
        folder.filePath(QStringLiteral("0QZN") + kRuc + QStringLiteral("RETENC41.TXT"));
    if (count <= 0 || !writeLines(file, count)) {
        std::fprintf(stderr, "usage: import [lines] [--callgrind]\n");
        return 1;
    }
    int rawLines = 0;
    long added = 0;
    const auto times = bench::alternate(
        QStringLiteral("import / raw"), kRounds,
        [&] {
            return import(
                db, folder.path(), reports.path(),
                [&](const cUtilitarios& util) {
                    return importing::retentionImport(db, util, importing::ReturnKey{kRuc});
                },
                added);
        },
        [&] { return rawRetentionsLoad(db, file, rawLines); });
    if (!times || rawLines != added) {
        return 1;
    }
    const double raw = times->medianBaseline();
    const double imported = times->medianMeasured();
    std::printf("lines:                    %d, %zu rounds of each by turns\n", count,
                times->measured.size());
    std::printf("raw split and INSERT:     %.1f ms (%.0f lines/s), median\n", raw,
                rawLines / (raw / 1000));
    std::printf("fImportaArchivo:          %.1f ms (%.0f lines/s), median\n", imported,
                static_cast<double>(added) / (imported / 1000));
    std::printf("throughput import / raw:  %.2f (target >= 0.50; %s)\n",
                times->medianInverseRatio(), qPrintable(times->pairsNote(true)));

    const double small = boxDetailFigure(db, 5000);
    const double large = boxDetailFigure(db, 20000);
    if (small <= 0 || large <= 0) {
        return 1;
    }
    std::printf("box detail, time per line at 20000 / at 5000 lines: %.2f (target <= 1.5: "
                "growth no worse than linear)\n",
                large / small);
    return 0;
}
