// The complementary information and its detail listings written on their
// own: where they start, how the listings page, when a listing is left out,
// a sent return's history rows and the document-type names of the columns.
#include "cp1252.h"
#include "detail_listing.h"
#include "error.h"
#include "printed_ruc.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace kvr::test {
namespace {

// A text command of the spool file.
struct Placed {
    int x, y;
    QString text;
    int page;
};

class DetailListings : public testing::Test {
protected:
    UpgradedDatabase database;
    db::Database& db = database.db();
    TestServices testServices;
    QTemporaryDir folder;
    SpoolWriter writer{folder.filePath("out.PRN")};
    SpoolTarget target{writer};

    // One row of FQZNREDUIT (or its history twin) for the return.
    void distribution(const QString& table, int n, const QString& correl = {}) {
        const bool history = table.startsWith(u'H');
        db.execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                  "tipo_doc, nro_doc, num_correlativo, tipo_des, des_razon%2) "
                                  "VALUES (6, ?, '2006', '0QZN', 6, ?, ?, '2', ?%3)")
                       .arg(table, history ? QStringLiteral(", CORREL") : QString(),
                            history ? QStringLiteral(", ?") : QString()),
                   history ? db::Params{kPrintedRuc, QString::number(n), n,
                                        QStringLiteral("EMPRESA %1").arg(n), correl}
                           : db::Params{kPrintedRuc, QString::number(n), n,
                                        QStringLiteral("EMPRESA %1").arg(n)});
    }

    // Writes the complementary information for the return and returns the
    // spool file's text commands; `job` ends as the run left it.
    std::vector<Placed> print(ReturnPrintJob& job) {
        pImprimeComplementaria(job);
        writer.close();
        std::vector<Placed> placed;
        QFile file(folder.filePath("out.PRN"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The spool file is Windows-1252, one command a line.
        for (const QString& line : cp1252::decode(file.readAll()).split(QStringLiteral("\r\n"))) {
            const QStringList f = line.split(u'|');
            if (f.first() == u"pPos") {
                placed.push_back({f[1].toInt(), f[2].toInt(), f[3], f[6].toInt()});
            }
        }
        return placed;
    }

    ReturnPrintJob job(bool historico = false) {
        ReturnPrintJob j{db, target, testServices.services.util, testServices.messages,
                         PrintedReturn{kPrintedRuc, "2006", "0QZN", historico, "002"}};
        j.counts = countFamilies(db, j.printed);
        j.giPagina = 3; // section 6 ended on its own page
        return j;
    }

    static std::vector<Placed> withText(const std::vector<Placed>& placed, const QString& text) {
        std::vector<Placed> found;
        for (const Placed& p : placed) {
            if (p.text.trimmed() == text) {
                found.push_back(p);
            }
        }
        return found;
    }
};

TEST_F(DetailListings, StartsOnThePageTheJobGivesAndLeavesItsLastPage) {
    ReturnPrintJob j = job();
    j.giPagina = 4; // section 6 ended with a donations page
    const std::vector<Placed> placed = print(j);
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.front().text, QStringLiteral("MINERIA E HIDROCARBUROS"));
    EXPECT_EQ(placed.front().page, 5);
    EXPECT_EQ(placed.front().y, 350);
    // The non-domiciled listing is printed without rows, on the next page,
    // and nothing follows it.
    const auto totals = withText(placed, "TOTALES:");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals.front().page, 6);
    EXPECT_EQ(totals.front().y, 2510);
    EXPECT_EQ(j.giPagina, 6);
    EXPECT_TRUE(withText(placed, "DISTRIBUCION DE UTILIDADES").empty());
}

TEST_F(DetailListings, FiftyDistributionRowsAPageUnderARepeatedHeading) {
    for (int n = 1; n <= 51; ++n) {
        distribution("FQZNREDUIT", n);
    }
    ReturnPrintJob j = job();
    const std::vector<Placed> placed = print(j);
    const auto titles = withText(placed, "DISTRIBUCION DE UTILIDADES");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].page, 6);
    EXPECT_EQ(titles[1].page, 7);
    EXPECT_EQ(titles[1].y, 80);
    // The rows come in the store's order: count them by page.
    std::map<int, std::vector<int>> rowsByPage;
    for (const Placed& p : placed) {
        if (p.text.startsWith(u"EMPRESA")) {
            rowsByPage[p.page].push_back(p.y);
        }
    }
    ASSERT_EQ(rowsByPage.size(), 2u);
    ASSERT_EQ(rowsByPage[6].size(), 50u);
    EXPECT_EQ(rowsByPage[6].front(), 890);
    EXPECT_EQ(rowsByPage[6].back(), 14120);
    EXPECT_EQ(rowsByPage[7], std::vector<int>{890});
    EXPECT_EQ(j.giPagina, 7);
}

TEST_F(DetailListings, AListingWhoseFlagIsDownStartsNoPage) {
    distribution("FQZNREDUIT", 1);
    ReturnPrintJob j = job();
    j.counts.flags.gbHayReduit = false;
    const std::vector<Placed> placed = print(j);
    EXPECT_TRUE(withText(placed, "DISTRIBUCION DE UTILIDADES").empty());
    EXPECT_TRUE(withText(placed, "EMPRESA 1").empty());
    EXPECT_EQ(j.giPagina, 5);
}

TEST_F(DetailListings, ASentReturnListsTheHistoryRowsOfItsCorrel) {
    distribution("FQZNREDUIT", 1);
    distribution("HFQZNREDUIT", 2, "002");
    distribution("HFQZNREDUIT", 3, "001");
    ReturnPrintJob j = job(true);
    const std::vector<Placed> placed = print(j);
    EXPECT_TRUE(withText(placed, "EMPRESA 1").empty());
    EXPECT_EQ(withText(placed, "EMPRESA 2").size(), 1u);
    EXPECT_TRUE(withText(placed, "EMPRESA 3").empty());
}

TEST_F(DetailListings, AnAmountThatIsNoNumberStopsThePrintOut) {
    db.execute("INSERT INTO FMBWNODOMIC (TIP_DOC_D, DOC_ID_D, Periodo, FORMULARIO, Semana, "
               "tipo_doc, nro_doc, Beneficiario, retencion) "
               "VALUES (6, ?, '2006', '0QZN', 0, 'NIF', 'A1', 'ALFA', '12X')",
               {kPrintedRuc});
    ReturnPrintJob j = job();
    try {
        pImprimeComplementaria(j);
        ADD_FAILURE() << "the print-out went on";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
}

TEST_F(DetailListings, DocumentTypeNamesForTheColumns) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"6", "RUC"},   {"06", "RUC"}, {"1", "DNI"}, {"7", "PASAPORTE"}, {"99", "CONSOLIDADO"},
        {"0", "OTROS"}, {" 0", ""},    {"00", ""},   {"55", ""},         {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(fTipoDocImpresion(db, QString::fromLatin1(c.code)), QString::fromLatin1(c.name));
    }
}

} // namespace
} // namespace kvr::test
