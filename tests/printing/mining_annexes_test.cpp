// The hydrocarbons and mining annexes: their pages against golden spool
// files, and the value cells, the empty rows and the failure of a record
// drawn into a recording target.
#include "annex_cases.h"
#include "annex_printout.h"
#include "error_number.h"
#include "printed_ruc.h"
#include "recording_target.h"

#include <optional>

namespace kvr::test {
namespace {

// Each case folder once, with the annex it runs.
TEST(MiningAnnexCases, WriteTheGoldenPages) {
    struct Case {
        const char* name;
        void (*annex)(ReturnPrintJob&);
    };
    const std::vector<Case> cases{
        {"hidrocarburos_uno", pImprimeHidrocarburos},
        {"hidrocarburos_tres", pImprimeHidrocarburos},
        {"hidrocarburos_enviada", pImprimeHidrocarburos},
        {"mineria_uno", pImprimeMineria},
        {"mineria_tres", pImprimeMineria},
        {"mineria_enviada", pImprimeMineria},
    };
    AnnexRun run;
    for (const Case& c : cases) {
        run.expectCase(c.name, c.annex);
    }
}

// One record of an annex written into a recording target.
class MiningAnnexPage : public testing::Test, protected RecordedPrintJob {
protected:
    MiningAnnexPage() {
        db.execute(QStringLiteral("DELETE FROM FQZNMINERIA"));
        db.execute(QStringLiteral("DELETE FROM FQZNHIDROCAR"));
        job.giPagina = 30;
    }

    // A record with its number and description, and `column` set to `value`
    // (Null when there is none).
    void record(const QString& table, const QString& column, const std::optional<QString>& value) {
        const QString number =
            table == u"FQZNMINERIA" ? QStringLiteral("nro_concesion") : QStringLiteral("nro_lote");
        db.execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                  "nro_anexo, %2, des_activ_rel, %3) "
                                  "VALUES (6, ?, '2006', '0QZN', 1, 'C-7', 'COBRE', ?)")
                       .arg(table, number, column),
                   {kPrintedRuc, value ? QVariant(*value) : QVariant()});
    }

    // The text y of a page line.
    static int lineY(int line) { return 350 + 270 * line; }
};

TEST_F(MiningAnnexPage, AmountsThroughTheMask) {
    struct Case {
        const char* column;
        std::optional<QString> stored;
        int line;                     // the mining page's line of the column
        std::optional<QString> shown; // the value text, none when nothing is written
    };
    const std::vector<Case> cases{
        {"mto_tot_activo", "-1500", 7, "          (1,500)"},
        {"mto_tot_activo", "1500", 7, "           1,500"},
        {"mto_tot_activo", "0", 7, "               0"},
        {"mto_tot_activo", "1234567.5", 7, "       1,234,568"},
        {"mto_tot_activo", "1,200", 7, "           1,200"},
        {"mto_tot_activo", std::nullopt, 7, std::nullopt},
        // An empty text is written as an empty cell.
        {"mto_tot_activo", "", 7, "                "},
        // A text that is no number is written as it stands.
        {"mto_tot_activo", "S/N", 7, "             S/N"},
        {"tasa_imp_renta", "30.00", 27, "              30"},
        // A rate halfway between two whole numbers goes away from zero.
        {"tasa_imp_renta", "29.5", 27, "              30"},
        {"mto_act_saldo", "-12", 40, "             (12)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 = %2").arg(c.column, c.stored.value_or("<null>")).toStdString());
        db.execute(QStringLiteral("DELETE FROM FQZNMINERIA"));
        target.texts.clear();
        target.frames.clear();
        record(QStringLiteral("FQZNMINERIA"), QString::fromLatin1(c.column), c.stored);
        pImprimeMineria(job);
        const std::vector<DrawnText> value = target.textsAt(6500, lineY(c.line));
        if (c.shown) {
            ASSERT_EQ(value.size(), 1u);
            EXPECT_EQ(value.front().text, *c.shown);
        } else {
            EXPECT_TRUE(value.empty());
        }
        // The value cell is drawn whether or not a value is written.
        const int frameY = lineY(c.line) - 50;
        const bool framed =
            std::any_of(target.frames.begin(), target.frames.end(), [&](const DrawnFrame& f) {
                return f.x1 == 6400 && f.y1 == frameY && f.x2 == 8500 && f.y2 == frameY + 270;
            });
        EXPECT_TRUE(framed);
    }
}

TEST_F(MiningAnnexPage, ANullAgreementDateShowsOnlyOnTheHydrocarbonsPage) {
    struct Case {
        const char* table;
        void (*annex)(ReturnPrintJob&);
        std::optional<QString> stored;
        std::optional<QString> shown;
    };
    const std::vector<Case> cases{
        {"FQZNHIDROCAR", pImprimeHidrocarburos, "2006-03-15", "      15/03/2006"},
        {"FQZNHIDROCAR", pImprimeHidrocarburos, std::nullopt, "                "},
        {"FQZNMINERIA", pImprimeMineria, "2006-03-15", "      15/03/2006"},
        {"FQZNMINERIA", pImprimeMineria, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(c.table, c.stored.value_or("<null>")).toStdString());
        db.execute(QStringLiteral("DELETE FROM %1").arg(c.table));
        target.texts.clear();
        record(QString::fromLatin1(c.table), QStringLiteral("fec_firma_conv"), c.stored);
        c.annex(job);
        const std::vector<DrawnText> value = target.textsAt(6500, lineY(3));
        if (c.shown) {
            ASSERT_EQ(value.size(), 1u);
            EXPECT_EQ(value.front().text, *c.shown);
        } else {
            EXPECT_TRUE(value.empty());
        }
    }
}

TEST_F(MiningAnnexPage, ALongDescriptionPrintsItsFirstThirtyCharacters) {
    db.execute(QStringLiteral("INSERT INTO FQZNHIDROCAR (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                              "nro_anexo, nro_lote, des_activ_rel) "
                              "VALUES (6, ?, '2006', '0QZN', 1, 'Z-2B', ?)"),
               {kPrintedRuc, QStringLiteral("EXPLORACION Y EXPLOTACION DE LOTES PETRO")});
    pImprimeHidrocarburos(job);
    const std::vector<DrawnText> description = target.textsAt(4700, lineY(2));
    ASSERT_EQ(description.size(), 1u);
    EXPECT_EQ(description.front().text, QStringLiteral("EXPLORACION Y EXPLOTACION DE L"));
}

TEST_F(MiningAnnexPage, ARecordWithoutAmountsDrawsEveryLabelAndFrame) {
    record(QStringLiteral("FQZNMINERIA"), QStringLiteral("mto_tot_activo"), std::nullopt);
    pImprimeMineria(job);
    // The title and 39 labels; of the values only the number and the
    // description (the agreement dates and term are Null).
    EXPECT_EQ(target.texts.size(), 42u);
    EXPECT_EQ(target.textsAt(6500, lineY(1)).size(), 1u);
    // 39 row frames and 36 value cells (neither the two headings nor the
    // description have one).
    EXPECT_EQ(target.frames.size(), 75u);
    // The balance update stands one empty row below the balances.
    EXPECT_EQ(target.texts.back().text, QStringLiteral("Actualización del Saldo"));
    EXPECT_EQ(target.texts.back().y, lineY(40));
    EXPECT_EQ(target.frames.back().y2, 11370);
    EXPECT_EQ(job.giPagina, 31);
}

TEST_F(MiningAnnexPage, NoRecordStillWritesThePageAndItsTitle) {
    pImprimeHidrocarburos(job);
    EXPECT_EQ(target.pageBreaks, 1);
    ASSERT_EQ(target.texts.size(), 1u);
    EXPECT_EQ(target.texts.front().text, QStringLiteral("Anexo de Hidrocarburos"));
    EXPECT_EQ(target.texts.front().page, 31);
    EXPECT_EQ(job.giPagina, 31);
}

TEST_F(MiningAnnexPage, AFailingReadEndsTheAnnexWhereItStands) {
    // A table from an older installation that lacks the last column.
    db.execute(QStringLiteral("ALTER TABLE FQZNMINERIA RENAME COLUMN mto_act_saldo TO mto_otro"));
    record(QStringLiteral("FQZNMINERIA"), QStringLiteral("mto_tot_activo"), QStringLiteral("5"));
    EXPECT_EQ(errorNumberOf([&] { pImprimeMineria(job); }), err::ItemNotFound);
    // What was written stays, up to the failing row's label and frame; the
    // page index is left as it was, for the section driver to report the
    // failure.
    EXPECT_EQ(target.pageBreaks, 1);
    EXPECT_EQ(target.texts.back().text, QStringLiteral("Actualización del Saldo"));
    EXPECT_EQ(job.giPagina, 30);
}

} // namespace
} // namespace kvr::test
