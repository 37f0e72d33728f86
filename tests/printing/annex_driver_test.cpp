// The annex driver: which annexes it runs for a return and how the page
// index passes to the mining and hydrocarbons annexes at its end. The pages
// of the other annexes are not looked at: only the page breaks they add, the
// tables read and the titles of the last two annexes.
#include "annex_printout.h"
#include "printed_ruc.h"
#include "recording_target.h"
#include "statement_log.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

const QString kHidrocarburos = QStringLiteral("Anexo de Hidrocarburos");
const QString kMineria = QStringLiteral("Anexo de Minería");

// What one run of the driver drew and read.
struct DriverRun {
    RecordingTarget target;
    QStringList statements;
    int giPagina = 0;

    // The pages on which a title stands, in drawing order.
    std::vector<int> titlePages(const QString& title) const {
        std::vector<int> pages;
        for (const DrawnText& t : target.texts) {
            if (t.x == 300 && t.y == 350 && t.text == title) {
                pages.push_back(t.page);
            }
        }
        return pages;
    }
    // The statements that read the rows of `table` (not only their count).
    int rowReads(const QString& table) const {
        return static_cast<int>(
            statements.filter(QStringLiteral("SELECT * FROM %1 ").arg(table)).size());
    }
};

class AnnexDriver : public testing::Test {
protected:
    UpgradedDatabase database;
    db::Database& db = database.db();
    TestServices testServices;

    AnnexDriver() {
        for (const char* table :
             {"FQZNHIDROCAR", "FQZNMINERIA", "FMBWCASEF", "FMBWDETVAR", "FMBWRTAFTEEXT"}) {
            db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        }
    }

    // `count` records of the mining or hydrocarbons table.
    void records(const QString& table, const QString& numberColumn, int count) {
        for (int n = 1; n <= count; ++n) {
            db.execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                      "nro_anexo, %2, des_activ_rel) "
                                      "VALUES (6, ?, '2006', '0QZN', ?, ?, 'ACTIVIDAD')")
                           .arg(table, numberColumn),
                       {kPrintedRuc, n, QStringLiteral("N-%1").arg(n)});
        }
    }

    // The driver from page 6 (the last page of the return's own sections).
    std::unique_ptr<DriverRun> run() {
        auto result = std::make_unique<DriverRun>();
        ReturnPrintJob job{db, result->target, testServices.services.util, testServices.messages,
                           PrintedReturn{kPrintedRuc, "2006", "0QZN", false, {}}};
        job.gbConAnexos = true;
        job.values = pCargaValores(db, job.printed);
        job.counts = countFamilies(db, job.printed);
        job.giPagina = 6;
        StatementLog log(db);
        pImprimeAnexos(job);
        result->statements = log.statements();
        result->giPagina = job.giPagina;
        return result;
    }
};

TEST_F(AnnexDriver, TheMiningAndHydrocarbonsAnnexesCloseTheRunOnlyWithRecords) {
    struct Case {
        int hidrocarburos;
        int mineria;
    };
    const std::vector<Case> cases{{0, 0}, {2, 0}, {0, 1}, {2, 3}};
    const int breaksWithout = run()->target.pageBreaks;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hidrocarburos << " hydrocarbons, " << c.mineria << " mining");
        db.execute(QStringLiteral("DELETE FROM FQZNHIDROCAR"));
        db.execute(QStringLiteral("DELETE FROM FQZNMINERIA"));
        records(QStringLiteral("FQZNHIDROCAR"), QStringLiteral("nro_lote"), c.hidrocarburos);
        records(QStringLiteral("FQZNMINERIA"), QStringLiteral("nro_concesion"), c.mineria);
        const std::unique_ptr<DriverRun> r = run();

        // Each annex only when it has records, and then one page a record.
        EXPECT_EQ(r->rowReads(QStringLiteral("FQZNHIDROCAR")), c.hidrocarburos > 0 ? 1 : 0);
        EXPECT_EQ(r->rowReads(QStringLiteral("FQZNMINERIA")), c.mineria > 0 ? 1 : 0);
        EXPECT_EQ(r->target.pageBreaks - breaksWithout, c.hidrocarburos + c.mineria);

        // The pages follow on from each other, hydrocarbons first, and the
        // run ends on the last of them.
        std::vector<int> pages = r->titlePages(kHidrocarburos);
        const std::vector<int> mining = r->titlePages(kMineria);
        pages.insert(pages.end(), mining.begin(), mining.end());
        ASSERT_EQ(pages.size(), static_cast<size_t>(c.hidrocarburos + c.mineria));
        for (size_t i = 1; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i], pages[i - 1] + 1);
        }
        if (!pages.empty()) {
            EXPECT_EQ(r->target.lastPage(), pages.back());
            EXPECT_EQ(r->giPagina, pages.back());
        }
    }
}

TEST_F(AnnexDriver, ABoxWithoutDetailRowsGetsNoListing) {
    // Detail rows for a financial-statement box only: the listings of the
    // other boxes' own tables are not read.
    db.execute(QStringLiteral("INSERT INTO FMBWCASEF (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                              "semana, Casilla, tipo_doc, nro_doc, tipo_des, des_razon, saldo) "
                              "VALUES (6, ?, '2006', '0QZN', 0, '304', 6, '20100000001', '2', "
                              "'CLIENTE', '100')"),
               {kPrintedRuc});
    ASSERT_EQ(fCuentaDetalle(db, PrintedReturn{kPrintedRuc, "2006", "0QZN", false, {}}, 304), 1);
    const std::unique_ptr<DriverRun> r = run();
    EXPECT_EQ(r->rowReads(QStringLiteral("FMBWRTAFTEEXT")), 0);
    EXPECT_EQ(r->rowReads(QStringLiteral("FMBWDETVAR")), 0);
}

} // namespace
} // namespace kvr::test
