// The fixed-asset schedules of boxes 317 and 328: the Enter walk across the
// grid, the cells' keys and forms, the row and box totals, what Accept stores
// and what a sent copy shows.
#include "assistants_fixture.h"
#include "form_dispatcher.h"
#include "schedule_dialog.h"

#include <map>

namespace kvr::test {

namespace {

using assistants::ScheduleDialog;

const QString k317 = QStringLiteral("FrmAnexo317A");
const QString k328 = QStringLiteral("FrmAnexo328B");

const QStringList kAssetColumns{"saldoini",       "AdiCompMej",   "AdiAportes", "AdiCosto",
                                "AdiIncMayorVal", "AdiIncRevVol", "AdiOtras",   "RetVentas",
                                "RetOtros",       "SaldoFin"};
const QStringList kDepreciationColumns{"SaldoIni",       "Deprec",     "CarDPSaldoIni",
                                       "CarDPCompMej",   "CarDPCosto", "CarDPIncMayorVal",
                                       "CarDPIncRevVol", "CarDPOtras", "CarDPTotCarPer",
                                       "RetVentas",      "SaldoFin"};

using Values = std::map<QString, QString>;

QString cell(const char* array, int row) {
    return ScheduleDialog::cell(QString::fromLatin1(array), row);
}

// A class row as "claseact|<column>|...": the values given, "" elsewhere.
QString line(int classCode, const QStringList& columns, const Values& values = {}) {
    QStringList parts{QString::number(classCode)};
    for (const QString& column : columns) {
        const auto it = values.find(column);
        parts << (it == values.end() ? QString() : it->second);
    }
    return parts.join(u'|');
}

// Nine class rows: the ones given, the others empty.
QStringList nineRows(const QStringList& columns, const std::map<int, Values>& rows) {
    QStringList out;
    for (int c = 1; c <= 9; ++c) {
        const auto it = rows.find(c);
        out << line(c, columns, it == rows.end() ? Values{} : it->second);
    }
    return out;
}

struct Schedule {
    QString dialog;
    QString table;
    QString casilla;
    QStringList columns;
};

const Schedule kFixedAssets{k317, "FMBWMOV_IME", "317", kAssetColumns};
const Schedule kDepreciation{k328, "FMBWMOVDA_IME", "328", kDepreciationColumns};

class Schedules : public AssistantsFixture {
protected:
    std::unique_ptr<ScheduleDialog> open(const QString& dialog, int accion = 1,
                                         bool historico = false, const QString& correl = {}) {
        auto d = make<ScheduleDialog>(dialog, {{"sRuc", QString(kDeclarant)},
                                               {"iAccion", accion},
                                               {"bHistorico", historico},
                                               {"sCorrel", correl}});
        d->showModal();
        return d;
    }

    // The user enters a cell, types the keys and leaves it.
    static void fill(ScheduleDialog& d, const QString& name, const QString& keys) {
        d.controls().raise(name, ControlEvent::GotFocus);
        typeInto(d, name, keys);
        d.controls().raise(name, ControlEvent::LostFocus);
    }

    // A key (Enter unless told) in a cell: the control it sends the focus to.
    static QString press(ScheduleDialog& d, const QString& name, int key = 13) {
        d.controls().takeFocusRequest();
        d.controls().filterKey(name, key);
        return d.controls().takeFocusRequest();
    }

    // The stored rows of the schedule in class order, as line() writes them,
    // each checked for its key and, when the schedule wrote them, for its
    // empty texts and its control code.
    QStringList storedRows(const Schedule& s, bool written = true) {
        QStringList rows;
        db::Query q = db().query("SELECT * FROM " + s.table + " ORDER BY claseact");
        while (q.next()) {
            EXPECT_EQ(q.text("doc_id_d"), kDeclarant);
            EXPECT_EQ(q.text("casilla"), s.casilla);
            EXPECT_EQ(q.text("semana"), "0");
            Values values;
            for (const QString& column : s.columns) {
                EXPECT_TRUE(!written || !q.isNull(column)) << "an empty amount is stored as \"\"";
                values[column] = q.text(column);
            }
            const int classCode = q.text("claseact").toInt();
            if (written) {
                // The code's first half: the last three digits of the sum of the
                // seven key columns, 6 + 20100066603 + 2006 + 0 ("0QZN") + 0 +
                // casilla + claseact, that is 615 + casilla + claseact.
                const int keySum = (615 + s.casilla.toInt() + classCode) % 1000;
                EXPECT_EQ(q.text("cnumero").left(3),
                          QString::number(keySum).rightJustified(3, u'0'))
                    << "class " << classCode;
                EXPECT_EQ(q.text("cnumero").size(), 6);
            }
            rows << line(classCode, s.columns, values);
        }
        return rows;
    }

    // The return's box rows as "casilla=i_valor".
    QStringList boxRows() {
        QStringList rows;
        db::Query q = db().query(
            "SELECT Casilla, i_valor, idcasilla FROM DET WHERE DOC_ID_D = ? ORDER BY val(Casilla)",
            {QString(kDeclarant)});
        while (q.next()) {
            EXPECT_EQ(q.text(2), "01");
            rows << q.text(0) + u'=' + q.text(1);
        }
        return rows;
    }

    QStringList headers() {
        QStringList rows;
        db::Query q =
            db().query("SELECT cNumero FROM CAB WHERE DOC_ID_D = ?", {QString(kDeclarant)});
        while (q.next()) {
            rows << q.text(0);
        }
        return rows;
    }

    // Stores a class row of the schedule (of a sent copy with a correlative).
    void storeRow(const Schedule& s, int classCode, const Values& values,
                  const QString& correl = {}) {
        QStringList columns{"tip_doc_d", "doc_id_d", "periodo",  "formulario",
                            "semana",    "casilla",  "claseact", "cnumero"};
        db::Params params{6,         QString(kDeclarant),        "2006",  "0QZN", 0,
                          s.casilla, QString::number(classCode), "000000"};
        if (!correl.isEmpty()) {
            columns << "correl";
            params.push_back(correl);
        }
        for (const auto& [column, value] : values) {
            columns << column;
            params.push_back(value);
        }
        const QString table = correl.isEmpty() ? s.table : "H" + s.table;
        db().execute("INSERT INTO " + table + " (" + columns.join(u',') + ") VALUES (" +
                         QStringList(columns.size(), "?").join(u',') + ")",
                     params);
    }

    void storeBox(const char* casilla, const char* value) {
        db().execute("INSERT INTO DET (TIP_DOC_D, Doc_id_d, periodo, Formulario, Casilla, "
                     "i_valor, idcasilla, cNumero) VALUES (6, ?, '2006', '0QZN', ?, ?, '01', "
                     "'000000')",
                     {QString(kDeclarant), casilla, value});
    }
};

// Enter walks a row from left to right; at the end of the left block the
// grid pans right, at the end of the row it pans back to the first cell of
// the next row; from the last row it goes on past the grid.
TEST_F(Schedules, EnterWalksTheRowPansToTheFarBlockAndBackToTheNextRow) {
    struct Step {
        const char* from;
        int key;
        const char* to;
        int pan;
    };
    struct Case {
        QString dialog;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {k317,
         {{"txtSaldoIni_3", 13, "TxtAdiCompMej_3", 0},
          {"TxtAdiCompMej_3", 13, "TxtAdiAportes_3", 0},
          {"TxtAdiAportes_3", 13, "TxtAdiCosto_3", 0},
          {"TxtAdiCosto_3", 13, "TxtAdiIncMayorVal_3", 0},
          {"TxtAdiIncMayorVal_3", 13, "TxtAdiIncRevVol_3", 45},
          {"TxtAdiIncRevVol_3", 13, "TxtAdiOtras_3", 45},
          {"TxtAdiOtras_3", 13, "TxtRetVentas_3", 45},
          {"TxtRetVentas_3", 13, "TxtRetOtros_3", 45},
          {"TxtRetOtros_3", 13, "txtSaldoIni_4", 0},
          {"TxtAdiIncMayorVal_9", 13, "TxtAdiIncRevVol_9", 45},
          {"TxtRetOtros_9", 13, "CmdGrabar", 45},
          {"TxtAdiCompMej_9", '5', "", 45}}}, // a digit only types
        {k328,
         {{"txtSaldoIni_3", 13, "TxtDeprec_3", 0},
          {"TxtDeprec_3", 13, "TxtCarDPSaldoIni_3", 0},
          {"TxtCarDPSaldoIni_3", 13, "TxtCarDPCompMej_3", 0},
          {"TxtCarDPCompMej_3", 13, "TxtCarDPCosto_3", 0},
          {"TxtCarDPCosto_3", 13, "TxtCarDPIncMayorVal_3", 0},
          {"TxtCarDPIncMayorVal_3", 13, "TxtCarDPIncRevVol_3", 45},
          {"TxtCarDPIncRevVol_3", 13, "TxtCarDPOtras_3", 45},
          {"TxtCarDPOtras_3", 13, "TxtCarDPTotCarPer_3", 45},
          {"TxtCarDPTotCarPer_3", '7', "TxtRetVentas_3", 45}, // any key moves on
          {"TxtRetVentas_3", 13, "txtSaldoIni_4", 0},
          {"TxtRetVentas_9", 13, "TxtTotal_1", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.toStdString());
        auto d = open(c.dialog);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.from);
            EXPECT_EQ(press(*d, step.from, step.key), step.to);
            EXPECT_EQ(d->pan(), step.pan);
            EXPECT_EQ(d->controls().field("Label1_0").visible, step.pan != 0)
                << "the box total's caption shows with the right block";
            EXPECT_EQ(d->text(step.from), "") << "Enter types nothing";
        }
    }
    // In a sent copy Accept is hidden: the walk goes on to Cancel.
    auto sent = open(k317, 1, true, "001");
    EXPECT_EQ(press(*sent, "TxtRetOtros_9"), "cmdCerrar");
}

// Accept stores the nine class rows of box 317 with their control codes and
// the closing balances as box rows 318 to 397, after the placeholder header
// of a return never saved; box rows of other boxes stay.
TEST_F(Schedules, AcceptStoresTheNineClassRowsAndTheClosingBalancesOfBox317) {
    storeBox("319", "777"); // a former closing balance, now empty
    storeBox("320", "55");  // not the schedule's
    storeRow(kFixedAssets, 5, {{"saldoini", "9"}, {"SaldoFin", "9"}});
    auto d = open(k317, 0);
    fill(*d, cell("txtSaldoIni", 1), "1000000");
    fill(*d, cell("TxtAdiCompMej", 1), "250000");
    fill(*d, cell("txtSaldoIni", 3), "500000");
    fill(*d, cell("TxtRetVentas", 3), "1500");
    fill(*d, cell("TxtRetOtros", 3), "500");
    fill(*d, cell("TxtAdiOtras", 7), "0");
    fill(*d, cell("TxtAdiAportes", 9), "100");
    fill(*d, cell("TxtRetOtros", 9), "300");
    fill(*d, cell("txtSaldoIni", 5), "\b");

    EXPECT_EQ(d->text(cell("TxtRetVentas", 3)), "(1,500)");
    EXPECT_EQ(d->text(cell("TxtTotal", 1)), "1,250,000");
    EXPECT_EQ(d->text(cell("TxtTotal", 3)), "498,000");
    EXPECT_EQ(d->text(cell("TxtTotal", 7)), "0") << "a class whose only entry is 0";
    EXPECT_EQ(d->text(cell("TxtTotal", 9)), "0") << "retirements above the rest give 0";
    EXPECT_EQ(d->text("TxtTotalCas"), "1,748,000");
    EXPECT_EQ(d->member("sTotal").toString(), "1,748,000") << "the result follows the total";

    click(*d, "CmdGrabar");
    EXPECT_TRUE(d->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(d->member("sTotal").toString(), "1748000");
    EXPECT_EQ(headers(), QStringList{"0"});
    EXPECT_EQ(boxRows(), (QStringList{"318=1250000", "320=55", "321=498000", "395=0", "397=0"}));
    EXPECT_EQ(
        storedRows(kFixedAssets),
        nineRows(kAssetColumns,
                 {{1, {{"saldoini", "1000000"}, {"AdiCompMej", "250000"}, {"SaldoFin", "1250000"}}},
                  {3,
                   {{"saldoini", "500000"},
                    {"RetVentas", "-1500"},
                    {"RetOtros", "-500"},
                    {"SaldoFin", "498000"}}},
                  {7, {{"AdiOtras", "0"}, {"SaldoFin", "0"}}},
                  {9, {{"AdiAportes", "100"}, {"RetOtros", "-300"}, {"SaldoFin", "0"}}}}));

    // Opened again, the schedule shows what was stored.
    auto again = open(k317);
    EXPECT_EQ(again->text(cell("TxtRetVentas", 3)), "(1,500)");
    EXPECT_EQ(again->text(cell("txtSaldoIni", 1)), "1,000,000");
    EXPECT_EQ(again->text(cell("TxtAdiCosto", 1)), "");
    EXPECT_EQ(again->text("TxtTotalCas"), "1,748,000");
}

// What Accept stores for the cells typed, in both schedules.
TEST_F(Schedules, AcceptStoresWhatTheCellsHold) {
    struct Case {
        const char* name;
        const Schedule* schedule;
        int accion;
        std::vector<std::pair<QString, QString>> typed;
        std::map<int, Values> rows; // none: no row at all
        QStringList boxes;
        QString result;
        QStringList headers;
    };
    const std::vector<Case> cases{
        {"317 with every cell empty", &kFixedAssets, 1, {}, {}, {}, "", {}},
        {"328 with every cell empty, a new return", &kDepreciation, 0, {}, {}, {}, "", {"0"}},
        {"317 with one class",
         &kFixedAssets,
         1,
         {{cell("TxtAdiIncRevVol", 6), "2500"}},
         {{6, {{"AdiIncRevVol", "2500"}, {"SaldoFin", "2500"}}}},
         {"324=2500"},
         "2500",
         {}},
        {"328 with charges, a rate and a retirement",
         &kDepreciation,
         1,
         {{cell("txtSaldoIni", 2), "40000"},
          {cell("TxtDeprec", 2), "5"},
          {cell("TxtCarDPSaldoIni", 2), "2000"},
          {cell("TxtCarDPOtras", 2), "500"},
          {cell("TxtRetVentas", 2), "1500"},
          {cell("TxtRetVentas", 8), "100"}},
         {{2,
           {{"SaldoIni", "40000"},
            {"Deprec", "5.00"},
            {"CarDPSaldoIni", "2000"},
            {"CarDPOtras", "500"},
            {"CarDPTotCarPer", "2500"},
            {"RetVentas", "-1500"},
            {"SaldoFin", "41000"}}},
          {8, {{"RetVentas", "-100"}, {"SaldoFin", "0"}}}},
         {"556=41000", "596=0"},
         "41000",
         {}},
        // A rate typed alone is kept, although it gives no closing balance.
        {"328 with a rate alone",
         &kDepreciation,
         1,
         {{cell("TxtDeprec", 4), "12.5"}},
         {{4, {{"Deprec", "12.50"}}}},
         {},
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM " + c.schedule->table);
        db().execute("DELETE FROM DET");
        db().execute("DELETE FROM CAB");
        storeRow(*c.schedule, 1, {}); // a former row, replaced
        storeBox(c.schedule == &kFixedAssets ? "318" : "555", "1");
        auto d = open(c.schedule->dialog, c.accion);
        for (const auto& [name, keys] : c.typed) {
            fill(*d, name, keys);
        }
        click(*d, "CmdGrabar");
        EXPECT_TRUE(d->closeRequested());
        EXPECT_EQ(storedRows(*c.schedule),
                  c.rows.empty() ? QStringList() : nineRows(c.schedule->columns, c.rows));
        EXPECT_EQ(boxRows(), c.boxes);
        EXPECT_EQ(d->member("sTotal").toString(), c.result);
        EXPECT_EQ(headers(), c.headers);
    }
}

// The load shows the stored rows; a stored closing balance stands until a
// cell of its row changes, and the box total is never below 0.
TEST_F(Schedules, TheLoadShowsTheStoredRows) {
    struct Case {
        const char* name;
        const Schedule* schedule;
        std::map<int, Values> stored;
        std::vector<std::pair<QString, QString>> shown;
    };
    const std::vector<Case> cases{
        {"317: retirements with and without a sign, a closing balance as stored",
         &kFixedAssets,
         {{1, {{"saldoini", "5000"}, {"RetVentas", "-1500"}, {"SaldoFin", "9999"}}},
          {2, {{"saldoini", "5000"}, {"RetOtros", "1500"}, {"RetVentas", " "}, {"SaldoFin", ""}}}},
         {{cell("TxtRetVentas", 1), "(1,500)"},
          {cell("TxtTotal", 1), "9,999"},
          {cell("TxtRetOtros", 2), "(1,500)"},
          {cell("TxtRetVentas", 2), ""},
          {cell("TxtTotal", 2), ""},
          {"TxtTotalCas", "9,999"}}},
        {"317: a negative closing balance counts, the box total stays at 0",
         &kFixedAssets,
         {{1, {{"SaldoFin", "-500"}}}, {2, {{"SaldoFin", "200"}}}},
         {{cell("TxtTotal", 1), "-500"}, {"TxtTotalCas", "0"}}},
        {"328: the period total is recomputed, the closing balance is as stored",
         &kDepreciation,
         {{3,
           {{"SaldoIni", "1000"},
            {"Deprec", "10"},
            {"CarDPSaldoIni", "100"},
            {"CarDPCosto", "1234"},
            {"CarDPTotCarPer", "5"},
            {"RetVentas", "1500"},
            {"SaldoFin", "77"}}}},
         {{cell("txtSaldoIni", 3), "1,000"},
          {cell("TxtDeprec", 3), "10.00"},
          {cell("TxtCarDPCosto", 3), "1,234"},
          {cell("TxtCarDPTotCarPer", 3), "1,334"},
          {cell("TxtRetVentas", 3), "(1,500)"},
          {cell("TxtTotal", 3), "77"},
          {"TxtTotalCas", "77"}}},
        {"328 without rows", &kDepreciation, {}, {{cell("TxtTotal", 1), ""}, {"TxtTotalCas", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM " + c.schedule->table);
        for (const auto& [classCode, values] : c.stored) {
            storeRow(*c.schedule, classCode, values);
        }
        auto d = open(c.schedule->dialog);
        for (const auto& [name, text] : c.shown) {
            EXPECT_EQ(d->text(name), text) << name.toStdString();
        }
        EXPECT_EQ(d->member("sTotal").toString(),
                  c.schedule == &kFixedAssets ? d->text("TxtTotalCas") : QString())
            << "only the schedule of box 317 hands its total back as it shows";
    }
}

// A row's closing balance follows its cells once one changes; the rate
// enters no total; the result of box 317 follows the total shown, that of
// box 328 waits for Accept.
TEST_F(Schedules, TheTotalsFollowTheCells) {
    storeRow(kFixedAssets, 2, {{"saldoini", "100"}, {"SaldoFin", "9999"}});
    auto assets = open(k317);
    EXPECT_EQ(assets->text(cell("TxtTotal", 2)), "9,999");
    fill(*assets, cell("TxtAdiCosto", 2), "1,5a0");
    EXPECT_EQ(assets->text(cell("TxtAdiCosto", 2)), "150");
    EXPECT_EQ(assets->text(cell("TxtTotal", 2)), "250");
    fill(*assets, cell("TxtRetOtros", 2), "400");
    EXPECT_EQ(assets->text(cell("TxtTotal", 2)), "0");
    EXPECT_EQ(assets->member("sTotal").toString(), "0");
    fill(*assets, cell("txtSaldoIni", 2), "\b\b\b");
    fill(*assets, cell("TxtAdiCosto", 2), "\b\b\b");
    fill(*assets, cell("TxtRetOtros", 2), "\b\b\b");
    EXPECT_EQ(assets->text(cell("TxtTotal", 2)), "");
    EXPECT_EQ(assets->text("TxtTotalCas"), "");
    EXPECT_EQ(assets->member("sTotal").toString(), "") << "an empty total, not zero";

    auto depreciation = open(k328);
    fill(*depreciation, cell("TxtCarDPCompMej", 5), "300");
    fill(*depreciation, cell("TxtCarDPIncRevVol", 5), "1200");
    EXPECT_EQ(depreciation->text(cell("TxtCarDPTotCarPer", 5)), "1,500");
    EXPECT_EQ(depreciation->text(cell("TxtTotal", 5)), "1,500");
    fill(*depreciation, cell("TxtDeprec", 5), "20");
    EXPECT_EQ(depreciation->text(cell("TxtCarDPTotCarPer", 5)), "1,500");
    EXPECT_EQ(depreciation->text(cell("TxtTotal", 5)), "1,500");
    EXPECT_EQ(depreciation->text("TxtTotalCas"), "1,500");
    EXPECT_EQ(depreciation->member("sTotal").toString(), "");
    // The period total keeps its grouped form while it has the focus.
    depreciation->controls().raise(cell("TxtCarDPTotCarPer", 5), ControlEvent::GotFocus);
    EXPECT_EQ(depreciation->text(cell("TxtCarDPTotCarPer", 5)), "1,500");
    click(*depreciation, "cmdCerrar");
    EXPECT_TRUE(depreciation->closeRequested());
    EXPECT_EQ(depreciation->member("sTotal").toString(), "") << "Cancel hands back nothing";
    EXPECT_EQ(storedRows(kDepreciation), QStringList()) << "Cancel stores nothing";
}

// What each kind of cell lets the user type, and how it shows in and out of
// the focus.
TEST_F(Schedules, EachKindOfCellTakesItsKeysAndShowsItsForms) {
    struct Case {
        const char* name;
        QString dialog;
        QString cell;
        QString before;  // the cell's text before it takes the focus
        QString focused; // shown when it takes the focus
        QString keys;
        QString typed; // after the keys
        QString left;  // once left
    };
    const std::vector<Case> cases{
        {"an amount takes digits only", k317, cell("TxtAdiCompMej", 1), "", "",
         "1a-,.\x01"
         "2\b3",
         "13", "13"},
        {"an amount in and out of the focus", k317, cell("TxtAdiAportes", 1), "2,500", "2500", "",
         "2500", "2,500"},
        {"an amount stops at 10 digits", k317, cell("TxtAdiCosto", 1), "", "", "123456789012",
         "1234567890", "1,234,567,890"},
        {"an opening balance takes 11 digits", k317, cell("txtSaldoIni", 1), "", "", "123456789012",
         "12345678901", "12,345,678,901"},
        {"a retirement shows in parentheses", k317, cell("TxtRetVentas", 1), "", "", "1500", "1500",
         "(1,500)"},
        {"a retirement taking the focus", k317, cell("TxtRetOtros", 1), "(1,500)", "1500", "",
         "1500", "(1,500)"},
        {"a retirement of 0", k328, cell("TxtRetVentas", 1), "", "", "0", "0", "(0)"},
        {"a blank retirement stays blank", k328, cell("TxtRetVentas", 2), "", "", "", "", ""},
        {"a rate with a decimal", k328, cell("TxtDeprec", 1), "", "", "12.5", "12.5", "12.50"},
        {"a rate takes one point", k328, cell("TxtDeprec", 2), "", "", "1..5", "1.5", "1.50"},
        {"a rate takes no fourth digit without a point", k328, cell("TxtDeprec", 3), "", "", "1000",
         "100", "100.00"},
        {"a rate above 100 at the third digit", k328, cell("TxtDeprec", 4), "", "", "150", "100.00",
         "100.00"},
        {"a rate of 5", k328, cell("TxtDeprec", 5), "", "", "5", "5", "5.00"},
        {"a rate in the focus", k328, cell("TxtDeprec", 6), "12.5", "12.50", "", "12.50", "12.50"},
        {"a period total types nothing", k328, cell("TxtCarDPTotCarPer", 1), "", "", "12\b", "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = open(c.dialog);
        d->setText(c.cell, c.before);
        d->controls().raise(c.cell, ControlEvent::GotFocus);
        EXPECT_EQ(d->text(c.cell), c.focused);
        typeInto(*d, c.cell, c.keys);
        EXPECT_EQ(d->text(c.cell), c.typed);
        d->controls().raise(c.cell, ControlEvent::LostFocus);
        EXPECT_EQ(d->text(c.cell), c.left);
        EXPECT_TRUE(d->pasteGuarded(c.cell));
    }
}

// A sent copy shows its own rows read-only; nothing can be written, and
// Cancel hands back what the schedule of box 317 shows.
TEST_F(Schedules, ASentCopyIsShownReadOnlyAndNothingIsWritten) {
    struct Case {
        const Schedule* schedule;
        const char* column;
        const char* input;
        QString result;
    };
    const std::vector<Case> cases{
        {&kFixedAssets, "AdiCompMej", "TxtAdiCompMej", "4,500"},
        {&kDepreciation, "CarDPCompMej", "TxtCarDPCompMej", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule->dialog.toStdString());
        storeRow(*c.schedule, 2, {{c.column, "4500"}, {"SaldoFin", "4500"}}, "002");
        storeRow(*c.schedule, 2, {{c.column, "1"}, {"SaldoFin", "1"}}, "003"); // another copy
        storeRow(*c.schedule, 2, {{c.column, "7"}, {"SaldoFin", "7"}});        // the working one
        storeBox("318", "7");
        auto d = open(c.schedule->dialog, 1, true, "002");
        EXPECT_EQ(d->text(cell(c.input, 2)), "4,500");
        EXPECT_EQ(d->text("TxtTotalCas"), "4,500");
        for (const auto& col : d->schedule().columns) {
            const Box& box = d->controls().field(ScheduleDialog::cell(col.array, 5));
            EXPECT_TRUE(box.locked) << col.array.toStdString();
            EXPECT_EQ(box.color, BoxColor::Grey);
        }
        EXPECT_FALSE(d->controls().frame("CmdGrabar").visible);
        EXPECT_FALSE(d->accept());
        d->setPan(45);
        EXPECT_TRUE(d->controls().field("Label1_0").visible) << "the panning still works";
        click(*d, "cmdCerrar");
        EXPECT_TRUE(d->closeRequested());
        EXPECT_EQ(d->member("sTotal").toString(), c.result);
        EXPECT_EQ(storedRows(*c.schedule, false),
                  QStringList{line(2, c.schedule->columns, {{c.column, "7"}, {"SaldoFin", "7"}})});
        EXPECT_EQ(boxRows(), QStringList{"318=7"});
        EXPECT_EQ(headers(), QStringList());
        db().execute("DELETE FROM DET");
    }
}

// The return form opens the schedules by their keys and writes back what
// they hand over.
TEST_F(Schedules, TheDispatcherOpensBothSchedulesByTheirKeys) {
    scripts.push_back([](details::DetailDialog& d) {
        typeInto(d, cell("TxtAdiOtras", 4), "12345");
        click(d, "CmdGrabar");
    });
    scripts.push_back([](details::DetailDialog& d) {
        typeInto(d, cell("TxtCarDPOtras", 4), "2345");
        click(d, "CmdGrabar");
    });
    for (const auto& [key, total] :
         {std::pair{"frmanexo317A", "12345"}, std::pair{"frmanexo328B", "2345"}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(dispatchResultText(fAbreFormulario(kDeclarant, 1, key, "", "", false, "", {},
                                                     app.services.util, app.services.forms)),
                  total);
    }
    EXPECT_EQ(boxRows(), (QStringList{"322=12345", "558=2345"}));
}

} // namespace

} // namespace kvr::test
