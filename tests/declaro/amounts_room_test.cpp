// Every amount and total of the entries, the lists, the statements and the
// worksheets, opened as the return form opens them, has the room for the
// largest figure it shows, measured with its own font: a typed amount at the
// digits its field takes, with the separators, decimals and sign its picture
// shows, a computed total at the design length of its field, and a list's
// total at the fourteen digits of the lists' total picture. The assistants
// and schedules, and the return form's boxes, are measured by tests of
// their own.
#include "demo_return.h"
#include "demo_windows.h"
#include "shown_whole.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <map>

namespace kvr::test {
namespace {

// A typed whole amount of twelve digits, shown as typed.
constexpr const char* kTwelve = "999999999999";
// A list's total at its picture's fourteen digits.
constexpr const char* kListTotal = "99,999,999,999,999";
// A percentage at its cap.
constexpr const char* kPercent = "100.00";
// A statement's line at the widest its load shows: fourteen digits in
// parentheses.
constexpr const char* kStatementLine = "(99,999,999,999,999)";

struct Figure {
    QString control; // a text field, or a label that shows a total
    QString shown;
};

// The statement lines from..to (but the rate), each at its widest.
std::vector<Figure> statementLines(int from, int to, int rate) {
    std::vector<Figure> lines;
    for (int line = from; line <= to; ++line) {
        lines.push_back({QStringLiteral("TxtValor%1").arg(line),
                         QString::fromLatin1(line == rate ? kPercent : kStatementLine)});
    }
    return lines;
}

// The trial-balance row editor: the typed pairs at twelve digits, the
// derived ones at the fifteen characters of their fields.
std::vector<Figure> trialBalanceItem() {
    std::vector<Figure> cells;
    for (const char* typed : {"txtSaldoIni", "txtMovEjer", "txtTransferCancela"}) {
        for (const char* side : {"_0", "_1"}) {
            cells.push_back({QString::fromLatin1(typed) + side, kTwelve});
        }
    }
    for (const char* derived : {"txtSumaMayor", "txtSaldo", "txtCuentasBalance", "txtResultados"}) {
        for (const char* side : {"_0", "_1"}) {
            cells.push_back({QString::fromLatin1(derived) + side, "999999999999999"});
        }
    }
    return cells;
}

const std::map<QString, std::vector<Figure>>& largestFigures() {
    static const std::map<QString, std::vector<Figure>> figures{
        // Entries.
        {"frmAsisCasillasEFIng", {{"txtSaldo", kTwelve}}},
        {"frmDetInverAmazoniaIng", {{"txtMontoInv", kTwelve}}},
        {"frmDetVehiculos", {{"txtSaldo", kPercent}}},
        {"frmDetalleAlquileres", {{"txtMontoAnual", kTwelve}}},
        {"frmDetalleCredReinversIng", {{"TxtMtoRetenido", "99999999999"}}},
        {"frmDetalleDesmedros", {{"txtImporteDesmedro", kTwelve}}},
        {"frmDetalleDonaciones", {{"txtMontoDonacion", "999999999999.99"}}},
        {"frmDetalleFuenteExt", {{"TxtMtoImpuesto", kTwelve}}},
        {"frmDetalleMermas", {{"txtMontoMerma", kTwelve}}},
        {"frmDetalleRegalias", {{"txtMontoDevengado", kTwelve}}},
        {"frmDetalleSocios", {{"TxtValor_265", kPercent}}},
        {"frmFideicomiso", {{"txtSaldo", kTwelve}}},
        {"frmGastosNoDomDet",
         {{"txtGastoCosto", "999,999,999,999.99"},
          {"txtTasa", "999"},
          {"txtBaseImp", "999999999999.99"},
          {"txtTributo", "9,999,999,999.99"}}},
        {"frmInverExtranjero", {{"txtPorcentaje", kPercent}, {"txtSaldo", "999,999,999,999,999"}}},
        {"frmNoDomic",
         {{"txtSinRetencion", "999,999,999,999"},
          {"txtConRetencion", kListTotal},
          {"txtMontoRetenido", kListTotal}}},
        {"frmOperacFinancieras", {{"txtDuracion", "999"}}},
        {"frmPerdidaEjercAnt", {{"txtImporte", "999,999,999,999,999"}}},
        {"frmPerdidasExtraord", {{"TxtValor_0", kTwelve}, {"TxtValor_1", kTwelve}}},
        {"frmRetDistribucionUtil",
         {{"txtBaseImponible", "999,999,999,999.99"}, {"mkeRetencion", "999,999,999,999.99"}}},
        // Lists and their totals.
        {"frmAsisCasillasEF", {{"TxtTotalImp", kListTotal}}},
        {"frmAsistGastosSujRet",
         {{"lblTotalGastoCosto", kListTotal},
          {"lblTotBase", kListTotal},
          {"lblTotMtoRet", kListTotal}}},
        {"frmListDetDonaciones", {{"txtTotalDonaciones", kListTotal}}},
        {"frmListDetInverAmazonia", {{"TxtTotalEmpresas", kListTotal}}},
        {"frmListaDetEmpReorg", {{"TxtTotalEmpresas", kListTotal}}},
        {"frmLstDetFuenteExt", {{"TxtTotalEmpresas", kListTotal}}},
        {"frmLstDetalleCredReinvers", {{"lblTotal", kListTotal}}},
        // Statements.
        {"frmDetalleMineras", statementLines(5, 36, 24)},
        {"frmDetalleHidrocarburos", statementLines(5, 27, 25)},
        // Worksheets.
        {"frmDetalleBalance", trialBalanceItem()},
        {"frmDetalleCasilla332",
         {{"TxtValor_0", kTwelve},
          {"TxtValor_1", kTwelve},
          {"TxtValor_2", kTwelve},
          {"TxtValor_3", kTwelve}}},
        {"frmSaldoFavorEjercAnt",
         {{"TxtValor202", "99999999999"},
          {"TxtValor203", "99999999999"},
          {"TxtValor204", "99999999999"},
          {"TxtValor127", "99,999,999,999"}}},
    };
    return figures;
}

// The label shows the figure whole once the window has laid it out again.
bool labelShowsWhole(QLabel& label, const QString& figure) {
    label.setText(figure);
    settle();
    const int room = label.contentsRect().width() - 2 * label.margin();
    return label.fontMetrics().horizontalAdvance(figure) <= room;
}

class AmountsRoom : public DemoWindows {};

TEST_F(AmountsRoom, EveryAmountAndTotalOfEveryEntryListStatementAndWorksheetHasRoomForIt) {
    session.exchange.gsModoUbigeo = QStringLiteral("2");
    session.exchange.gsUbigeo = QStringLiteral("160101");
    session.exchange.gsCodCuenta = QStringLiteral("104");
    QSet<QString> measured;
    EXPECT_TRUE(visitEveryDialog(
        host::kDemoRuc, kDemoRazon,
        [&](QWidget& window, const QString& dialog, const QString& name) {
            const auto it = largestFigures().find(dialog);
            if (it == largestFigures().end()) {
                return;
            }
            settle();
            for (const Figure& f : it->second) {
                SCOPED_TRACE((name + u' ' + f.control).toStdString());
                if (auto* label = window.findChild<QLabel*>(f.control)) {
                    EXPECT_TRUE(labelShowsWhole(*label, f.shown)) << f.shown.toStdString();
                    continue;
                }
                const auto* field = window.findChild<QLineEdit*>(f.control);
                ASSERT_NE(field, nullptr);
                EXPECT_TRUE(showsWhole(*field, f.shown))
                    << f.shown.toStdString() << " needs " << textWidth(*field, f.shown) << ", room "
                    << textRoom(*field);
            }
            measured.insert(dialog);
        }));
    for (const auto& [dialog, figures] : largestFigures()) {
        EXPECT_TRUE(measured.contains(dialog)) << dialog.toStdString() << " never opened";
    }
}

} // namespace
} // namespace kvr::test
