// Opens the working-return and the sent-return chooser (their models: the
// list read into the grid's model, the cursor on its first row) over 1,000,
// 10,000 and 100,000 returns, for a user who sees the whole firm and for a
// staff user who sees one taxpayer in a hundred. Prints each median time, its
// growth per tenfold (10 is linear) and, as the baseline run by turns with
// it, the same rows read raw by one SELECT, with the median ratio of the
// model to it. Target: no worse than linear, under 300 ms at 100,000 returns.
#include "bench_rounds.h"
#include "frm_cont_abrir_env_model.h"
#include "frm_cont_abrir_model.h"
#include "host_tables.h"

#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kvr;

namespace {

// Rounds of each of the model and the raw read, for every size and user.
constexpr int kRounds = 5;
// Returns are dealt out round-robin through i % kUsers, so usuario7 owns one return in a hundred.
// main registers the same hundred names in CLAVES.
constexpr int kUsers = 100;
// The sizes are cumulative: growTo adds only the rows between the previous size and the next.
const std::vector<int> kSizes{1000, 10000, 100000};

// Adds returns (a taxpayer of a user, its working return and one sent copy)
// until the database holds `total`.
void growTo(db::Database& db, int from, int total) {
    // One transaction around every insert of a step, so each step commits once rather than once
    // per row.
    db::Transaction t(db);
    db::Statement cont(db, "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) "
                           "VALUES (6, ?, ?, ?)");
    db::Statement cab(db, "INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, fec_pro, "
                          "estado, rectifica, cNumero) VALUES (6, ?, '2006', '0QZN', "
                          "'31/03/2007', ?, '0', '000000')");
    db::Statement hcab(db, "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, "
                           "NORDEN, FEC_ENV, CONTROL, fec_pro, estado, rectifica, cNumero) VALUES "
                           "(6, ?, '2006', '0QZN', '001', ?, '2007-04-02', ?, '31/03/2007', 0, "
                           "'0', '000000')");
    // Starting at `from` keeps rows from earlier sizes. Each i adds one CONT, one CAB and one HCAB
    // row, all under the same ruc.
    for (int i = from; i < total; ++i) {
        // Numbers spread over the range, so the lists are not in insertion order.
        const QString ruc =
            QString::number(20000000000LL + (static_cast<long long>(i) * 7919) % 1000000000LL);
        cont.reset();
        cont.bindAll({ruc, QStringLiteral("usuario%1").arg(i % kUsers),
                      QStringLiteral("EMPRESA NÚMERO %1 SOCIEDAD ANÓNIMA").arg(i)});
        cont.step();
        cab.reset();
        // Every tenth return gets estado 9 and the rest 0. Example: i = 30 gives 9, i = 31 gives
        // 0.
        cab.bindAll({ruc, (i % 10 == 0) ? 9 : 0});
        cab.step();
        hcab.reset();
        // NORDEN is 100000 + i. CONTROL is i right-aligned to width 8 with spaces; example: i = 42
        // gives "      42".
        hcab.bindAll({ruc, static_cast<double>(100000 + i), QStringLiteral("%1").arg(i, 8)});
        hcab.step();
    }
    t.commit();
}

// The rows of the list read straight off SQLite, every column in its stored type.
int readRaw(db::Database& db, const char* sql, const QString& usuario) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.handle(), sql, -1, &stmt, nullptr);
    const QByteArray user = usuario.toUtf8();
    // Only the per-user query has a parameter; the firm-wide one has none, so nothing is bound for
    // it.
    if (sqlite3_bind_parameter_count(stmt) == 1) {
        sqlite3_bind_text(stmt, 1, user.constData(), static_cast<int>(user.size()),
                          SQLITE_TRANSIENT);
    }
    int rows = 0;
    double sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                sum += sqlite3_column_double(stmt, c);
                break;
            case SQLITE_TEXT:
                // Text adds its byte length plus its first byte.
                sum += sqlite3_column_bytes(stmt, c) + *sqlite3_column_text(stmt, c);
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return sum > 0 ? rows : 0;
}

// Index 0 is the firm-wide list and index 1 the per-user one, matching users[u] in main. In SQLite
// a CROSS JOIN keeps CONT as the outer loop, so the filter on USUARIO is applied first.
const char* const kRawWorking[2] = {
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.ESTADO FROM CAB AS A, CONT AS B "
    "WHERE A.DOC_ID_D = B.DOC_ID_D AND A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND "
    "A.PERIODO = '2006' AND A.FORMULARIO = '0QZN' ORDER BY A.DOC_ID_D",
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.ESTADO FROM CONT AS B CROSS JOIN "
    "CAB AS A WHERE A.DOC_ID_D = B.DOC_ID_D AND A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND "
    "A.PERIODO = '2006' AND A.FORMULARIO = '0QZN' AND B.USUARIO = ? ORDER BY A.DOC_ID_D"};
// The sent list orders each taxpayer's copies newest first, by FEC_ENV and then CORREL.
const char* const kRawSent[2] = {
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, A.FEC_ENV, A.CONTROL, "
    "A.CORREL FROM HCAB AS A, CONT AS B WHERE A.DOC_ID_D = B.DOC_ID_D AND A.TIP_DOC_D = 6 AND "
    "B.TIP_DOC_D = 6 AND A.PERIODO = '2006' AND A.FORMULARIO = '0QZN' "
    "ORDER BY A.DOC_ID_D, A.FEC_ENV DESC, A.CORREL DESC",
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, A.FEC_ENV, A.CONTROL, "
    "A.CORREL FROM CONT AS B CROSS JOIN HCAB AS A WHERE A.DOC_ID_D = B.DOC_ID_D AND "
    "A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.PERIODO = '2006' AND A.FORMULARIO = '0QZN' AND "
    "B.USUARIO = ? ORDER BY A.DOC_ID_D, A.FEC_ENV DESC, A.CORREL DESC"};

// Model and raw are median milliseconds. Ratio is the median of the per-pair ratios, not model /
// raw.
struct Figures {
    double model = 0;
    double raw = 0;
    double ratio = 0;
    int rows = 0;
};

// The model's and the raw SELECT's rounds by turns, each giving its rows.
bool measure(Figures& figures, const QString& label, const std::function<int()>& model,
             const std::function<int()>& raw) {
    // Both row counts are overwritten each round, so the check below compares the last model round
    // with the last raw round.
    int rawRows = 0;
    // Each alternated function returns the milliseconds of one timed call; the row counts are
    // carried out through the captured references.
    const auto times = bench::alternate(
        label, kRounds, [&] { return bench::timed([&] { figures.rows = model(); }); },
        [&] { return bench::timed([&] { rawRows = raw(); }); });
    // A difference in row counts fails the size, just as a failed round does.
    if (!times || rawRows != figures.rows) {
        std::printf("%s: the model read %d rows, the raw SELECT %d\n", qPrintable(label),
                    figures.rows, rawRows);
        return false;
    }
    figures.model = times->medianMeasured();
    figures.raw = times->medianBaseline();
    figures.ratio = times->medianRatio();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A --callgrind run ends here with the child's exit code.
    if (const auto counted = bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.db");
    {
        auto created = db::Database::create(path);
        createHostTables(*created);
        // 'jefe' gets Tipo '0' and the hundred users Tipo '1'; jefe is the user the report shows
        // as seeing the whole firm.
        created->execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('jefe', '0')");
        for (int u = 0; u < kUsers; ++u) {
            created->execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, '1')",
                             {QStringLiteral("usuario%1").arg(u)});
        }
    }
    ScriptedMessages messages;
    const SystemClock clock;
    NoBusyState busy;
    AppServices services(messages, clock, busy);
    Session session;
    session.connection.gdbBase = db::Database::open(path);
    db::Database& db = session.db();
    StatusPanels panels;

    const char* users[2] = {"jefe", "usuario7"};
    const char* chooserNames[2] = {"working-return chooser", "sent-return chooser"};
    // figures[chooser][user][size]
    Figures figures[2][2][3];
    // The number of returns already in the database, so growTo adds only the rest.
    int held = 0;
    for (std::size_t s = 0; s < kSizes.size(); ++s) {
        growTo(db, held, kSizes[s]);
        held = kSizes[s];
        // Folds the write-ahead log back into the database file after each growth, so the timed
        // reads do not start with the log of the bulk insert.
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
        for (int u = 0; u < 2; ++u) {
            // The models below are built from this session after the switch, so each user's pass
            // reads as that user.
            session.connection.gsUsuario = QString::fromLatin1(users[u]);
            const QString at = QStringLiteral(" at %1, %2").arg(kSizes[s]).arg(users[u]);
            if (!measure(
                    figures[0][u][s], QStringLiteral("working-return chooser") + at,
                    [&] {
                        FrmContAbrirModel model(services, session, panels, 1);
                        model.pCargadatos();
                        return model.list().rowCount();
                    },
                    [&] { return readRaw(db, kRawWorking[u], users[u]); })) {
                return 1;
            }
            // Set before the sent chooser and never reset, so it stays 1 for every later round as
            // well.
            session.exchange.giModo = 1;
            if (!measure(
                    figures[1][u][s], QStringLiteral("sent-return chooser") + at,
                    [&] {
                        FrmContAbrirEnvModel model(services, session, panels);
                        model.cargar();
                        return model.list().rowCount();
                    },
                    [&] { return readRaw(db, kRawSent[u], users[u]); })) {
                return 1;
            }
        }
    }
    // Checked once, after every size: any message shown by a chooser fails the whole run.
    if (!messages.shown().empty()) {
        std::printf("a chooser showed a message: %s\n", qPrintable(messages.shown()[0].text));
        return 1;
    }

    std::printf("median of %d openings, by turns with the raw SELECT; growth = time / time at a "
                "tenth of the returns; ratio = median of the pairs' model / raw\n\n",
                kRounds);
    for (int c = 0; c < 2; ++c) {
        for (int u = 0; u < 2; ++u) {
            std::printf("%s, user %s (%s):\n", chooserNames[c], users[u],
                        u == 0 ? "the whole firm" : "one taxpayer in a hundred");
            std::printf("  %8s %7s %11s %7s %11s %7s\n", "returns", "rows", "model ms", "growth",
                        "raw ms", "ratio");
            for (std::size_t s = 0; s < kSizes.size(); ++s) {
                const Figures& f = figures[c][u][s];
                // Left blank at the first size. Example: 20 ms at 10,000 and 200 ms at 100,000
                // prints 10.0.
                char growth[16] = "";
                if (s > 0) {
                    std::snprintf(growth, sizeof growth, "%.1f",
                                  f.model / figures[c][u][s - 1].model);
                }
                std::printf("  %8d %7d %11.2f %7s %11.2f %7.2f\n", kSizes[s], f.rows, f.model,
                            growth, f.raw, f.ratio);
            }
        }
    }
    // Only the whole-firm user at the largest size counts toward the target.
    const double worst = std::max(figures[0][0][2].model, figures[1][0][2].model);
    std::printf("\nslowest opening at %d returns: %.1f ms (target < 300 ms, growth <= 10)\n",
                kSizes.back(), worst);
    return 0;
}
