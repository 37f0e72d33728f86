// The detail-list windows as the user reads and uses them. Their grids: the
// columns each one shows, in order, under their captions, every heading
// readable whole, every cell whole, every column reached by scrolling
// sideways, a stored row shown with its amounts at the right of their cells,
// formatted where the list formats them, and its codes by their names.
// Eliminar pressed with the mouse: the grid highlights the list's current
// row, the row the user clicks is the one a delete takes, and with rows
// listed but none highlighted every list says so and deletes nothing.
#include "detail_dialog_window.h"
#include "details_fixture.h"
#include "grid_clicks.h"
#include "grid_headings.h"
#include "list_cases.h"
#include "query_table_model.h"
#include "window_shots.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace kvr::test {
namespace {

using details::DetailDialog;
using details::DetailDialogWindow;

// A grid's columns: its list's dialog and members, the row stored for it (the first parameter
// is the declarant), and what its grid shows.
struct ColumnsCase {
    const char* dialog;
    Members members;
    const char* insert;
    db::Params row;
    QStringList captions;
    QStringList cells;
    QString sides; // per shown cell: "R" at the right, "L" at the left
};

const std::vector<ColumnsCase>& columnsCases() {
    static const std::vector<ColumnsCase> cases{
        {"frmLstDetalleCredReinvers",
         {{"sCasilla", "136"}},
         "INSERT INTO TMPFMBWCREDITOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
         "tip_norma, num_norma, anho_norma, art_norma, mto_credito, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', '136', 1, '100', '2005', '10', ?, '000000')",
         {kDeclarant, "1234567"},
         {"Tipo de norma", "Número", "Monto"},
         {"Ley", "100", "1,234,567"},
         "LLR"},
        {"frmListDetDonaciones",
         {},
         "INSERT INTO TMPFQZNDONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_documento, "
         "num_documento, des_nom_razon, fec_donacion, mto_donacion, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', 6, '20100047218', 'ENTIDAD BENEFICA', '2006-05-01', ?, "
         "'000000')",
         {kDeclarant, "1234567"},
         {"RUC de la entidad beneficiaria", "Nombre o denominación de la entidad beneficiaria",
          "Fecha de la Donación", "Monto de la Donación"},
         {"20100047218", "ENTIDAD BENEFICA", "01/05/2006", "1234567"},
         "LLLR"},
        {"frmListaDetEmpReorg",
         {},
         "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
         "des_razon, cnumero) VALUES (6, ?, '2006', '0QZN', '278', '20100047218', ?, '000000')",
         {kDeclarant, "EMPRESA UNO"},
         {"Número de RUC", "Razón Social"},
         {"20100047218", "EMPRESA UNO"},
         "LL"},
        {"frmListDetInverAmazonia",
         {},
         "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
         "des_razon, monto, cnumero) VALUES (6, ?, '2006', '0QZN', '150', '20100047218', "
         "'EMPRESA UNO', ?, '000000')",
         {kDeclarant, "1234567"},
         {"Número de RUC", "Razón Social", "Monto Invertido"},
         {"20100047218", "EMPRESA UNO", "1234567"},
         "LLR"},
        {"frmLstDetFuenteExt",
         {},
         "INSERT INTO TMPFMBWRTAFTEEXT (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
         "cod_pais, mto_impuesto, cnumero) VALUES (6, ?, '2006', '0QZN', '123', '9023', ?, "
         "'000000')",
         {kDeclarant, "1234567"},
         {"Nombre del País", "Monto del Impuesto"},
         {"ALEMANIA", "1234567"},
         "LR"},
        {"frmAsisCasillasEF",
         {{"sCasilla", "301"}, {"sTitulo", "Clientes"}},
         "INSERT INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, "
         "tipo_doc, nro_doc, tipo_des, des_nom_razon, des_razon, saldo, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', 0, '301', 6, '20100047218', '0', 'CLIENTE SA', "
         "'CLIENTE SA', ?, '000000')",
         {kDeclarant, "1234567"},
         {"Tipo de Documento", "Número de documento", "Nombre o Razón Social",
          "Saldo al 31/12/2006"},
         {"RUC", "20100047218", "CLIENTE SA", "1,234,567"},
         "LLLR"},
        {"frmAsistGastosSujRet",
         {{"sTipoDoc", "7"}, {"sNumeroDoc", "PASAPORTE1"}, {"sCodPais", "9023"}},
         "INSERT INTO TMPFMBWGNDOMRRTA (tip_doc_d, doc_id_d, periodo, formulario, semana, "
         "tipo_doc, nro_doc, cod_denom, mto_gasto_costo, mto_tasa, mto_base, mto_retenc, "
         "cnumero) VALUES (6, ?, '2006', '0QZN', 0, '7', 'PASAPORTE1', '01', ?, '30', ?, "
         "'370370', '000000')",
         {kDeclarant, "1234567", "1234567"},
         {"Denominación", "Gasto", "Porcentaje", "Base Imponible", "Monto Retenido"},
         {"ACTIVIDADES DE SEGUROS", "1,234,567.00", "30.00", "1,234,567.00", "370370"},
         "LRRRR"},
    };
    return cases;
}

class ListWindow : public DetailsFixture {
protected:
    std::unique_ptr<DetailDialog> list;
    std::unique_ptr<DetailDialogWindow> window;

    void open(const ListCase& c) { open(c.dialog, c.members); }

    void open(const char* dialog, const Members& own) {
        Members members{{"sRuc", kDeclarant}, {"bHistorico", false}, {"sCorrel", ""}};
        members.insert(members.end(), own.begin(), own.end());
        list = make<DetailDialog>(dialog, members);
        list->showModal(); // starts it; the scripted presenter shows nothing
        window = std::make_unique<DetailDialogWindow>(*list, QString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        app.messages.clear();
    }

    QTableView* grid() const { return window->findChild<QTableView*>("grdDetalleCasilla"); }
    QueryTableModel& rowsShown() const { return *list->grid("grdDetalleCasilla"); }

    QStringList stored(const char* sql) {
        QStringList out;
        db::Query q = db().query(QString::fromLatin1(sql));
        while (q.next()) {
            out << q.text(0) + u'|' + q.text(1);
        }
        return out;
    }

    std::vector<int> highlighted() const { return highlightedRows(*grid()); }
    void clickRow(int row, Qt::KeyboardModifiers keys = {}) { test::clickRow(*grid(), row, keys); }

    void press(const char* button) {
        auto* pushed = window->findChild<QPushButton*>(button);
        ASSERT_TRUE(pushed && pushed->isEnabled());
        QTest::mouseClick(pushed, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void pressEliminar() { press("cmdAccion_2"); }

    // The list of box 278 opened over three companies.
    const ListCase& openThreeCompanies() {
        const ListCase& companies = listCases()[2];
        EXPECT_STREQ(companies.dialog, "frmListaDetEmpReorg");
        for (const auto& [ruc, name] : {std::pair{"20100047218", "EMPRESA UNO"},
                                        {"20131312955", "EMPRESA DOS"},
                                        {"20555555551", "EMPRESA TRES"}}) {
            db().execute(companies.insert, {kDeclarant, ruc, name});
        }
        open(companies);
        return companies;
    }

    // Eliminar answered Sí: asked once, the second company is gone.
    void eliminarTakesTheSecondCompany(const ListCase& companies) {
        app.messages.script({Answer::Yes});
        pressEliminar();
        EXPECT_EQ(takeMessages(), QStringList{"¿ Esta seguro de eliminar el registro ? "});
        EXPECT_EQ(stored(companies.stored),
                  (QStringList{"20100047218|EMPRESA UNO", "20555555551|EMPRESA TRES"}));
    }
};

TEST_F(ListWindow, EliminarWithRowsButNoneChosenSaysSoAndDeletesNothing) {
    for (const ListCase& c : listCases()) {
        SCOPED_TRACE(c.dialog);
        storeRows(db(), c, kDeclarant);
        ASSERT_EQ(stored(c.stored), c.expected);
        open(c);

        // The list opens on its first row, and the grid highlights it.
        EXPECT_EQ(rowsShown().currentRow(), 0);
        EXPECT_EQ(highlighted(), std::vector<int>{0});

        // The user takes the highlight away: no row is chosen.
        clickRow(0, Qt::ControlModifier);
        EXPECT_EQ(highlighted(), std::vector<int>{});
        EXPECT_EQ(rowsShown().currentRow(), -1);

        app.messages.script({Answer::Yes});
        pressEliminar();
        ASSERT_EQ(app.messages.shown().size(), 1u);
        EXPECT_EQ(app.messages.shown()[0].text, "Tiene que seleccionar registro a eliminar.");
        EXPECT_EQ(app.messages.shown()[0].title, "Error");
        EXPECT_EQ(stored(c.stored), c.expected);
        window.reset();
        list.reset();
    }
}

TEST_F(ListWindow, EliminarTakesTheRowTheUserClicked) {
    const ListCase& companies = openThreeCompanies();
    clickRow(1);
    EXPECT_EQ(highlighted(), std::vector<int>{1});
    EXPECT_EQ(rowsShown().currentRow(), 1);

    eliminarTakesTheSecondCompany(companies);
    // The list read again opens on its first row, highlighted, and counts two.
    EXPECT_EQ(highlighted(), std::vector<int>{0});
    EXPECT_EQ(list->controls().field("TxtTotalEmpresas").text, "2");
}

// The row a dialog writes stays chosen: after Modificar of the second row
// the grid highlights that row again and Eliminar straight after takes it;
// after Nuevo it highlights the row added.
TEST_F(ListWindow, TheRowTheEntryDialogWroteIsTheOneEliminarTakes) {
    const ListCase& companies = openThreeCompanies();
    // The company dialog's user corrects the name and saves (Modify closes
    // it), then types a new company, saves it and leaves.
    scripts = {[](DetailDialog& entry) {
                   entry.controls().setFieldText("TxtRazon", QString());
                   typeInto(entry, "TxtRazon", "EMPRESA DOS SAC");
                   click(entry, "cmdAccion_0");
               },
               [](DetailDialog& entry) {
                   typeInto(entry, "txtNumDoc", "20100070970");
                   typeInto(entry, "TxtRazon", "EMPRESA NUEVA");
                   click(entry, "cmdAccion_0");
                   click(entry, "cmdAccion_1");
               }};

    clickRow(1);
    press("cmdAccion_1");
    EXPECT_EQ(stored(companies.stored),
              (QStringList{"20100047218|EMPRESA UNO", "20131312955|EMPRESA DOS SAC",
                           "20555555551|EMPRESA TRES"}));
    EXPECT_EQ(highlighted(), std::vector<int>{1});
    EXPECT_EQ(rowsShown().currentRow(), 1);

    eliminarTakesTheSecondCompany(companies);

    press("cmdAccion_0");
    EXPECT_EQ(stored(companies.stored),
              (QStringList{"20100047218|EMPRESA UNO", "20100070970|EMPRESA NUEVA",
                           "20555555551|EMPRESA TRES"}));
    EXPECT_EQ(rowsShown().value(2, "nro_ruc").toString(), "20100070970");
    EXPECT_EQ(highlighted(), std::vector<int>{2});
    EXPECT_EQ(list->controls().field("TxtTotalEmpresas").text, "3");
    EXPECT_EQ(opened, 2u);
}

TEST_F(ListWindow, EachGridShowsItsColumnsWholeAndItsAmountsAtTheRight) {
    db().execute("INSERT INTO Param (Numero, Argumento, Funcion) VALUES ('976', '9023', "
                 "'ALEMANIA')");
    for (const ColumnsCase& c : columnsCases()) {
        SCOPED_TRACE(c.dialog);
        db().execute(QString::fromLatin1(c.insert), c.row);
        open(c.dialog, c.members);
        ASSERT_TRUE(grid() && grid()->isVisible());
        ASSERT_EQ(grid()->model()->rowCount(), 1);

        EXPECT_EQ(shownCaptions(*grid()), c.captions);
        expectHeadingsWhole(*grid());
        expectCellsReadInRoom(*grid(), c.dialog);
        expectScrollsToEveryColumn(*grid());
        EXPECT_EQ(shownCells(*grid(), 0), c.cells);
        EXPECT_EQ(cellSides(*grid(), 0), c.sides);
        window.reset();
        list.reset();
    }
}

// An imported line names its client at the whole width of the column: the
// window opens wide enough for the name whole, and the amounts stay in sight
// beside it.
TEST_F(ListWindow, ALongImportedNameShowsWholeAndTheAmountsStayInSight) {
    const QString name =
        QStringLiteral("CORPORACION DE SERVICIOS GENERALES Y CONSULTORIA INTEGRAL DE");
    ASSERT_EQ(name.size(), 60);
    db().execute("INSERT INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, "
                 "casilla, tipo_doc, nro_doc, tipo_des, des_nom_razon, des_razon, saldo, cnumero) "
                 "VALUES (6, ?, '2006', '0QZN', 0, '301', 99, '00000000000', '0', ?, ?, "
                 "'1234567', '000000')",
                 {kDeclarant, name, name.left(40)});
    open("frmAsisCasillasEF", {{"sCasilla", "301"}, {"sTitulo", "Clientes"}});
    QTableView& shown = *grid();
    ASSERT_EQ(shown.model()->rowCount(), 1);
    shootWindow(*window, QStringLiteral("list-301-long-name"));
    expectCellsReadInRoom(shown, "frmAsisCasillasEF");

    const int amount = shownColumns(shown).back();
    const QHeaderView& header = *shown.horizontalHeader();
    EXPECT_LE(header.sectionViewportPosition(amount) + header.sectionSize(amount),
              shown.viewport()->width())
        << "the amount is out of sight";
    EXPECT_EQ(shownCells(shown, 0).back(), "1,234,567");
    const int nameColumn = rowsShown().columnIndex("des_nom_razon");
    EXPECT_GE(cellTextRoom(shown, nameColumn), shown.fontMetrics().horizontalAdvance(name))
        << "the name is cut";
    EXPECT_EQ(toolTipOverCell(shown, 0, nameColumn), QString());
}

} // namespace
} // namespace kvr::test
