// The detail listings after the profit distribution and the landscape
// vehicles listing, drawn into a recording target: the texts printed for
// stored codes, listings left out when their flag is down, the legends under
// the last row and the paging of the vehicles.
#include "complementary_listings.h"
#include "listing_texts.h"
#include "printout_cases.h"
#include "recording_target.h"

#include <algorithm>

namespace kvr::test {
namespace {

const QString kKey =
    QStringLiteral("TIP_DOC_D=6|DOC_ID_D=20100066603|PERIODO=2006|FORMULARIO=0QZN|");

class ComplementaryListings : public testing::Test, protected RecordedPrintJob {
protected:
    // Rows of the return: "TABLE|column=value|..." after the return's key.
    void store(const QStringList& rows) {
        QStringList keyed;
        for (const QString& row : rows) {
            const qsizetype bar = row.indexOf(u'|');
            keyed << row.left(bar + 1) + kKey + row.mid(bar + 1);
        }
        insertCaseRows(db, keyed);
    }
    void vehicles(int n) {
        QStringList rows;
        for (int i = 1; i <= n; ++i) {
            rows << QStringLiteral("FMBWVEHIC|Semana=0|cod_categ=A2|des_placa=P%1|des_marca=M|"
                                   "anho_adquisic=2001|por_deprec=20")
                        .arg(i, 3, 10, QChar(u'0'));
        }
        store(rows);
    }
    void count() { job.counts = countFamilies(db, job.printed); }
};

TEST(ListingTexts, StoredCodesPrintAsTheirTexts) {
    using Translation = QString (*)(const QString&);
    const struct {
        Translation translate;
        const char* code;
        QString text;
    } cases[] = {
        {fTipoSocio, "01", QStringLiteral("PN Dom.")},
        {fTipoSocio, "02", QStringLiteral("PJ Dom.")},
        {fTipoSocio, "03", QStringLiteral("PN No Dom.")},
        {fTipoSocio, "04", QStringLiteral("PJ No Dom.")},
        {fTipoSocio, "05", QString()},
        {fTipoSocio, "1", QString()},
        {fTipoSocio, "", QString()},
        {fIndicadorSiNo, "1", QStringLiteral("SI")},
        {fIndicadorSiNo, "0", QStringLiteral("NO")},
        {fIndicadorSiNo, "01", QStringLiteral("  ")},
        {fIndicadorSiNo, "S", QStringLiteral("  ")},
        {fIndicadorSiNo, "", QStringLiteral("  ")},
        {fDescripcionCategoria, "A2", QStringLiteral("A2 : 1051 a 1500 cc")},
        {fDescripcionCategoria, "A3", QStringLiteral("A3 : 1501 a 2000 cc")},
        {fDescripcionCategoria, "A4", QStringLiteral("A4 : más de 2000 cc")},
        {fDescripcionCategoria, "a2", QString()},
        {fDescripcionCategoria, "B1", QString()},
        {fDescripcionCategoria, "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.translate(QString::fromLatin1(c.code)), c.text);
    }
}

// One row in each table: every listing on a page of its own, in order,
// the vehicles last; with the flags down none of them starts a page.
TEST_F(ComplementaryListings, EachListingOnItsOwnPagesOnlyWhenItsFlagIsUp) {
    store({
        "FMBWPEREXTRA|num_corr_perd=1|fec_perd_extra=2006-02-14|ind_perd_cub=1",
        "FMBWSOCIOS|tipo_socio=01|tipo_doc_socio=1|nro_doc_socio=1",
        "FMBWMERMAS|ind_inf_tecnico=1|num_inf_tecnico=I1|tip_documento=1|num_documento=1",
        "FMBWDESMEDROS|num_corr_desm=1|ind_destruccion=1|tip_documento=1|num_documento=1|"
        "id_juzg_paz=J",
        "FMBWREGALIAS|tip_documento=1|num_documento=1|fec_contrato=2006-01-01",
        "FMBWOPERFIN|ind_tipo_oper=1|correl_cont=1|tip_documento=1|num_documento=1",
        "FMBWOPERFIN|ind_tipo_oper=2|correl_cont=2|tip_documento=1|num_documento=2",
        "FMBWALQUILER|tipo_doc=1|nro_doc=1|des_nom_razon=ARRENDADOR",
        "FMBWDETVAR|Casilla=278|nro_ruc=20300000004|des_razon=FUSIONADA",
        "FMBWDETVAR|Casilla=150|nro_ruc=20300000005|des_razon=OTRA CASILLA",
    });
    vehicles(1);
    count();
    const QString titles[] = {
        "DETALLE DE PERDIDAS EXTRAORDINARIAS",
        "REGISTRO DE PRINCIPALES SOCIOS",
        "DETALLE DE MERMAS",
        "DETALLE DE DESMEDROS",
        "REGALIAS A BENEFICIARIOS DOMICILIADOS",
        "OPERACIONES FINANCIERAS QUE LE HAN ADMINISTRADO",
        "OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS",
        "ALQUILERES PAGADOS",
        "REORGANIZACIÓN DE SOCIEDADES",
        "DECLARACION DE IDENTIFICACION DE VEHICULOS",
    };
    job.giPagina = 3;
    pImprimeComplementaria(job);
    // The fixed block on 4, the non-domiciled expenses on 5, then one page each.
    int page = 6;
    for (const QString& title : titles) {
        SCOPED_TRACE(title);
        const std::vector<Drawn> found = target.textsReading(title);
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found.front().page, page++);
    }
    EXPECT_EQ(job.giPagina, 15);
    EXPECT_EQ(target.textsReading("FUSIONADA").size(), 1U);
    EXPECT_TRUE(target.textsReading("OTRA CASILLA").empty());

    target.clear();
    job.counts.flags = PresenceFlags{};
    job.giPagina = 3;
    pImprimeComplementaria(job);
    for (const QString& title : titles) {
        EXPECT_TRUE(target.textsReading(title).empty()) << title.toStdString();
    }
    EXPECT_EQ(target.count(Drawn::Break), 2); // the fixed block and the non-domiciled page
    EXPECT_EQ(target.count(Drawn::Tag), 0);
    EXPECT_EQ(job.giPagina, 5);
}

// The shrinkage and spoilage legends follow the last row one row apart, on
// its page, with no page break before them.
TEST_F(ComplementaryListings, TheLegendsFollowTheLastRowOnItsPage) {
    const char* const shrinkage =
        "FMBWMERMAS|ind_inf_tecnico=1|num_inf_tecnico=%1|tip_documento=1|num_documento=1";
    const char* const spoilage = "FMBWDESMEDROS|num_corr_desm=%1|ind_destruccion=1|"
                                 "tip_documento=1|num_documento=1|id_juzg_paz=J";
    const struct {
        const DetailListing& listing;
        const char* row;
        int rows;
        const char* title;
        const char* codeOne;
        int titleY;
    } cases[] = {
        {kMermas, shrinkage, 0, "Informe Técnico Elaborado por :",
         "1    Profesional Independiente competente y colegiado", 1160},
        {kMermas, shrinkage, 50, "Informe Técnico Elaborado por :",
         "1    Profesional Independiente competente y colegiado", 14660},
        {kDesmedros, spoilage, 0, "Destrucción efectuada ante :", "1    Notario Publico", 1160},
        {kDesmedros, spoilage, 1, "Destrucción efectuada ante :", "1    Notario Publico", 1430},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.title << " " << c.rows);
        db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.listing.table)));
        QStringList rows;
        for (int i = 1; i <= c.rows; ++i) {
            rows << QString::fromLatin1(c.row).arg(i);
        }
        store(rows);
        target.clear();
        // A flag up with no row left to read still prints heading and legend.
        job.counts.flags.gbHayMermas = true;
        job.counts.flags.gbHayDesmedros = true;
        PrintPage page = job.page(7);
        pImprimeListado(job, page, c.listing);
        const std::vector<Drawn> title = target.textsReading(QString::fromUtf8(c.title));
        ASSERT_EQ(title.size(), 1U);
        EXPECT_EQ(title.front().x, 190);
        EXPECT_EQ(title.front().y, c.titleY);
        EXPECT_EQ(title.front().page, 8);
        const std::vector<Drawn> codeOne = target.textsReading(QString::fromUtf8(c.codeOne));
        ASSERT_EQ(codeOne.size(), 1U);
        EXPECT_EQ(codeOne.front().y, c.titleY + 270);
        EXPECT_EQ(target.count(Drawn::Break), 1);
        EXPECT_EQ(page.page(), 8);
    }
}

// 23 vehicles on the first page, 24 on every later one; each page a sheet
// of its own in landscape, and giPagina left at the last one.
TEST_F(ComplementaryListings, VehiclesPageTwentyThreeThenTwentyFour) {
    const struct {
        int vehicles;
        int pages;
        int lastRowY;
    } cases[] = {
        {1, 1, 2870}, {23, 1, 8810}, {24, 2, 2830}, {47, 2, 9040}, {48, 3, 2830},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vehicles);
        db.execute("DELETE FROM FMBWVEHIC");
        vehicles(c.vehicles);
        target.clear();
        pImprimeListadoHorizontal(job, kVehiculos, 10);
        EXPECT_EQ(job.giPagina, 10 + c.pages - 1);
        // Every page: the break, then the landscape tag, then the title.
        std::vector<int> titlePages;
        for (std::size_t i = 0; i < target.drawn.size(); ++i) {
            const Drawn& d = target.drawn[i];
            if (d.kind == Drawn::Break) {
                ASSERT_LT(i + 1, target.drawn.size());
                EXPECT_EQ(target.drawn[i + 1].text, "<!Orientacion!>H<!/Orientacion!>");
            }
            if (d.kind == Drawn::Text && d.text == "DECLARACION DE IDENTIFICACION DE VEHICULOS") {
                titlePages.push_back(d.page);
            }
        }
        EXPECT_EQ(target.count(Drawn::Break), c.pages);
        EXPECT_EQ(target.count(Drawn::Tag), c.pages);
        ASSERT_EQ(titlePages.size(), static_cast<std::size_t>(c.pages));
        EXPECT_EQ(titlePages.back(), 10 + c.pages - 1);
        const std::vector<Drawn> last =
            target.textsReading(QStringLiteral("P%1").arg(c.vehicles, 3, 10, QChar(u'0')));
        ASSERT_EQ(last.size(), 1U);
        EXPECT_EQ(last.front().y, c.lastRowY);
        EXPECT_EQ(last.front().page, 10 + c.pages - 1);
    }
}

// Without rows the vehicles page holds its title alone.
TEST_F(ComplementaryListings, VehiclesWithoutRowsPrintTheTitleAlone) {
    pImprimeListadoHorizontal(job, kVehiculos, 6);
    EXPECT_EQ(job.giPagina, 6);
    EXPECT_EQ(target.textsReading("DECLARACION DE IDENTIFICACION DE VEHICULOS").size(), 1U);
    EXPECT_TRUE(target.textsReading("Placa").empty());
    EXPECT_EQ(target.count(Drawn::Frame), 1);
}

// A sent return lists the history rows of its own correl.
TEST_F(ComplementaryListings, ASentReturnListsTheVehiclesOfItsCorrel) {
    store({
        "FMBWVEHIC|Semana=0|cod_categ=A2|des_placa=WORKING",
        "HFMBWVEHIC|Semana=0|CORREL=002|cod_categ=A3|des_placa=SENT 002",
        "HFMBWVEHIC|Semana=0|CORREL=001|cod_categ=A4|des_placa=SENT 001",
    });
    job.printed.historico = true;
    job.printed.correl = QStringLiteral("002");
    pImprimeListadoHorizontal(job, kVehiculos, 6);
    EXPECT_EQ(target.textsReading("SENT 002").size(), 1U);
    EXPECT_EQ(target.textsReading("A3 : 1501 a 2000").size(), 1U); // filled to 17 characters
    EXPECT_TRUE(target.textsReading("WORKING").empty());
    EXPECT_TRUE(target.textsReading("SENT 001").empty());
}

} // namespace
} // namespace kvr::test
