// Eliminar in the detail-list windows, pressed with the mouse: the grid
// highlights the list's current row, the row the user clicks is the one a
// delete takes, and with rows listed but none highlighted every list says so
// and deletes nothing.
#include "detail_dialog_window.h"
#include "details_fixture.h"
#include "grid_clicks.h"
#include "query_table_model.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace kvr::test {
namespace {

using details::DetailDialog;
using details::DetailDialogWindow;
using Members = std::vector<std::pair<QString, QVariant>>;

// A detail list: its dialog and members, its two rows as stored, and how
// the test reads them back.
struct ListCase {
    const char* dialog;
    Members members;
    const char* insert; // one row; the first parameter is the declarant
    std::vector<db::Params> rows;
    const char* stored;
    QStringList expected; // what `stored` reads of the two rows
};

const std::vector<ListCase>& listCases() {
    static const std::vector<ListCase> cases{
        {"frmLstDetalleCredReinvers",
         {{"sCasilla", "136"}},
         "INSERT INTO TMPFMBWCREDITOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
         "tip_norma, num_norma, anho_norma, art_norma, mto_credito, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', '136', 1, ?, '2005', '10', ?, '000000')",
         {{kDeclarant, "100", "50"}, {kDeclarant, "200", "70"}},
         "SELECT num_norma, mto_credito FROM TMPFMBWCREDITOS ORDER BY 1",
         {"100|50", "200|70"}},
        {"frmListDetDonaciones",
         {},
         "INSERT INTO TMPFQZNDONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_documento, "
         "num_documento, des_nom_razon, fec_donacion, mto_donacion, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', 6, ?, 'ENTIDAD', '2006-05-01', ?, '000000')",
         {{kDeclarant, "20100047218", "300"}, {kDeclarant, "20131312955", "400"}},
         "SELECT num_documento, mto_donacion FROM TMPFQZNDONAC ORDER BY 1",
         {"20100047218|300", "20131312955|400"}},
        {"frmListaDetEmpReorg",
         {},
         "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
         "des_razon, cnumero) VALUES (6, ?, '2006', '0QZN', '278', ?, ?, '000000')",
         {{kDeclarant, "20100047218", "EMPRESA UNO"}, {kDeclarant, "20131312955", "EMPRESA DOS"}},
         "SELECT nro_ruc, des_razon FROM TMPFMBWDETVAR WHERE casilla = '278' ORDER BY 1",
         {"20100047218|EMPRESA UNO", "20131312955|EMPRESA DOS"}},
        {"frmListDetInverAmazonia",
         {},
         "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
         "des_razon, monto, cnumero) VALUES (6, ?, '2006', '0QZN', '150', ?, 'EMPRESA', ?, "
         "'000000')",
         {{kDeclarant, "20100047218", "1000"}, {kDeclarant, "20131312955", "234"}},
         "SELECT nro_ruc, monto FROM TMPFMBWDETVAR WHERE casilla = '150' ORDER BY 1",
         {"20100047218|1000", "20131312955|234"}},
        {"frmLstDetFuenteExt",
         {},
         "INSERT INTO TMPFMBWRTAFTEEXT (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
         "cod_pais, mto_impuesto, cnumero) VALUES (6, ?, '2006', '0QZN', '123', ?, ?, '000000')",
         {{kDeclarant, "0249", "10"}, {kDeclarant, "9589", "20"}},
         "SELECT cod_pais, mto_impuesto FROM TMPFMBWRTAFTEEXT ORDER BY 1",
         {"0249|10", "9589|20"}},
        {"frmAsisCasillasEF",
         {{"sCasilla", "301"}, {"sTitulo", "Clientes"}},
         "INSERT INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, "
         "tipo_doc, nro_doc, tipo_des, des_nom_razon, des_razon, saldo, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', 0, '301', 6, ?, '0', 'CLIENTE', 'CLIENTE', ?, '000000')",
         {{kDeclarant, "20100047218", "12345"}, {kDeclarant, "20131312955", "500"}},
         "SELECT nro_doc, saldo FROM TMPFMBWCASEF ORDER BY 1",
         {"20100047218|12345", "20131312955|500"}},
        {"frmAsistGastosSujRet",
         {{"sTipoDoc", "7"}, {"sNumeroDoc", "PASAPORTE1"}, {"sCodPais", "0249"}},
         "INSERT INTO TMPFMBWGNDOMRRTA (tip_doc_d, doc_id_d, periodo, formulario, semana, "
         "tipo_doc, nro_doc, cod_denom, mto_gasto_costo, mto_tasa, mto_base, mto_retenc, "
         "cnumero) VALUES (6, ?, '2006', '0QZN', 0, '7', 'PASAPORTE1', ?, ?, '30', '100', '30', "
         "'000000')",
         {{kDeclarant, "01", "1000"}, {kDeclarant, "02", "250"}},
         "SELECT cod_denom, mto_gasto_costo FROM TMPFMBWGNDOMRRTA ORDER BY 1",
         {"01|1000", "02|250"}},
    };
    return cases;
}

class ListWindow : public DetailsFixture {
protected:
    std::unique_ptr<DetailDialog> list;
    std::unique_ptr<DetailDialogWindow> window;

    void open(const ListCase& c) {
        Members members{{"sRuc", kDeclarant}, {"bHistorico", false}, {"sCorrel", ""}};
        members.insert(members.end(), c.members.begin(), c.members.end());
        list = make<DetailDialog>(c.dialog, members);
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

    void pressEliminar() {
        auto* button = window->findChild<QPushButton*>("cmdAccion_2");
        ASSERT_TRUE(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(ListWindow, EliminarWithRowsButNoneChosenSaysSoAndDeletesNothing) {
    for (const ListCase& c : listCases()) {
        SCOPED_TRACE(c.dialog);
        for (const db::Params& row : c.rows) {
            db().execute(QString::fromLatin1(c.insert), row);
        }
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
    const ListCase& companies = listCases()[2];
    ASSERT_STREQ(companies.dialog, "frmListaDetEmpReorg");
    for (const auto& [ruc, name] : {std::pair{"20100047218", "EMPRESA UNO"},
                                    {"20131312955", "EMPRESA DOS"},
                                    {"20555555551", "EMPRESA TRES"}}) {
        db().execute(companies.insert, {kDeclarant, ruc, name});
    }
    open(companies);
    clickRow(1);
    EXPECT_EQ(highlighted(), std::vector<int>{1});
    EXPECT_EQ(rowsShown().currentRow(), 1);

    app.messages.script({Answer::Yes});
    pressEliminar();
    EXPECT_EQ(takeMessages(), QStringList{"¿ Esta seguro de eliminar el registro ? "});
    EXPECT_EQ(stored(companies.stored),
              (QStringList{"20100047218|EMPRESA UNO", "20555555551|EMPRESA TRES"}));
    // The list read again opens on its first row, highlighted, and counts two.
    EXPECT_EQ(highlighted(), std::vector<int>{0});
    EXPECT_EQ(list->controls().field("TxtTotalEmpresas").text, "2");
}

} // namespace
} // namespace kvr::test
