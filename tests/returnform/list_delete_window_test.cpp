// Eliminar in the lists of the return form's window, pressed with the mouse:
// the row the grid highlights is the one a delete takes, the row a dialog
// wrote stays highlighted for it, and with rows listed but none highlighted
// every list says so and deletes nothing.
#include "grid_clicks.h"
#include "list_page_window.h"
#include "recording_form.h"
#include "return_control_names.h"

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kvr;
using kvr::test::clickRow;
using kvr::test::highlightedRows;
using kvr::test::insertFamilyRow;
using kvr::test::kRuc;

namespace {

// Stores rows 1 to `count` of a return that a list shows once the return is open.
using StoreRows = std::function<void(db::Database&, int count)>;

// Rows of a family's final table (the key columns filled from n), with the
// values given.
StoreRows familyRows(const char* table, const test::Values& values = {}) {
    return [table, values](db::Database& db, int count) {
        for (int n = 1; n <= count; ++n) {
            insertFamilyRow(db, QString::fromLatin1(table), kRuc, n, values);
        }
    };
}

// A list of the window as the user reaches it: the questions answered Sí
// that open it, the tabs chosen, outermost first, its grid and its Eliminar.
struct ListCase {
    const char* name;
    std::vector<QLatin1StringView> answers;
    std::vector<std::pair<QLatin1StringView, int>> tabs;
    QLatin1StringView grid;
    QString eliminar;
    StoreRows store;
    // The rows of the list's table, as the test reads them, and what it
    // reads of two rows stored.
    const char* rows;
    QStringList twoRows;
};

const std::vector<ListCase>& listCases() {
    static const std::vector<ListCase> cases{
        {"partners",
         {},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 5}},
         ctl::grdPricipalesSocios,
         ctl::cmdSocios[2],
         familyRows("FMBWSOCIOS"),
         "SELECT tipo_socio, tipo_doc_socio, nro_doc_socio FROM TMPFMBWSOCIOS ORDER BY 1",
         {"1|1|1", "2|2|2"}},
        {"rentals",
         {ctl::OptAlquileres},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 6}},
         ctl::grdAlquileres,
         ctl::cmdAlquileres[2],
         familyRows("FMBWALQUILER"),
         "SELECT tipo_doc, nro_doc FROM TMPFMBWALQUILER ORDER BY 1",
         {"1|1", "2|2"}},
        {"shrinkage",
         {ctl::OptMermas},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 7}, {ctl::SSTab6, 0}},
         ctl::grdMermas,
         ctl::cmdMermas[2],
         familyRows("FMBWMERMAS"),
         "SELECT num_inf_tecnico, num_documento FROM TMPFMBWMERMAS ORDER BY 1",
         {"1|1", "2|2"}},
        {"stock write-offs",
         {ctl::OptDesmedros},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 7}, {ctl::SSTab6, 1}},
         ctl::grdDesmedros,
         ctl::cmdDesmedros[2],
         familyRows("FMBWDESMEDROS"),
         "SELECT num_corr_desm, num_documento FROM TMPFMBWDESMEDROS ORDER BY 1",
         {"1|1", "2|2"}},
        {"royalties",
         {ctl::OptRegalias},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 9}},
         ctl::grdRegalias,
         ctl::cmdRegalias[2],
         familyRows("FMBWREGALIAS"),
         "SELECT num_documento, fec_contrato FROM TMPFMBWREGALIAS ORDER BY 1",
         {"1|2006-03-01", "2|2006-03-02"}},
        {"extraordinary losses",
         {ctl::OptPerdidaExtraord},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 2}},
         ctl::grdPerdidasExtraord,
         ctl::cmdPerdidasExtraord[2],
         familyRows("FMBWPEREXTRA"),
         "SELECT num_corr_perd FROM TMPFMBWPEREXTRA ORDER BY 1",
         {"1", "2"}},
        {"operations administered",
         {ctl::OptOperFinAdmin},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 8}, {ctl::SSTab7, 0}},
         ctl::grdOperAdministradas,
         ctl::cmdOperAdminis[2],
         familyRows("FMBWOPERFIN", {{"ind_tipo_oper", 1}}),
         "SELECT ind_tipo_oper, correl_cont FROM TMPFMBWOPERFIN ORDER BY 2",
         {"1|1", "1|2"}},
        {"operations of third parties",
         {ctl::OptOperAdminFin},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 8}, {ctl::SSTab7, 1}},
         ctl::grdAdmistOperaciones,
         ctl::cmdAdministradorOper[2],
         familyRows("FMBWOPERFIN", {{"ind_tipo_oper", 2}}),
         "SELECT ind_tipo_oper, correl_cont FROM TMPFMBWOPERFIN ORDER BY 2",
         {"2|1", "2|2"}},
        {"profit distribution",
         {},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 1}},
         ctl::grdDistribucion,
         ctl::cmdDistribucion[2],
         familyRows("FQZNREDUIT"),
         "SELECT tipo_doc, nro_doc, num_correlativo FROM TMPFQZNREDUIT ORDER BY 3",
         {"1|1|1", "2|2|2"}},
        {"vehicles",
         {},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 4}},
         ctl::grdVehiculos,
         ctl::cmdVehiculos[2],
         familyRows("FMBWVEHIC"),
         "SELECT cod_categ, des_placa FROM TMPFMBWVEHIC ORDER BY 1",
         {"1|1", "2|2"}},
        {"trial balance",
         {ctl::OptActEco},
         {{ctl::SSTab1, 1}, {ctl::SSTab3, 3}},
         ctl::grdBalanceAPP,
         ctl::CmdEliminar,
         [](db::Database& db, int) {
             insertFamilyRow(db, "FMBWBALANCE", kRuc, 1,
                             {{"codigo", "101"}, {"cuenta_bal_a", "1000"}});
         },
         "SELECT count(*), sum(val(ifnull(cuenta_bal_a, ''))) FROM TMPFMBWBALANCE",
         {"295|1000"}},
        {"mining",
         {ctl::OptMineria},
         {{ctl::SSTab1, 1}, {ctl::SSTab3, 4}},
         ctl::grdMineria,
         ctl::cmdMineria[2],
         [](db::Database& db, int count) {
             // Each concession with a row of additions.
             for (int n = 1; n <= count; ++n) {
                 insertFamilyRow(db, "FQZNMINERIA", kRuc, n);
                 insertFamilyRow(db, "FQZNADMINH", kRuc, n,
                                 {{"nro_anexo", n}, {"num_conc_lote", QString::number(n)}});
             }
         },
         "SELECT 'M', nro_anexo, nro_concesion FROM TMPFQZNMINERIA UNION ALL "
         "SELECT 'A', nro_anexo, num_conc_lote FROM TMPFQZNADMINH ORDER BY 1, 2",
         {"A|1|1", "A|2|2", "M|1|1", "M|2|2"}},
        {"hydrocarbons",
         {ctl::OptHidrocarburos},
         {{ctl::SSTab1, 1}, {ctl::SSTab3, 5}},
         ctl::grdHidrocarburos,
         ctl::cmdHidrocarburos[2],
         familyRows("FQZNHIDROCAR"),
         "SELECT nro_anexo, nro_lote FROM TMPFQZNHIDROCAR ORDER BY 1",
         {"1|1", "2|2"}},
        {"non-domiciled",
         {},
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 3}},
         ctl::grdGastos,
         ctl::cmdNoDomic[2],
         familyRows("FMBWNODOMIC", {{"Beneficiario", "BENEFICIARIO"}, {"cod_pais", "9589"}}),
         "SELECT tipo_doc, nro_doc FROM FMBWNODOMIC ORDER BY 1",
         {"1|1", "2|2"}},
    };
    return cases;
}

class ListWindow : public test::ListPageWindow {
protected:
    QStringList rows(const char* sql) {
        QStringList out;
        db::Query q = db().query(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList columns;
            for (int i = 0; i < q.columnCount(); ++i) {
                columns << q.value(i).toString();
            }
            out << columns.join(u'|');
        }
        return out;
    }

    void open(const ListCase& c) { openAt({c.answers, c.tabs}); }

    QTableView* grid(const ListCase& c) { return ListPageWindow::grid(c.grid); }
    QueryTableModel& list(const ListCase& c) { return form->model().list(c.grid); }

    void press(const QString& name) {
        auto* button = form->findChild<QPushButton*>(name);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void pressEliminar(const ListCase& c) { press(c.eliminar); }

    // The list opened over three stored rows, the second clicked and
    // highlighted; nullptr when the window shows no grid for it.
    QTableView* openThreeAndChooseTheSecond(const ListCase& c) {
        c.store(db(), 3);
        open(c);
        QTableView* view = grid(c);
        if (view) {
            clickRow(*view, 1);
            EXPECT_EQ(highlightedRows(*view), std::vector<int>{1});
            EXPECT_EQ(list(c).currentRow(), 1);
        }
        return view;
    }
};

const ListCase& listCase(const char* name) {
    for (const ListCase& c : listCases()) {
        if (qstrcmp(c.name, name) == 0) {
            return c;
        }
    }
    throw std::logic_error(std::string("no list ") + name);
}

TEST_F(ListWindow, EliminarWithRowsButNoneChosenSaysSoAndDeletesNothing) {
    for (const ListCase& c : listCases()) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM FMBWOPERFIN"); // the two operations lists share it
        c.store(db(), 2);
        open(c);
        QTableView* view = grid(c);
        ASSERT_TRUE(view && view->isVisible());
        ASSERT_EQ(rows(c.rows), c.twoRows);

        // The list opens on its first row, and the grid highlights it.
        EXPECT_EQ(list(c).currentRow(), 0);
        EXPECT_EQ(highlightedRows(*view), std::vector<int>{0});

        // The user takes the highlight away: no row is chosen.
        clickRow(*view, 0, Qt::ControlModifier);
        EXPECT_EQ(highlightedRows(*view), std::vector<int>{});
        EXPECT_EQ(list(c).currentRow(), -1);

        messages.script({Answer::Yes});
        pressEliminar(c);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Tiene que seleccionar registro a eliminar.");
        EXPECT_EQ(messages.shown()[0].title, "Error");
        EXPECT_EQ(rows(c.rows), c.twoRows);
        form.reset();
    }
}

TEST_F(ListWindow, EliminarTakesTheRowTheUserClicked) {
    struct Case {
        const char* list;
        const char* question;
        QStringList after; // of three rows, the second clicked and deleted
    };
    const std::vector<Case> cases{
        {"vehicles", "¿ Esta seguro de eliminar el registro ? ", {"1|1", "3|3"}},
        {"mining",
         "Desea eliminar los datos de la concesión ?",
         {"A|1|1", "A|3|3", "M|1|1", "M|3|3"}},
        {"non-domiciled",
         "Si Elimina los datos de No domiciliados eliminará también el detalle de Gastos. "
         "¿Confirma que va a eliminar?",
         {"1|1", "3|3"}},
        // The trial balance is cleared whole, whichever account is chosen.
        {"trial balance",
         "¿Confirma que va a eliminar la información ingresada en el balance?\n\n",
         {"295|0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.list);
        const ListCase& c = listCase(k.list);
        QTableView* view = openThreeAndChooseTheSecond(c);
        ASSERT_TRUE(view);

        messages.script({Answer::Yes});
        pressEliminar(c);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, k.question);
        EXPECT_EQ(rows(c.rows), k.after);
        // The list read again opens on its first row, highlighted.
        EXPECT_EQ(list(c).currentRow(), 0);
        EXPECT_EQ(highlightedRows(*view), std::vector<int>{0});
        form.reset();
    }
}

// The row a dialog writes stays chosen, as the user sees it: after
// Modificar of the second row the grid highlights that row again and
// Eliminar straight after takes it alone; after Nuevo the grid highlights the
// row added, wherever the list's order puts it.
TEST_F(ListWindow, TheRowADialogWroteIsTheOneEliminarTakes) {
    struct Case {
        const char* list;
        ctl::ControlArray buttons; // Nuevo, Modificar
        const char* dialog;
        const char* table; // where the dialog's New writes
        test::Values values;
        QStringList afterDelete; // of three rows, the second modified, then deleted
        QStringList afterNew;    // the second row written again by New
    };
    const std::vector<Case> cases{
        {"rentals",
         ctl::cmdAlquileres,
         "frmDetalleAlquileres",
         "TMPFMBWALQUILER",
         {},
         {"1|1", "3|3"},
         {"1|1", "2|2", "3|3"}},
        {"partners",
         ctl::cmdSocios,
         "frmDetalleSocios",
         "TMPFMBWSOCIOS",
         {},
         {"1|1|1", "3|3|3"},
         {"1|1|1", "2|2|2", "3|3|3"}},
        {"profit distribution",
         ctl::cmdDistribucion,
         "frmRetDistribucionUtil",
         "TMPFQZNREDUIT",
         {},
         {"1|1|1", "3|3|3"},
         {"1|1|1", "2|2|2", "3|3|3"}},
        {"mining",
         ctl::cmdMineria,
         "frmDetalleMineras",
         "TMPFQZNMINERIA",
         {},
         {"A|1|1", "A|3|3", "M|1|1", "M|3|3"},
         {"A|1|1", "A|3|3", "M|1|1", "M|2|2", "M|3|3"}},
        {"non-domiciled",
         ctl::cmdNoDomic,
         "frmNoDomic",
         "FMBWNODOMIC",
         {{"Beneficiario", "BENEFICIARIO"}, {"cod_pais", "9589"}},
         {"1|1", "3|3"},
         {"1|1", "2|2", "3|3"}},
    };
    test::FormLog log;
    std::function<void()> write; // what the dialog shown now saves
    for (const Case& k : cases) {
        test::addRecordingForm(fixture.services.forms, log, QString::fromLatin1(k.dialog), {},
                               [&write](DetailForm&) {
                                   if (write) {
                                       write();
                                   }
                               });
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.list);
        const ListCase& c = listCase(k.list);
        QTableView* view = openThreeAndChooseTheSecond(c);
        ASSERT_TRUE(view);
        write = nullptr; // Modify leaves the row as it was
        press(k.buttons[1]);
        EXPECT_EQ(highlightedRows(*view), std::vector<int>{1});
        EXPECT_EQ(list(c).currentRow(), 1);
        messages.script({Answer::Yes});
        pressEliminar(c);
        EXPECT_EQ(rows(c.rows), k.afterDelete);

        write = [&] { insertFamilyRow(db(), QString::fromLatin1(k.table), kRuc, 2, k.values); };
        press(k.buttons[0]);
        EXPECT_EQ(rows(c.rows), k.afterNew);
        EXPECT_EQ(highlightedRows(*view), std::vector<int>{1});
        EXPECT_EQ(list(c).currentRow(), 1);
        form.reset();
        db().execute("DELETE FROM FMBWNODOMIC");
    }
    EXPECT_EQ(log.shown, 2 * static_cast<int>(cases.size()));
}

} // namespace
