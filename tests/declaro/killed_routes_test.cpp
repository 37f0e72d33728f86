// Each route of the return form that writes rows at once, made and accepted
// in declaro's windows by a program that is then killed with SIGKILL, the
// return still open: the host's send right after the kill sends the return
// as its last Grabar left it; declaro's next start finds every stored row as
// that save left it; the return opened again asks nothing at Salir and keeps
// them. Without a kill, the same route left with Salir "No" leaves every row
// as well.
#include "child_process.h"
#include "database_contents.h"
#include "db_database.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "host_tables.h"
#include "killed_routes.h"
#include "openers.h"
#include "query_rows.h"
#include "return_control_names.h"
#include "return_readers.h"
#include "return_sending.h"
#include "sent_tables.h"
#include "session.h"
#include "test_services.h"
#include "window_focus.h"
#include "window_steps.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace kvr::test {
namespace {

// Every stored row as it was `before`.
void expectRows(db::Database& db, const QStringList& before, const char* when) {
    const QStringList now = storedRows(db);
    EXPECT_TRUE(now == before) << when << ":\n" << firstDifferences(before, now).toStdString();
}

int keptCopyRows(db::Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + kLastSaveTable).toInt();
}

// The copy the host's send makes of the return: every row it writes into the
// history tables, or why it sends nothing. Kept only when asked; else
// rolled back, to tell what a send would make now.
QStringList sentCopy(db::Database& db, const QString& ruc, bool keep) {
    const FixedClock clock(QDateTime(QDate(2007, 3, 30), QTime(10, 0)));
    std::optional<db::Transaction> trial;
    if (!keep) {
        trial.emplace(db);
    }
    QStringList rows;
    try {
        const host::SentCopy copy = host::sendReturn(db, ruc, clock);
        for (const host::SentTable& sent : host::sentTables()) {
            for (const QString& row :
                 queryRows(db,
                           QStringLiteral("SELECT * FROM %1 WHERE DOC_ID_D = ? AND CORREL = ? "
                                          "ORDER BY rowid")
                               .arg(db::quoted(sent.history)),
                           {ruc, copy.correl})) {
                rows << sent.history + u'|' + row;
            }
        }
    } catch (const Error& e) {
        rows << QStringLiteral("not sent: ") + e.description();
    }
    return rows;
}

class KilledRoutes : public testing::Test {
protected:
    static void SetUpTestSuite() {
        installation_ = new SuiteInstallation;
        // The demo's return keeps a beneficiary with one expense, saved
        // through the form.
        withDeclaro([](TestServices& app, Session& session) {
            session.exchange.giModo = 1;
            EXPECT_TRUE(visitModal(
                [&] {
                    pAbreDeclaracion(app.services, 1, {host::kDemoRuc, kDemoRazon, false});
                },
                [&](QWidget& form) {
                    addStoredBeneficiary(form);
                    click(form, ctl::CmdGrabar);
                    EXPECT_FALSE(salirAnswering(form, app.messages, Answer::No));
                }));
        });
    }

    static void TearDownTestSuite() {
        delete installation_;
        installation_ = nullptr;
    }

    static QString windowsFolder() { return installation_->windowsFolder(); }
    static QString databasePath() { return installation_->databasePath(); }

    static QString rucOf(const KilledRoute& route) {
        return route.newReturn ? kNewReturnRuc : host::kDemoRuc;
    }

private:
    static SuiteInstallation* installation_;
};

SuiteInstallation* KilledRoutes::installation_ = nullptr;

class EveryKilledRoute : public KilledRoutes, public testing::WithParamInterface<KilledRoute> {};

TEST_P(EveryKilledRoute, AfterAKillTheLastSaveIsWhatIsStoredSentAndOpened) {
    const KilledRoute& route = GetParam();
    const QString ruc = rucOf(route);
    QStringList before;
    QStringList sent;
    {
        const auto db = db::Database::open(databasePath());
        before = storedRows(*db);
        sent = sentCopy(*db, ruc, false);
    }
    const QStringList shown = whatReadersShow(databasePath(), ruc);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KVR_WINDIR"), windowsFolder());
    environment.insert(QStringLiteral("KVR_KILLED_ROUTE"), QString::fromLatin1(route.name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Killed killed = runAndKill(programFolder() + QStringLiteral("/killed_route_child"), {},
                                     environment, announcedWork("route accepted", {}), 0, true);
    ASSERT_TRUE(killed.began) << killed.output.toStdString();
    ASSERT_TRUE(killed.inside) << killed.output.toStdString();
    {
        const auto db = db::Database::open(databasePath());
        const QStringList left = storedRows(*db);
        EXPECT_EQ(left != before, route.writesStoredRows)
            << "what the route stored at once:\n"
            << firstDifferences(before, left).toStdString();
        // A copy only where something was written in place.
        EXPECT_EQ(keptCopyRows(*db) > 0, route.writesStoredRows);
        const QStringList copied = sentCopy(*db, ruc, true);
        EXPECT_TRUE(copied == sent) << "the send right after the kill:\n"
                                    << firstDifferences(sent, copied).toStdString();
    }
    const QStringList shownAfterKill = whatReadersShow(databasePath(), ruc);
    EXPECT_TRUE(shownAfterKill == shown) << "shown and printed after the kill:\n"
                                         << firstDifferences(shown, shownAfterKill).toStdString();
    withDeclaro([&](TestServices& app, Session& session) {
        expectRows(session.db(), before, "declaro's start");
        EXPECT_EQ(keptCopyRows(session.db()), 0);
        session.exchange.giModo = route.newReturn ? 0 : 1;
        bool asked = false;
        EXPECT_TRUE(visitRouteReturn(app, route, [&](QWidget& form) {
            asked = salirAnswering(form, app.messages, Answer::No);
        }));
        // A new return asks as soon as it takes its taxpayer.
        EXPECT_EQ(asked, route.newReturn);
        expectRows(session.db(), before, "opened again and left");
        EXPECT_EQ(keptCopyRows(session.db()), 0);
    });
}

TEST_P(EveryKilledRoute, WithoutAKillSalirNoLeavesTheLastSave) {
    const KilledRoute& route = GetParam();
    withDeclaro([&](TestServices& app, Session& session) {
        db::Database& db = session.db();
        const QStringList before = storedRows(db);
        const QString ruc = rucOf(route);
        const QStringList shown = whatReadersShow(databasePath(), ruc);
        session.exchange.giModo = route.newReturn ? 0 : 1;
        bool asked = false;
        EXPECT_TRUE(visitRouteReturn(app, route, [&](QWidget& form) {
            makeRoute(route, form, app, session);
            const QStringList made = storedRows(db);
            EXPECT_EQ(made != before, route.writesStoredRows)
                << "what the route stored at once:\n"
                << firstDifferences(before, made).toStdString();
            const QStringList shownWhileOpen = whatReadersShow(databasePath(), ruc);
            EXPECT_TRUE(shownWhileOpen == shown)
                << "shown and printed while the return is open:\n"
                << firstDifferences(shown, shownWhileOpen).toStdString();
            asked = salirAnswering(form, app.messages, Answer::No);
        }));
        // A route made through its writers is unknown to the form.
        EXPECT_EQ(asked, route.make != nullptr);
        expectRows(db, before, "left with Salir and No");
        EXPECT_EQ(keptCopyRows(db), 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Routes, EveryKilledRoute, testing::ValuesIn(killedRoutes()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvr::test
