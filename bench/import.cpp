// The retentions import of a 100,000-line file through fImportaArchivo
// beside a raw load of the same lines: each line split on "|" and inserted
// into the same table by one prepared INSERT, in one transaction. Both read
// the file; they run by turns. Prints the median times, the lines per second
// and the median ratio of the throughputs (target: the import at least half
// the raw load's).
#include "bench_rounds.h"
#include "retention_import.h"
#include "text_file.h"
#include "upgraded_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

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

// The raw load: the return's rows emptied, every line split on "|" and
// inserted with one prepared statement, in one transaction.
double rawLoad(db::Database& db, const QString& path, int& lines) {
    bench::Span span;
    const auto text = readTextLines(path);
    if (!text) {
        return -1;
    }
    db::Transaction transaction(db, db::Transaction::Kind::Immediate);
    db.execute(QStringLiteral("DELETE FROM TMPFQZNREDUIT") + kReturnRows, {kRuc});
    db::Statement insert(
        db, QStringLiteral("INSERT INTO TMPFQZNREDUIT (tip_doc_d, doc_id_d, periodo, formulario, "
                           "tipo_doc, nro_doc, num_correlativo, tipo_des, des_nom_razon, "
                           "des_apellido_p, des_apellido_m, des_nombres, fec_dist_div, "
                           "mto_imp_base, mto_retenc, fec_pago, cnumero) VALUES (6, ?, '2006', "
                           "'0QZN', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '000000')"));
    int correlative = 0;
    for (const QString& line : *text) {
        const QStringList f = line.split(u'|');
        insert.bindAll({kRuc, f.at(0).toInt(), f.at(1), ++correlative, f.at(2),
                        f.at(3) + u' ' + f.at(4) + QStringLiteral(", ") + f.at(5), f.at(3), f.at(4),
                        f.at(5), isoOf(f.at(7)), f.at(8),
                        QString::number(f.at(8).toDouble() * 0.041, 'f', 2), isoOf(f.at(9))});
        insert.step();
        insert.reset();
    }
    transaction.commit();
    lines = correlative;
    return span.stop();
}

// The import of the same file, as the dialog runs it.
double import(db::Database& db, const QString& folder, const QString& reports, long& added) {
    ScriptedMessages messages;
    const cUtilitarios util(messages);
    const FixedClock clock(QDateTime(QDate(2007, 3, 15), QTime(10, 0)));
    const importing::ImportContext context{
        db, messages, clock, reports, QStringLiteral("bench"), kRuc, QStringLiteral("Importar")};
    bench::Span span;
    const importing::ReturnKey key{kRuc};
    const auto member = importing::retentionImport(db, util, key);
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
        [&] { return import(db, folder.path(), reports.path(), added); },
        [&] { return rawLoad(db, file, rawLines); });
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
    return 0;
}
