// Amounts at the limits their entries take, printed through every fitted cell
// of the print-out's pages that hold them: each figure is printed whole (its
// thousands separators may go) and stands clear of the texts of its line and
// of the rules of its cell; and every listing's cells at every length their
// columns take, each inside the column of its heading.
#include "annex_printout.h"
#include "complementary_listings.h"
#include "every_amount.h"
#include "figure_layout.h"
#include "listing_layout.h"
#include "listing_rows.h"
#include "printout_cases.h"
#include "recording_target.h"
#include "return_printout.h"

#include <QSet>

#include <functional>

namespace kvr::test {
namespace {

const QString kLimitsKey =
    QStringLiteral("TIP_DOC_D=6|DOC_ID_D=20100066603|PERIODO=2006|FORMULARIO=0QZN|");

// The largest amounts the entries take: ten digits in an assistant's cell,
// eleven in a schedule's opening balance, twelve in a detail record.
constexpr const char* kTenDigits = "9999999999";
constexpr const char* kElevenDigits = "99999999999";
constexpr const char* kTwelveDigits = "999999999999";

// The rows of the nine asset classes of a schedule, each with `columns`.
QStringList assetClasses(const char* table, const char* box, const QString& columns) {
    QStringList rows;
    for (int n = 1; n <= 9; ++n) {
        rows << QStringLiteral("%1|semana=1|casilla=%2|claseact=%3|%4")
                    .arg(QString::fromLatin1(table), QString::fromLatin1(box))
                    .arg(n)
                    .arg(columns);
    }
    return rows;
}

// The months of a kind of payment, each with `columns`.
QStringList paymentMonths(const char* type, int months, const QString& columns) {
    QStringList rows;
    for (int m = 1; m <= months; ++m) {
        const QString period = m > 12 ? QStringLiteral("2007%1").arg(m - 12, 2, 10, QChar(u'0'))
                                      : QStringLiteral("2006%1").arg(m, 2, 10, QChar(u'0'));
        rows << QStringLiteral("ACTA|per_pag=%1|tipo_asist=%2|%3")
                    .arg(period, QString::fromLatin1(type), columns);
    }
    return rows;
}

const QString kScheduleAmounts =
    QStringLiteral("SaldoIni=%1|AdiCompMej=%2|AdiAportes=%2|AdiCosto=%2|AdiIncMayorVal=%2|"
                   "AdiIncRevVol=%2|AdiOtras=%2|RetVentas=%2|RetOtros=%2|SaldoFin=159999999993")
        .arg(QString::fromLatin1(kElevenDigits), QString::fromLatin1(kTenDigits));
const QString kDepreciationAmounts =
    QStringLiteral("SaldoIni=%1|Deprec=100|CarDPSaldoIni=%2|CarDPCompMej=%2|CarDPCosto=%2|"
                   "CarDPIncMayorVal=%2|CarDPIncRevVol=%2|CarDPOtras=%2|"
                   "CarDPTotCarPer=59999999994|RetVentas=%2|SaldoFin=159999999993")
        .arg(QString::fromLatin1(kElevenDigits), QString::fromLatin1(kTenDigits));
const QString kMonthAmounts = QStringLiteral("saluti=%1|compen=%1|pago_iean=%1|pago_iean_r=%1|"
                                             "otrcre=%1|pago_r=%1|factor=1")
                                  .arg(QString::fromLatin1(kTenDigits));

struct PageCase {
    const char* name;
    QStringList rows; // after the table's name, the return's key follows
    std::function<void(ReturnPrintJob&)> print;
    QStringList figures; // each printed whole, separators aside
};

std::vector<PageCase> pageCases() {
    const auto schedule = [](const char* box) {
        return [box](ReturnPrintJob& job) { pImprimeAsistente(job, QString::fromLatin1(box)); };
    };
    return {
        {"schedule 317",
         assetClasses("FMBWMOV_IME", "317", kScheduleAmounts),
         schedule("317"),
         {kElevenDigits, kTenDigits, "(9999999999)", "159999999993", "1439999999937"}},
        {"schedule 328",
         assetClasses("FMBWMOVDA_IME", "328", kDepreciationAmounts),
         schedule("328"),
         {kElevenDigits, "100.00", kTenDigits, "59999999994", "(9999999999)", "159999999993",
          "1439999999937"}},
        {"payments on account",
         paymentMonths("4", 16, kMonthAmounts) +
             paymentMonths("8", 12, QStringLiteral("saluti=%1").arg(kTenDigits)),
         schedule("128"),
         {kTenDigits, "59999999994", "959999999904", "119999999988"}},
        {"complementary listings",
         {QStringLiteral("FMBWPEREXTRA|num_corr_perd=1|fec_perd_extra=2006-02-14|"
                         "mto_caso_fort=%1|mto_del_comet=%1")
              .arg(kTwelveDigits),
          QStringLiteral("FMBWDESMEDROS|num_corr_desm=1|ind_destruccion=1|tip_documento=6|"
                         "num_documento=20100066603|id_juzg_paz=J|fec_com_velka=2006-11-30|"
                         "fec_destruccion=2006-12-31|mto_desmedro=%1")
              .arg(kTwelveDigits),
          QStringLiteral("FMBWNODOMIC|Semana=0|Beneficiario=UNO|tipo_doc=TAX ID|nro_doc=1|"
                         "No_retencion=%1|retencion=%1|mto_retenido=%1")
              .arg(kTwelveDigits),
          QStringLiteral("FMBWNODOMIC|Semana=0|Beneficiario=DOS|tipo_doc=TAX ID|nro_doc=2|"
                         "No_retencion=%1|retencion=%1|mto_retenido=%1")
              .arg(kTwelveDigits)},
         [](ReturnPrintJob& job) {
             job.counts = countFamilies(job.db, job.printed);
             job.giPagina = 3;
             pImprimeComplementaria(job);
         },
         {"999999999999.00", kTwelveDigits, "1999999999998"}},
        // The retentions of box 130 whose total takes fourteen characters
        // with its separators, beside the rule at its left.
        {"payments on account with a total of fourteen characters",
         paymentMonths("8", 12, QStringLiteral("saluti=999999999")),
         schedule("128"),
         {"999999999", "11999999988"}},
        // A sent copy's control and order numbers, ten digits each, beside
        // their captions.
        {"the heading of a sent copy",
         {},
         [](ReturnPrintJob& job) {
             job.printed.historico = true;
             job.gsNumControl = QStringLiteral("9999999999");
             job.values.gsNOrden = QStringLiteral("9999999999");
             PrintPage page = job.page(0);
             page.newPage(0);
             pCabeceraHoja1(job, page);
             job.printed.historico = false;
         },
         {"9999999999"}},
        {"donations",
         {QStringLiteral("FQZNDONAC|tip_documento=6|num_documento=20100066603|"
                         "des_nom_razon=DONATARIA|fec_donacion=2006-05-01|"
                         "mto_donacion=999999999999.99")},
         pImprimeDonaciones,
         {"999999999999.99"}},
    };
}

class FiguresAtLimits : public testing::Test, protected RecordedPrintJob {
protected:
    void storeAtLimits(const QStringList& rows) {
        for (const char* table : {"FMBWMOV_IME", "FMBWMOVDA_IME", "ACTA", "FMBWPEREXTRA",
                                  "FMBWDESMEDROS", "FMBWNODOMIC", "FQZNDONAC"}) {
            db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        }
        QStringList keyed;
        for (const QString& row : rows) {
            const qsizetype bar = row.indexOf(u'|');
            keyed << row.left(bar + 1) + kLimitsKey + row.mid(bar + 1);
        }
        insertCaseRows(db, keyed);
    }
};

TEST_F(FiguresAtLimits, EachFigureIsPrintedWholeAndClearOfItsNeighbours) {
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        storeAtLimits(c.rows);
        target.clear();
        job.giPagina = 7;
        c.print(job);
        expectWholeAndClear(target.spoolLines(), c.figures);
    }
}

// Every fitted cell of the print-out, its pages, annexes and listings, holds
// each length of amount its entries take, positive and negative, clear of
// the rule or text at its left as it prints (96 twips a character) and of
// the one at its right as it shows (100).
TEST_F(FiguresAtLimits, EveryFittedCellIsClearOfBothNeighboursAtEveryLength) {
    forEveryAmountLength([this](const QString& amount) {
        // The return's tables emptied of the previous length's rows; the
        // catalogue rows it adds stay.
        const QStringList rows = everyAmountAs(amount);
        QSet<QString> tables;
        for (const QString& row : rows) {
            tables.insert(row.section(u'|', 0, 0));
        }
        tables.remove(QStringLiteral("PARAM"));
        for (const QString& table : std::as_const(tables)) {
            db.execute(QStringLiteral("DELETE FROM %1").arg(table));
        }
        insertCaseRows(db, rows);
        target.clear();
        job.gbConAnexos = true;
        ASSERT_GT(pCuentaPaginas(job), 8);
        EXPECT_EQ(PageLayout(target.spoolLines()).crowdedFigures(), QStringList{});
    });
}

// A listing with its cells at every length their columns take: the table
// its rows are stored in, the columns every row holds ("%1" the row's
// number) and the values of the stored columns its cells print, at their
// longest the longest the table stores; the heading text each cell stands
// under, in the order the cells are drawn; how it is printed.
struct ListingCase {
    const char* name;
    const char* table;
    QString fixed;
    CellColumns columns;
    QStringList headings;
    std::function<void(ReturnPrintJob&)> print;
};

// A detail listing printed from page 9 on, its flag up.
std::function<void(ReturnPrintJob&)> detailListing(const DetailListing& listing) {
    return [&listing](ReturnPrintJob& job) {
        if (listing.guard) {
            job.counts.flags.*listing.guard = true;
        }
        PrintPage page = job.page(8);
        pImprimeListado(job, page, listing);
    };
}

std::vector<ListingCase> listingCases() {
    const auto boxListing = [](void (*print)(ReturnPrintJob&, int), int box) {
        return [print, box](ReturnPrintJob& job) { print(job, box); };
    };
    const CellColumns legalNorms{{"tip_norma", oneOf({"1", "2", "3", "4", "5", "9"})},
                                 {"num_norma", textsUpTo(15)},
                                 {"anho_norma", textsUpTo(4)},
                                 {"art_norma", textsUpTo(5)},
                                 {"mto_credito", everyAmount()}};
    const QStringList legalNormHeadings{"Tipo de norma", "Número", "Año", "Articulo", "Monto"};
    const CellColumns operations{{"tip_documento", everyDocumentType()},
                                 {"num_documento", textsUpTo(15)},
                                 {"des_nom_razon", textsUpTo(40)},
                                 {"fec_contrato", someDays()},
                                 {"plazo_durac", oneOf({"1", "12", "100", "999"})}};
    const QStringList operationHeadings{"Documento", "Nro. Documento", "Nombre o Razon Social",
                                        "Contrato", "Duración en Años"};
    return {
        {"profit distribution",
         "FQZNREDUIT",
         "num_correlativo=%1|tipo_des=2",
         {{"tipo_doc", everyDocumentType()},
          {"nro_doc", textsUpTo(15)},
          {"des_razon", textsUpTo(40)},
          {"fec_dist_div", someDays()},
          {"mto_imp_base", everyAmount()},
          {"mto_retenc", everyAmount()},
          {"fec_pago", someDays()}},
         {"Documento", "Nro. Documento", "Nombre o Razon Social", "Acuerdo", "Base Imponible",
          "Retención del", "Fecha Pago"},
         detailListing(kDistribucionUtilidades)},
        {"extraordinary losses",
         "FMBWPEREXTRA",
         "num_corr_perd=%1",
         {{"fec_perd_extra", someDays()},
          {"ind_perd_cub", oneOf({"1", "0", "X"})},
          {"ind_hech_inut", oneOf({"1", "0", "X"})},
          {"ind_hech_delic", oneOf({"1", "0", "X"})},
          {"fec_res_judic", someDays()},
          {"ind_ident_juz", oneOf({"1", "2", "3", "4"})},
          {"mto_caso_fort", everyAmount()},
          {"mto_del_comet", everyAmount()}},
         {"Perd. Ext.", "Indem.S.", "Acción J.", "Prob. J.", "Res. Jud.", "Juzgado",
          "Fortuito, Fuerza", "Depend. o Terc."},
         detailListing(kPerdidasExtraordinarias)},
        {"principal partners",
         "FMBWSOCIOS",
         "",
         {{"tipo_socio", oneOf({"01", "02", "03", "04"})},
          {"tipo_doc_socio", everyDocumentType()},
          {"nro_doc_socio", textsUpTo(15)},
          {"des_nom_razon", textsUpTo(40)},
          {"fec_nac_socio", someDays()},
          {"cod_pais", everyCatalogueName()},
          {"porcentaje", oneOf({"5", "10", "1.5", "1.96", "33.33", "33.333", "100"})},
          {"fec_cosnt_socio", someDays()}},
         {"Tipo de", "Documento", "Nro. Documento", "Nombre o Razon Social", "Fecha Nac.",
          "Pais Resid.", "Porc.", "Fecha"},
         detailListing(kSocios)},
        {"shrinkage",
         "FMBWMERMAS",
         "",
         {{"ind_inf_tecnico", oneOf({"1", "2"})},
          {"num_inf_tecnico", textsUpTo(15)},
          {"fec_inf_tecnico", someDays()},
          {"tip_documento", everyDocumentType()},
          {"num_documento", textsUpTo(15)},
          {"des_nom_razon", textsUpTo(40)},
          {"num_colegiatura", textsUpTo(15)},
          {"mto_merma", everyAmount()}},
         {"Elab.", "Nro. Inf.", "Informe", "Documento", "Nro. Documento", "Nombre o Razon Social",
          "Nro. Colegiatura", "Monto Merma"},
         detailListing(kMermas)},
        {"spoilage",
         "FMBWDESMEDROS",
         "num_corr_desm=%1",
         {{"ind_destruccion", oneOf({"1", "2"})},
          {"tip_documento", everyDocumentType()},
          {"num_documento", textsUpTo(15)},
          {"des_ape_nom", textsUpTo(40)},
          {"id_juzg_paz", textsUpTo(20)},
          {"fec_com_velka", someDays()},
          {"fec_destruccion", someDays()},
          {"mto_desmedro", everyAmount()}},
         {"Ante", "Documento", "Nro.Documento", "Razon social", "Juzgado Paz", "VELKA", "Destruc.",
          "Imp.Desmedro"},
         detailListing(kDesmedros)},
        {"royalties",
         "FMBWREGALIAS",
         "",
         {{"fec_contrato", someDays()},
          {"tip_documento", everyDocumentType()},
          {"num_documento", textsUpTo(15)},
          {"des_ape_nom", textsUpTo(40)},
          {"mto_regalia", everyAmount()}},
         {"Contrato", "Documento", "Nro.Documento", "Nombre Beneficiario", "Monto Devengado"},
         detailListing(kRegalias)},
        {"financial operations administered for the taxpayer", "FMBWOPERFIN",
         "ind_tipo_oper=1|correl_cont=%1", operations, operationHeadings,
         detailListing(kOperacionesAdministradas)},
        {"financial operations administered for others", "FMBWOPERFIN",
         "ind_tipo_oper=2|correl_cont=%1", operations, operationHeadings,
         detailListing(kOperacionesTerceros)},
        {"rentals",
         "FMBWALQUILER",
         "",
         {{"des_nom_razon", textsUpTo(40)},
          {"Tipo_doc", everyDocumentType()},
          {"nro_doc", textsUpTo(15)},
          {"mto_alquiler", everyAmount()}},
         {"del que le alquila o sub-alquila los bienes", "Tipo Documento", "Número Documento",
          "Monto anual alquiler"},
         detailListing(kAlquileres)},
        {"reorganised companies",
         "FMBWDETVAR",
         "Casilla=278",
         {{"nro_ruc", textsUpTo(11)}, {"des_razon", textsUpTo(40)}},
         {"Número de RUC", "Razón Social"},
         detailListing(kReorganizacion)},
        {"financial-statement box detail",
         "FMBWCASEF",
         "Casilla=140|semana=0|tipo_des=2",
         {{"tipo_doc", everyDocumentType()},
          {"nro_doc", textsUpTo(15)},
          {"des_razon", textsUpTo(40)},
          {"saldo", everyAmount()}},
         {"Tipo de documento", "Número de documento", "Nombre o Razón Social",
          "Saldo al 31/12/2006"},
         boxListing(pImprimeDetalleEF, 140)},
        {"the Otros items of box 103", "FMBWCREDITOS", "casilla=103", legalNorms, legalNormHeadings,
         boxListing(pImprimeDetalleOtros, 103)},
        {"the Otros items of box 105", "FMBWCREDITOS", "casilla=105", legalNorms, legalNormHeadings,
         boxListing(pImprimeDetalleOtros, 105)},
        {"the items of box 125", "FMBWCREDITOS", "casilla=125", legalNorms, legalNormHeadings,
         boxListing(pImprimeDetalleOtros, 125)},
        {"tax paid abroad",
         "FMBWRTAFTEEXT",
         "casilla=123",
         {{"cod_pais", everyCatalogueName()}, {"mto_impuesto", everyAmount()}},
         {"Nombre del país", "Monto del impuesto"},
         boxListing(pImprimeDetalleOtros, 123)},
        {"investments",
         "FMBWDETVAR",
         "Casilla=150",
         {{"nro_ruc", textsUpTo(11)}, {"des_razon", textsUpTo(40)}, {"monto", everyAmount()}},
         {"Número de RUC", "Razón Social", "Monto Invertido"},
         boxListing(pImprimeDetalleOtros, 150)},
        {"non-domiciled expenses", "FMBWNODOMIC", "Semana=0", nonDomiciledCells(),
         kNonDomiciledHeadings,
         [](ReturnPrintJob& job) {
             PrintPage page = job.page(4);
             pImprimeNoDomiciliados(job, page);
         }},
        {"vehicles",
         "FMBWVEHIC",
         "Semana=0",
         {{"cod_categ", oneOf({"A2", "A3", "A4"})},
          {"des_placa", textsUpTo(20)},
          {"des_marca", textsUpTo(40)},
          {"anho_adquisic", textsUpTo(4)},
          {"por_deprec", oneOf({"1", "5", "12.5", "33.33", "100"})}},
         {"Categoría", "Placa", "Marca", "Año Adquisición", "% de Depreciación"},
         [](ReturnPrintJob& job) { pImprimeListadoHorizontal(job, kVehiculos, 9); }},
        {"donations",
         "FQZNDONAC",
         "tip_documento=6",
         {{"num_documento", textsUpTo(15)},
          {"des_nom_razon", textsUpTo(40)},
          {"fec_donacion", someDays()},
          {"mto_donacion", everyAmount()}},
         {"Número de RUC", "Apellidos y Nombres o Razón social", "Fecha de", "Monto de"},
         pImprimeDonaciones},
    };
}

// Every listing of the print-out, each cell of its rows at every length its
// column takes: the cell stands inside the column of the heading it stands
// under, clear of both of its rules, of the frames of its own line and of
// the texts beside it, as it prints (96 twips a character at the left) and
// as it shows (100 at the right).
TEST_F(FiguresAtLimits, EveryListingCellStandsInsideItsHeadingsColumnAtEveryLength) {
    insertCaseRows(db, catalogueNames("976"));
    for (const ListingCase& c : listingCases()) {
        SCOPED_TRACE(c.name);
        const int count = rowsFor(c.columns);
        const auto drawn = [&](const QStringList& stored) {
            db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.table)));
            insertCaseRows(db, stored);
            target.clear();
            job.giPagina = 7;
            c.print(job);
            return target.spoolLines();
        };
        const QStringList empty = drawn({});
        const QStringList rows = listingRows(c.table, kLimitsKey, c.fixed, c.columns, count);
        EXPECT_EQ(misplacedCells(empty, drawn(rows), c.headings, count), QStringList{});
    }
}

} // namespace
} // namespace kvr::test
