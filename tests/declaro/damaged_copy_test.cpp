// A copy of a return's last save that cannot be put back whole (planted or
// damaged in the database: naming a return that does not exist, holding
// another taxpayer's rows, a row without its box, a million rows): the
// readers refuse to show the return it names, and so does the host's send;
// declaro starts and tells it once, naming the return; nothing is written
// where it does not belong; every return opens, and from then on the return
// is read, shown and sent as its rows stand.
#include "database_contents.h"
#include "db_database.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "host_tables.h"
#include "insert_row.h"
#include "killed_routes.h"
#include "last_save_copy.h"
#include "openers.h"
#include "return_readers.h"
#include "return_sending.h"
#include "session.h"
#include "test_services.h"

#include <functional>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

const QString kPeriodo = QStringLiteral("2006");
const QString kFormulario = QStringLiteral("0QZN");
const QString kSalirQuestion =
    QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?");
const QString kCopyText =
    QStringLiteral("La copia de la última grabación de la declaración del RUC ");

struct DamagedCopyCase {
    const char* name;
    QString ruc; // the return the copy is kept under
    // Damages the copy kept of the demo's return (none: the copy as kept).
    std::function<void(db::Database& db)> damage;
};

void PrintTo(const DamagedCopyCase& c, std::ostream* out) {
    *out << c.name;
}

void onDemoCopy(db::Database& db, const QString& change) {
    db.execute(QStringLiteral("UPDATE %1 SET %2 AND DOC_ID_D = ?").arg(kLastSaveTable, change),
               {host::kDemoRuc});
}

std::vector<DamagedCopyCase> cases() {
    return {
        {"OfAReturnThatDoesNotExist", kNewReturnRuc, {}},
        {"OfAnotherTaxpayersRows", host::kDemoRuc,
         [](db::Database& db) {
             db.execute(QStringLiteral("UPDATE %1 SET VALOR = ? WHERE COLUMNA = 'DOC_ID_D'")
                            .arg(kLastSaveTable),
                        {kNewReturnRuc});
         }},
        {"WithARowWithoutItsBox", host::kDemoRuc,
         [](db::Database& db) {
             onDemoCopy(db, QStringLiteral("VALOR = NULL WHERE COLUMNA = 'Casilla'"));
         }},
        {"OfAMillionRows", host::kDemoRuc,
         [](db::Database& db) {
             db.execute(
                 QStringLiteral(
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "999999) INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TABLA, "
                     "FILA, COLUMNA, VALOR) SELECT 6, ?, '2006', '0QZN', 'DET', 100000 + i % "
                     "125000, CASE i / 125000 WHEN 0 THEN 'TIP_DOC_D' WHEN 1 THEN 'DOC_ID_D' WHEN "
                     "2 THEN 'PERIODO' WHEN 3 THEN 'FORMULARIO' WHEN 4 THEN 'Casilla' ELSE "
                     "'i_valor' END, CASE i / 125000 WHEN 0 THEN 6 WHEN 1 THEN ? WHEN 2 THEN "
                     "'2006' WHEN 3 THEN '0QZN' WHEN 4 THEN '520' ELSE '1' END FROM n")
                     .arg(kLastSaveTable),
                 {host::kDemoRuc, host::kDemoRuc});
         }},
    };
}

class DamagedCopyAtStart : public testing::TestWithParam<DamagedCopyCase> {
protected:
    static void SetUpTestSuite() {
        installation_ = new SuiteInstallation;
        // A box of an assistant, which the copy keeps.
        const auto db = db::Database::open(databasePath());
        insertRow(*db, "DET",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", host::kDemoRuc},
                   {"PERIODO", kPeriodo},
                   {"FORMULARIO", kFormulario},
                   {"Casilla", "520"},
                   {"i_valor", "1500"},
                   {"idcasilla", "01"},
                   {"cNumero", "000000"}});
    }
    static void TearDownTestSuite() {
        delete installation_;
        installation_ = nullptr;
    }
    static QString databasePath() { return installation_->databasePath(); }

    // The messages a start of declaro shows that tell a copy set aside.
    static QStringList copiesToldAtStart(const std::function<void(Session&)>& then = {}) {
        QStringList told;
        withDeclaro([&](TestServices& app, Session& session) {
            for (const MessageBox& box : app.messages.shown()) {
                if (box.text.startsWith(kCopyText)) {
                    told << box.text;
                }
            }
            if (then) {
                then(session);
            }
            // Every return opens, and leaves as it opened.
            app.messages.clear();
            session.exchange.giModo = 1;
            EXPECT_TRUE(visitModal(
                [&] {
                    pAbreDeclaracion(app.services, 1, {host::kDemoRuc, kDemoRazon, false});
                },
                [&](QWidget& form) { salirAnswering(form, app.messages, Answer::No); }));
            for (const MessageBox& box : app.messages.shown()) {
                EXPECT_EQ(box.text, kSalirQuestion) << "only Salir's question";
            }
        });
        return told;
    }

private:
    static SuiteInstallation* installation_;
};

SuiteInstallation* DamagedCopyAtStart::installation_ = nullptr;

TEST_P(DamagedCopyAtStart, DeclaroTellsItOnceAndEveryReturnOpens) {
    const DamagedCopyCase& c = GetParam();
    QStringList before;
    {
        const auto db = db::Database::open(databasePath());
        db->execute(QStringLiteral("DELETE FROM ") + kLastSaveTable);
        last_save::keep(*db, c.ruc, kPeriodo, kFormulario);
        if (c.damage) {
            c.damage(*db);
        }
        before = storedRows(*db);
        // The send refuses the return the copy names, and writes nothing.
        db::Transaction trial(*db);
        const FixedClock clock(QDateTime(QDate(2007, 3, 30), QTime(10, 0)));
        try {
            host::sendReturn(*db, c.ruc, clock);
            ADD_FAILURE() << "sent";
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().startsWith(kCopyText) ||
                        c.ruc != host::kDemoRuc) // a return that does not exist is not sent
                << e.description().toStdString();
        }
    }
    // The preview and the print-out refuse it too.
    const QStringList shown = whatReadersShow(databasePath(), c.ruc);
    EXPECT_TRUE(shown.contains(QStringLiteral("print-out refused|") +
                               last_save::DamagedCopy(c.ruc, kPeriodo, kFormulario).description()))
        << shown.join(u'\n').left(2000).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("message|") +
                               last_save::DamagedCopy(c.ruc, kPeriodo, kFormulario).description()));

    const QStringList told = copiesToldAtStart([&](Session& session) {
        EXPECT_TRUE(storedRows(session.db()) == before)
            << firstDifferences(before, storedRows(session.db())).toStdString();
    });
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QStringLiteral("RUC ") + c.ruc +
                                      QStringLiteral(" (periodo "
                                                     "2006, ")))
        << told.front().toStdString();
    EXPECT_EQ(copiesToldAtStart(), QStringList()) << "told once";
    {
        const auto db = db::Database::open(databasePath());
        EXPECT_TRUE(storedRows(*db) == before);
    }
    // From then on the return reads as its rows stand.
    const QStringList shownAfter = whatReadersShow(databasePath(), c.ruc);
    EXPECT_FALSE(shownAfter.join(u'\n').contains(kCopyText));
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedCopyAtStart, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvr::test
