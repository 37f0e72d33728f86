// The ten detail lists on the return form: what New, Modify and Import hand
// to their dialogs, the tests and messages before Modify and Delete, the
// question before a delete and the one row it removes, and the refresh and
// the current row afterwards.
#include "frm_qzn_handlers.h"
#include "frm_qzn_lists.h"
#include "opening_fixture.h"
#include "recording_form.h"
#include "return_control_names.h"

#include <gtest/gtest.h>
#include <utility>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

// The title every box the lists raise carries: the partners' limit, the partners' Modify message
// and each delete question are compared against it.
const QString kListsCaption =
    QStringLiteral("QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF");

// One list as the tests drive it: its buttons, grid, dialog key, final
// table and the key columns that tell its rows apart.
struct ListCase {
    // Indexed as the tests press it: 0 New, 1 Modify, 2 Delete, 3 Import.
    ctl::ControlArray buttons;
    // The name form.list takes to reach the list's QueryTableModel, and the name grid events are
    // raised on.
    QLatin1StringView grid;
    // The recording form a New or Modify must create; SetUp registers each of these names.
    const char* dialog;
    // The final table, without prefix: insertRows writes there before the return is opened, and
    // workingRows reads the same name behind "TMP" after it.
    const char* table;
    // Used both as the SELECT list and the ORDER BY of workingRows, so its order is the order of
    // each "a|b" string the tests expect.
    const char* key;
    const char* kind = nullptr; // the financial operations: the kind of the list's rows
};

// The two operations cases share dialog, table and key and differ only in kind, so every query on
// FMBWOPERFIN must filter by ind_tipo_oper to keep them apart.
const std::vector<ListCase> kCases{
    {ctl::cmdSocios, ctl::grdPricipalesSocios, "frmDetalleSocios", "FMBWSOCIOS",
     "tipo_socio, tipo_doc_socio, nro_doc_socio"},
    {ctl::cmdAlquileres, ctl::grdAlquileres, "frmDetalleAlquileres", "FMBWALQUILER",
     "tipo_doc, nro_doc"},
    {ctl::cmdMermas, ctl::grdMermas, "frmDetalleMermas", "FMBWMERMAS",
     "ind_inf_tecnico, num_inf_tecnico, tip_documento, num_documento"},
    {ctl::cmdDesmedros, ctl::grdDesmedros, "frmDetalleDesmedros", "FMBWDESMEDROS",
     "num_corr_desm, ind_destruccion, tip_documento, num_documento"},
    {ctl::cmdRegalias, ctl::grdRegalias, "frmDetalleRegalias", "FMBWREGALIAS",
     "tip_documento, num_documento, fec_contrato"},
    {ctl::cmdPerdidasExtraord, ctl::grdPerdidasExtraord, "frmPerdidasExtraord", "FMBWPEREXTRA",
     "num_corr_perd"},
    {ctl::cmdOperAdminis, ctl::grdOperAdministradas, "frmOperacFinancieras", "FMBWOPERFIN",
     "ind_tipo_oper, correl_cont", "1"},
    {ctl::cmdAdministradorOper, ctl::grdAdmistOperaciones, "frmOperacFinancieras", "FMBWOPERFIN",
     "ind_tipo_oper, correl_cont", "2"},
    {ctl::cmdDistribucion, ctl::grdDistribucion, "frmRetDistribucionUtil", "FQZNREDUIT",
     "tipo_doc, nro_doc, num_correlativo"},
    {ctl::cmdVehiculos, ctl::grdVehiculos, "frmDetVehiculos", "FMBWVEHIC", "cod_categ, des_placa"},
};

// A linear search by array equality; the tests pass a control array and get its table, dialog and
// key from here.
const ListCase& caseOf(const ctl::ControlArray& buttons) {
    for (const ListCase& c : kCases) {
        if (buttons == c.buttons) {
            return c;
        }
    }
    // An array missing from kCases fails the test with its name rather than returning some other
    // list.
    throw std::logic_error("no list " + QString(buttons.name).toStdString());
}

// Builds on the form, loader, registry, log, messages and world of DialogsFixture; each test
// starts with every dialog recording and no boxes scripted.
class Lists : public test::DialogsFixture {
protected:
    void SetUp() override {
        // Nine detail dialogs, frmOperacFinancieras serving both operations lists, and the two
        // import dialogs.
        for (const char* dialog :
             {"frmDetalleSocios", "frmDetalleAlquileres", "frmDetalleMermas", "frmDetalleDesmedros",
              "frmDetalleRegalias", "frmPerdidasExtraord", "frmOperacFinancieras",
              "frmRetDistribucionUtil", "frmDetVehiculos", "frmImportarSocios", "frmImportarU41"}) {
            // A recording form logs its creation, each show and the members set on it; tests that
            // need one dialog to write a row reset registry and register only that one.
            test::addRecordingForm(registry, log, QString::fromLatin1(dialog));
        }
        // The tax the return's save stored (none without income): opening it
        // changes nothing.
        test::insertBox(db(), "113", "0");
    }

    db::Database& db() { return world.db(); }

    // Puts the form in the state of a stored, unsent return of kRuc and loads it.
    bool openStored() {
        form.iAccion = 1;
        form.sRuc = kRuc;
        form.sRazon = QStringLiteral("EMPRESA UNO");
        form.bHistorico = false;
        const bool opened = loader.load(QStringLiteral("0"));
        // The load's own boxes are cleared so a test sees only those its presses raise.
        messages.clear();
        return opened;
    }

    // Rows 1 to n of a list's final table for the return (an operations
    // list's rows of its own kind).
    void insertRows(const ListCase& c, int n) {
        // Row i carries i in its key columns: with three rows, the row at index 1 hands "2" for
        // each key to Modify and is the one a delete removes, leaving "1|1" and "3|3".
        for (int i = 1; i <= n; ++i) {
            test::Values values;
            // The operations rows are given their kind, and their document columns are set to i as
            // well, which the expected "sTipDocumento=2" of row 2 needs.
            if (c.kind) {
                values = {{"ind_tipo_oper", c.kind},
                          {"tip_documento", i},
                          {"num_documento", QString::number(i)}};
            }
            // Written to the final table; only rows inserted before openStored reach the working
            // table and the list.
            insertFamilyRow(db(), QString::fromLatin1(c.table), kRuc, i, values);
        }
    }

    // A current row of -1, as the tests set it, means no row is chosen.
    QueryTableModel& list(const ListCase& c) { return form.list(c.grid); }

    // Raises the click on the form's controls, so the same handler runs as when the user presses
    // the button.
    void press(const ListCase& c, int index) {
        form.controls().raise(c.buttons[index], ControlEvent::Click);
    }

    // The working rows of a list (of its kind), by their key columns in key order.
    QStringList workingRows(const ListCase& c) {
        // Only the operations lists filter: without it, a count on FMBWOPERFIN would include the
        // other kind's rows.
        const QString where =
            c.kind ? QStringLiteral(" WHERE ind_tipo_oper = ") + c.kind : QString();
        // For three rentals this runs "SELECT tipo_doc, nro_doc FROM TMPFMBWALQUILER ORDER BY
        // tipo_doc, nro_doc" and yields "1|1", "2|2", "3|3".
        return world.rows(
            QStringLiteral("SELECT %1 FROM TMP%2%3 ORDER BY %1")
                .arg(QString::fromLatin1(c.key), QString::fromLatin1(c.table), where));
    }

    // The members the dialogs were given, "name=value", in the order set.
    QStringList members() {
        QStringList out;
        // Kept in the order the handler set them, so a test also checks that order.
        for (const auto& [name, value] : log.members) {
            out << name + u'=' + value.toString();
        }
        return out;
    }

    // The boxes shown, "title|text".
    QStringList shown() {
        QStringList out;
        // Only title and text are joined; a test that checks icon or buttons reads
        // messages.shown() itself.
        for (const MessageBox& box : messages.shown()) {
            out << box.title + u'|' + box.text;
        }
        return out;
    }
};

// --- New -------------------------------------------------------------------------------------

TEST_F(Lists, NewHandsTheDialogItsKeyWithEmptyMembers) {
    struct Case {
        ctl::ControlArray buttons;
        QStringList keyMembers;
        bool byteAccion; // the dialog's iAccion is a Byte
    };
    // New has no row, so every key member goes empty; the operations cases alone carry a value,
    // the kind that tells the shared dialog which list it serves.
    const std::vector<Case> cases{
        {ctl::cmdSocios, {"sTipoSocio=", "sTipoDoc=", "sNumDoc="}, true},
        {ctl::cmdAlquileres, {"sTipoDoc=", "sNumDoc="}, false},
        {ctl::cmdMermas,
         {"sIndInfTecnico=", "sNumInfTecnico=", "sTipDocumento=", "sNumDocumento="},
         false},
        {ctl::cmdDesmedros,
         {"sIndDestrucc=", "sTipDocumento=", "sNumDocumento=", "sIndJuzPaz=", "sNumDesmedro="},
         false},
        {ctl::cmdRegalias, {"sTipDocumento=", "sNumDocumento=", "sFechaContrato="}, false},
        {ctl::cmdPerdidasExtraord, {"sNumPerdida="}, false},
        {ctl::cmdOperAdminis,
         {"sIndTipo=1", "sCorrContrato=", "sTipDocumento=", "sNumDocumento="},
         false},
        {ctl::cmdAdministradorOper,
         {"sIndTipo=2", "sCorrContrato=", "sTipDocumento=", "sNumDocumento="},
         false},
        {ctl::cmdDistribucion, {"sTipoDoc=", "sNumDoc=", "sNumDistribucion="}, false},
        {ctl::cmdVehiculos, {"sCategoria=", "sPlaca="}, true},
    };
    // Nothing is inserted, so every list is empty, and New still opens its dialog.
    ASSERT_TRUE(openStored());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.name);
        // Reset per case so created, shown and members hold this press alone.
        log = {};
        press(caseOf(c.buttons), 0);
        EXPECT_EQ(log.created, QStringList{caseOf(c.buttons).dialog});
        EXPECT_EQ(log.shown, 1);
        // The four common members come first in this order; iAccion is 1 for New where Modify
        // hands 2.
        const QStringList expected =
            QStringList{"sRuc=20100070970", "iAccion=1", "bHistorico=false", "sCorrel="} +
            c.keyMembers;
        EXPECT_EQ(members(), expected);
    }
    // Opening a dialog neither raises a box nor marks the return changed.
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(Lists, NewShowsTheRowTheDialogAdded) {
    registry = {};
    // The dialog stands in for a user who saves: its callback writes row 7 straight into the
    // working table, which only a reread after the dialog closes can show.
    test::addRecordingForm(registry, log, "frmDetalleAlquileres", {}, [this](DetailForm&) {
        insertFamilyRow(db(), "TMPFMBWALQUILER", kRuc, 7);
    });
    ASSERT_TRUE(openStored());
    const ListCase& rentals = caseOf(ctl::cmdAlquileres);
    // Empty before the press; after it, one row, and that row is current.
    EXPECT_EQ(list(rentals).rowCount(), 0);
    press(rentals, 0);
    EXPECT_EQ(list(rentals).rowCount(), 1);
    EXPECT_EQ(list(rentals).currentRow(), 0);
}

TEST_F(Lists, WithoutTheDialogNothingOpensAndNothingBreaks) {
    // With no dialog registered, New and Modify find nothing to create.
    registry = {};
    const ListCase& rentals = caseOf(ctl::cmdAlquileres);
    insertRows(rentals, 1);
    ASSERT_TRUE(openStored());
    press(rentals, 0);
    // Modify has the one stored row to act on and still raises no box; the list keeps its row.
    press(rentals, 1);
    EXPECT_EQ(log.shown, 0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(list(rentals).rowCount(), 1);
}

TEST_F(Lists, AHundredPartnersAreTheMost) {
    const ListCase& partners = caseOf(ctl::cmdSocios);
    // Ninety-nine partners: New still opens its dialog.
    insertRows(partners, 99);
    ASSERT_TRUE(openStored());
    press(partners, 0);
    EXPECT_EQ(log.shown, 1);
    EXPECT_TRUE(messages.shown().empty());

    log = {};
    // The hundredth partner goes straight into the working table, and the list is refreshed by
    // hand so the count New checks is 100.
    insertFamilyRow(db(), "TMPFMBWSOCIOS", kRuc, 100, {{"tipo_socio", "01"}});
    list(partners).refresh(db());
    press(partners, 0);
    EXPECT_EQ(log.shown, 0);
    ASSERT_EQ(messages.shown().size(), 1U);
    const MessageBox& box = messages.shown().front();
    // The count of partners follows the text after two spaces; the box is Critical with Ok alone.
    EXPECT_EQ(box.text,
              " Solo deben registrarse los 100 principales socios. Estan registrados  100");
    EXPECT_EQ(box.title, kListsCaption);
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    // The list was read again: the hundredth row is there.
    EXPECT_EQ(list(partners).rowCount(), 100);
}

// --- Modify ----------------------------------------------------------------------------------

TEST_F(Lists, ModifyHandsTheCurrentRowsKeyValues) {
    struct Case {
        ctl::ControlArray buttons;
        // Row 2 is the one at index 1 of three stored rows.
        QStringList keyMembers; // of row 2
    };
    // The royalty stored with date 2006-03-02 is handed as 02/03/2006, day first.
    const std::vector<Case> cases{
        {ctl::cmdSocios, {"sTipoSocio=2", "sTipoDoc=2", "sNumDoc=2"}},
        {ctl::cmdAlquileres, {"sTipoDoc=2", "sNumDoc=2"}},
        {ctl::cmdMermas,
         {"sIndInfTecnico=2", "sNumInfTecnico=2", "sTipDocumento=2", "sNumDocumento=2"}},
        {ctl::cmdDesmedros,
         {"sIndDestrucc=2", "sTipDocumento=2", "sNumDocumento=2", "sIndJuzPaz=2",
          "sNumDesmedro=2"}},
        {ctl::cmdRegalias, {"sTipDocumento=2", "sNumDocumento=2", "sFechaContrato=02/03/2006"}},
        {ctl::cmdPerdidasExtraord, {"sNumPerdida=2"}},
        {ctl::cmdOperAdminis,
         {"sIndTipo=1", "sCorrContrato=2", "sTipDocumento=2", "sNumDocumento=2"}},
        {ctl::cmdAdministradorOper,
         {"sIndTipo=2", "sCorrContrato=2", "sTipDocumento=2", "sNumDocumento=2"}},
        {ctl::cmdDistribucion, {"sTipoDoc=2", "sNumDoc=2", "sNumDistribucion=2"}},
        {ctl::cmdVehiculos, {"sCategoria=2", "sPlaca=2"}},
    };
    // Three rows in every list before the one open, so each list is read with them.
    for (const Case& c : cases) {
        insertRows(caseOf(c.buttons), 3);
    }
    ASSERT_TRUE(openStored());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.name);
        const ListCase& l = caseOf(c.buttons);
        log = {};
        list(l).setCurrentRow(1);
        press(l, 1);
        EXPECT_EQ(log.shown, 1);
        const QStringList expected =
            QStringList{"sRuc=20100070970", "iAccion=2", "bHistorico=false", "sCorrel="} +
            c.keyMembers;
        EXPECT_EQ(members(), expected);
    }
    EXPECT_TRUE(messages.shown().empty());
}

// Two passes: first every list empty, then every list with two rows and no current row.
TEST_F(Lists, ModifyOnAnEmptyListOrWithoutACurrentRowOpensNothing) {
    // The partners' message has the list caption for title and a leading space in its text.
    const QString partners = kListsCaption + "| No existen registros para modificar";
    const QString noData = "Error|No existen datos para modificar.";
    const QString unselected = "Error|Tiene que seleccionar el registro a modificar.";
    struct Case {
        ctl::ControlArray buttons;
        QStringList whenEmpty;
        QStringList withoutCurrentRow;
    };
    // Most lists leave Modify silent; partners say the same in both passes, while distribution and
    // vehicles tell an empty list apart from no chosen row.
    const std::vector<Case> cases{
        {ctl::cmdSocios, {partners}, {partners}},
        {ctl::cmdAlquileres, {}, {}},
        {ctl::cmdMermas, {}, {}},
        {ctl::cmdDesmedros, {}, {}},
        {ctl::cmdRegalias, {}, {}},
        {ctl::cmdPerdidasExtraord, {}, {}},
        {ctl::cmdOperAdminis, {}, {}},
        {ctl::cmdAdministradorOper, {}, {}},
        {ctl::cmdDistribucion, {noData}, {unselected}},
        {ctl::cmdVehiculos, {noData}, {unselected}},
    };
    ASSERT_TRUE(openStored());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.name);
        const ListCase& l = caseOf(c.buttons);
        messages.clear();
        // Set before each press so a handler that puts the pointer back is seen; only the third
        // parties' operations are checked for it.
        form.busyPointer = true;
        press(l, 1);
        EXPECT_EQ(shown(), c.whenEmpty);
        EXPECT_EQ(log.shown, 0);
        if (c.buttons == ctl::cmdAdministradorOper) {
            // The third parties' operations put the pointer back.
            EXPECT_FALSE(form.busyPointer);
        }
    }

    for (const Case& c : cases) {
        insertRows(caseOf(c.buttons), 2);
    }
    // Reopened so each list reads the two rows just stored.
    ASSERT_TRUE(openStored());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.name);
        const ListCase& l = caseOf(c.buttons);
        messages.clear();
        // -1 clears the current row; with two rows present, Modify must refuse because nothing is
        // chosen, not because nothing is there.
        list(l).setCurrentRow(-1);
        press(l, 1);
        EXPECT_EQ(shown(), c.withoutCurrentRow);
        EXPECT_EQ(log.shown, 0);
        EXPECT_EQ(list(l).currentRow(), -1); // not read again
    }
}

// The row the user chose stays chosen: after Modify, and after a New that
// saves nothing, every list has its fifth row current again.
TEST_F(Lists, ModifyAndAnUnsavedNewKeepTheFifthRowOfEveryList) {
    // Six rows in each list; index 4 is the fifth.
    for (const ListCase& c : kCases) {
        insertRows(c, 6);
    }
    ASSERT_TRUE(openStored());
    for (const ListCase& l : kCases) {
        SCOPED_TRACE(l.buttons.name);
        list(l).setCurrentRow(4);
        press(l, 1);
        EXPECT_EQ(list(l).currentRow(), 4);
        // New is pressed after Modify; as the recording dialog writes nothing, the row chosen
        // before must still be current.
        press(l, 0);
        EXPECT_EQ(list(l).currentRow(), 4);
    }
    // Each list opens a dialog twice, Modify then New: twenty shows for the ten lists.
    EXPECT_EQ(log.shown, 2 * static_cast<int>(kCases.size()));
}

// --- Delete ----------------------------------------------------------------------------------

TEST_F(Lists, DeleteOnAnEmptyListAsksNothing) {
    // With no rows Delete asks no question: rentals say there are no records, distribution and
    // vehicles that there is no data, the rest that none is chosen; every box is Critical.
    const QString unselected = "Error|Tiene que seleccionar registro a eliminar.";
    const QString noData = "Error|No existen datos para eliminar.";
    const std::vector<std::pair<ctl::ControlArray, QString>> cases{
        {ctl::cmdSocios, unselected},
        {ctl::cmdAlquileres, "Error|No existen registros para eliminar."},
        {ctl::cmdMermas, unselected},
        {ctl::cmdDesmedros, unselected},
        {ctl::cmdRegalias, unselected},
        {ctl::cmdPerdidasExtraord, unselected},
        {ctl::cmdOperAdminis, unselected},
        {ctl::cmdAdministradorOper, unselected},
        {ctl::cmdDistribucion, noData},
        {ctl::cmdVehiculos, noData},
    };
    ASSERT_TRUE(openStored());
    for (const auto& [buttons, message] : cases) {
        SCOPED_TRACE(buttons.name);
        messages.clear();
        press(caseOf(buttons), 2);
        EXPECT_EQ(shown(), QStringList{message});
        EXPECT_EQ(messages.shown().front().icon, Icon::Critical);
    }
}

// With two rows and none chosen, every list gives the same message and both rows stay.
TEST_F(Lists, DeleteWithoutACurrentRowAsksNothing) {
    for (const ListCase& c : kCases) {
        insertRows(c, 2);
    }
    ASSERT_TRUE(openStored());
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.buttons.name);
        messages.clear();
        list(c).setCurrentRow(-1);
        press(c, 2);
        EXPECT_EQ(shown(), QStringList{"Error|Tiene que seleccionar registro a eliminar."});
        EXPECT_EQ(workingRows(c).size(), 2);
    }
}

TEST_F(Lists, DeleteAsksAndANoKeepsEveryRow) {
    struct Case {
        ctl::ControlArray buttons;
        QString question;
        Icon icon;
        int defaultButton;
    };
    // Distribution and vehicles ask this question, note the trailing space, instead of one naming
    // the item.
    const QString retention = QStringLiteral("¿ Esta seguro de eliminar el registro ? ");
    const std::vector<Case> cases{
        {ctl::cmdSocios, "Desea eliminar los datos del socio ?", Icon::Question, 1},
        {ctl::cmdAlquileres, "Desea eliminar los datos del alquiler ?", Icon::Question, 1},
        {ctl::cmdMermas, "Desea eliminar los datos de la merma ?", Icon::Question, 1},
        {ctl::cmdDesmedros, "Desea eliminar los datos del desmedro ?", Icon::Question, 1},
        {ctl::cmdRegalias, "Desea eliminar los datos de la regalía ?", Icon::Question, 1},
        {ctl::cmdPerdidasExtraord, "Desea eliminar los datos de la pérdida extraordinaria ?",
         Icon::Question, 1},
        {ctl::cmdOperAdminis, "Desea eliminar los datos de la operacion ?", Icon::Question, 1},
        {ctl::cmdAdministradorOper, "Desea eliminar los datos de la operacion ?", Icon::Question,
         1},
        {ctl::cmdDistribucion, retention, Icon::None, 0},
        {ctl::cmdVehiculos, retention, Icon::Question, 0},
    };
    for (const Case& c : cases) {
        insertRows(caseOf(c.buttons), 3);
    }
    ASSERT_TRUE(openStored());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.name);
        const ListCase& l = caseOf(c.buttons);
        messages.clear();
        // The scripted No answers the delete question, the only box expected.
        messages.script({Answer::No});
        list(l).setCurrentRow(2);
        form.busyPointer = true;
        press(l, 2);
        ASSERT_EQ(messages.shown().size(), 1U);
        // The whole box is compared: text, caption title, Yes/No buttons, icon and the default
        // button's index.
        EXPECT_EQ(messages.shown().front(),
                  (MessageBox{c.question, kListsCaption, Buttons::YesNo, c.icon, c.defaultButton}));
        EXPECT_EQ(workingRows(l).size(), 3);
        // After a No, distribution and vehicles read the list again and make the first row
        // current; the others keep the third row, index 2.
        const bool firstRow = c.buttons == ctl::cmdDistribucion || c.buttons == ctl::cmdVehiculos;
        EXPECT_EQ(list(l).currentRow(), firstRow ? 0 : 2);
    }
    // A refused delete opens no dialog and leaves the return unchanged.
    EXPECT_EQ(log.shown, 0);
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(Lists, AYesDeletesExactlyTheCurrentRow) {
    // Row 2 of three is deleted: rows 1 and 3 are left; an operations row shows its kind first,
    // then its contract correlative.
    const std::vector<std::pair<ctl::ControlArray, QStringList>> remaining{
        {ctl::cmdSocios, {"1|1|1", "3|3|3"}},
        {ctl::cmdAlquileres, {"1|1", "3|3"}},
        {ctl::cmdMermas, {"1|1|1|1", "3|3|3|3"}},
        {ctl::cmdDesmedros, {"1|1|1|1", "3|3|3|3"}},
        {ctl::cmdRegalias, {"1|1|2006-03-01", "3|3|2006-03-03"}},
        {ctl::cmdPerdidasExtraord, {"1", "3"}},
        {ctl::cmdOperAdminis, {"1|1", "1|3"}},
        {ctl::cmdAdministradorOper, {"2|1", "2|3"}},
        {ctl::cmdDistribucion, {"1|1|1", "3|3|3"}},
        {ctl::cmdVehiculos, {"1|1", "3|3"}},
    };
    for (const auto& [buttons, rows] : remaining) {
        insertRows(caseOf(buttons), 3);
    }
    ASSERT_TRUE(openStored());
    for (const auto& [buttons, rows] : remaining) {
        SCOPED_TRACE(buttons.name);
        const ListCase& l = caseOf(buttons);
        messages.clear();
        messages.script({Answer::Yes});
        // Index 1 is the second row, whose key values are all 2.
        list(l).setCurrentRow(1);
        press(l, 2);
        EXPECT_EQ(workingRows(l), rows);
        EXPECT_EQ(messages.shown().size(), 1U); // the question alone
        // Read again: two rows, the first current.
        EXPECT_EQ(list(l).rowCount(), 2);
        EXPECT_EQ(list(l).currentRow(), 0);
    }
    // A row deleted is a change of the return: Salir offers to save it.
    EXPECT_TRUE(form.AlgunCambio);
}

// The two write-offs differ only in num_corr_desm: deleting the first leaves the second, so that
// number is part of what the delete matches; in the result it is the leading 2, ind_destruccion
// the next.
TEST_F(Lists, DeletingAWriteOffKeepsItsTwin) {
    // Two write-offs that differ only in their own number.
    const test::Values shared{{"ind_destruccion", 2},
                              {"tip_documento", 6},
                              {"num_documento", "20111111111"},
                              {"id_juzg_paz", "JUZGADO 1"}};
    // Stored as correlatives 1 and 2 in the final table.
    for (int n : {1, 2}) {
        insertFamilyRow(db(), "FMBWDESMEDROS", kRuc, n, shared);
    }
    ASSERT_TRUE(openStored());
    const ListCase& writeOffs = caseOf(ctl::cmdDesmedros);
    messages.script({Answer::Yes});
    list(writeOffs).setCurrentRow(0);
    press(writeOffs, 2);
    EXPECT_EQ(world.rows("SELECT num_corr_desm, ind_destruccion, tip_documento, num_documento, "
                         "id_juzg_paz FROM TMPFMBWDESMEDROS"),
              QStringList{"2|2|6|20111111111|JUZGADO 1"});
}

TEST_F(Lists, AnOperationsListNeverDeletesTheOtherKind) {
    // One operation of each kind with the same contract number and counterparty.
    for (int kind : {1, 2}) {
        // Both rows have correlative 5 and the same document, so only ind_tipo_oper tells them
        // apart.
        insertFamilyRow(
            db(), "FMBWOPERFIN", kRuc, 5,
            {{"ind_tipo_oper", kind}, {"tip_documento", 6}, {"num_documento", "20111111111"}});
    }
    ASSERT_TRUE(openStored());
    const QString sql = "SELECT ind_tipo_oper, correl_cont, tip_documento, num_documento "
                        "FROM TMPFMBWOPERFIN ORDER BY ind_tipo_oper";
    messages.script({Answer::Yes});
    // No row is chosen by hand: the list's own current row after loading is the one deleted.
    press(caseOf(ctl::cmdOperAdminis), 2);
    EXPECT_EQ(world.rows(sql), QStringList{"2|5|6|20111111111"});
    EXPECT_EQ(list(caseOf(ctl::cmdOperAdminis)).rowCount(), 0);
    EXPECT_EQ(list(caseOf(ctl::cmdAdministradorOper)).rowCount(), 1);

    // And the other way round.
    insertFamilyRow(db(), "TMPFMBWOPERFIN", kRuc, 5,
                    {{"ind_tipo_oper", 1}, {"tip_documento", 6}, {"num_documento", "20111111111"}});
    messages.script({Answer::Yes});
    // The third parties' list still holds the kind 2 row; its delete leaves the kind 1 row just
    // added.
    press(caseOf(ctl::cmdAdministradorOper), 2);
    EXPECT_EQ(world.rows(sql), QStringList{"1|5|6|20111111111"});

    // An operation without a counterparty document goes too.
    insertFamilyRow(db(), "TMPFMBWOPERFIN", kRuc, 7, {{"ind_tipo_oper", 1}});
    QueryTableModel& administered = list(caseOf(ctl::cmdOperAdminis));
    administered.refresh(db());
    administered.setCurrentRow(1);
    // Confirms the chosen row is the one with no document before it is deleted.
    ASSERT_TRUE(administered.value(1, "tip_documento").isNull());
    messages.script({Answer::Yes});
    press(caseOf(ctl::cmdOperAdminis), 2);
    // Only correlative 5 is left: an empty document does not stop the delete matching its row.
    EXPECT_EQ(world.rows(sql), QStringList{"1|5|6|20111111111"});
}

TEST_F(Lists, ARoyaltyIsDeletedByItsContractDate) {
    // 5 March 2006 and 3 May 2006: the same digits, day and month swapped.
    for (const char* date : {"2006-03-05", "2006-05-03"}) {
        // Both royalties share correlative 1 and document number, so the contract date alone tells
        // them apart.
        insertFamilyRow(db(), "FMBWREGALIAS", kRuc, 1,
                        {{"num_documento", "10203040"}, {"fec_contrato", date}});
    }
    ASSERT_TRUE(openStored());
    const ListCase& royalties = caseOf(ctl::cmdRegalias);
    // The first row listed is 5 March; deleting it must leave 3 May, which a day and month swap in
    // handling the date would get the wrong way round.
    ASSERT_EQ(list(royalties).value(0, "fec_contrato").toString(), "2006-03-05");
    messages.script({Answer::Yes});
    press(royalties, 2);
    EXPECT_EQ(world.rows("SELECT fec_contrato FROM TMPFMBWREGALIAS"), QStringList{"2006-05-03"});
}

TEST_F(Lists, AQuoteInAKeyIsAValueNotSql) {
    // Row 1's document number holds SQL-like text with quotes; row 2 has plain keys.
    insertFamilyRow(db(), "FMBWALQUILER", kRuc, 1, {{"nro_doc", "1' OR '1'='1"}});
    insertFamilyRow(db(), "FMBWALQUILER", kRuc, 2);
    ASSERT_TRUE(openStored());
    messages.script({Answer::Yes});
    press(caseOf(ctl::cmdAlquileres), 2);
    // Only row 1 goes and "2|2" is left, so the quoted text was matched as a value.
    EXPECT_EQ(workingRows(caseOf(ctl::cmdAlquileres)), QStringList{"2|2"});
}

TEST_F(Lists, ARefusedDeleteIsReportedAndTheListShowsWhatIsLeft) {
    const ListCase& rentals = caseOf(ctl::cmdAlquileres);
    insertRows(rentals, 2);
    ASSERT_TRUE(openStored());
    // A temporary trigger makes every delete on the rentals working table fail after the user has
    // answered Yes.
    db().execute("CREATE TEMP TRIGGER refuse BEFORE DELETE ON TMPFMBWALQUILER "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    messages.script({Answer::Yes});
    list(rentals).setCurrentRow(1);
    press(rentals, 2);
    // The question, then the error box the failed statement raises.
    ASSERT_EQ(messages.shown().size(), 2U);
    const MessageBox& failure = messages.shown().back();
    EXPECT_EQ(failure.title, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(failure.text.startsWith("Error Número : ")) << failure.text.toStdString();
    EXPECT_EQ(failure.icon, Icon::Critical);
    // Both rows stay, and the list is read again with its first row current.
    EXPECT_EQ(workingRows(rentals).size(), 2);
    EXPECT_EQ(list(rentals).rowCount(), 2);
    EXPECT_EQ(list(rentals).currentRow(), 0);
}

// --- Import ----------------------------------------------------------------------------------

TEST_F(Lists, ThePartnersImportCountsTheListedRows) {
    registry = {};
    const ListCase& partners = caseOf(ctl::cmdSocios);
    // The import dialog stands in for a user who imports: it writes partner 9 into the working
    // table.
    test::addRecordingForm(registry, log, "frmImportarSocios", {}, [this](DetailForm&) {
        insertFamilyRow(db(), "TMPFMBWSOCIOS", kRuc, 9);
    });
    insertRows(partners, 3);
    ASSERT_TRUE(openStored());
    press(partners, 3);
    EXPECT_EQ(log.created, QStringList{"frmImportarSocios"});
    // sRegActuales hands the three rows already listed to the dialog.
    EXPECT_EQ(members(), (QStringList{"sRuc=20100070970", "sRegActuales=3"}));
    // Three stored plus the imported one: the list was read again after the dialog.
    EXPECT_EQ(list(partners).rowCount(), 4);
}

TEST_F(Lists, TheDistributionImportTakesTheTaxpayerOnly) {
    registry = {};
    const ListCase& distribution = caseOf(ctl::cmdDistribucion);
    test::addRecordingForm(registry, log, "frmImportarU41", {}, [this](DetailForm&) {
        insertFamilyRow(db(), "TMPFQZNREDUIT", kRuc, 9);
    });
    insertRows(distribution, 2);
    ASSERT_TRUE(openStored());
    // The second row is chosen before importing, yet the reread list makes its first row current.
    list(distribution).setCurrentRow(1);
    press(distribution, 3);
    EXPECT_EQ(log.created, QStringList{"frmImportarU41"});
    // Only the taxpayer is handed, whatever row is current.
    EXPECT_EQ(members(), QStringList{"sRuc=20100070970"});
    EXPECT_EQ(list(distribution).rowCount(), 3);
    EXPECT_EQ(list(distribution).currentRow(), 0);
}

TEST_F(Lists, OnlyThePartnersAndDistributionListsImport) {
    // Checks the handlers the form registers on its controls, without opening a return.
    for (const ListCase& c : kCases) {
        // Index 3 is the Import button of each list.
        const QString importButton = c.buttons[3];
        const bool imports = c.buttons == ctl::cmdSocios || c.buttons == ctl::cmdDistribucion;
        EXPECT_EQ(form.controls().hasHandler(importButton, ControlEvent::Click), imports)
            << c.buttons.name;
        // New, Modify and Delete have click handlers on all ten lists.
        for (int index = 0; index <= 2; ++index) {
            EXPECT_TRUE(form.controls().hasHandler(c.buttons[index], ControlEvent::Click))
                << c.buttons.name << index;
        }
    }
}

// --- Availability and the grids --------------------------------------------------------------

TEST_F(Lists, WhichButtonsAreUsable) {
    ASSERT_TRUE(openStored());
    const ControlRegistry& controls = form.controls();
    // The lists without a question are open; those behind a question wait for its Yes.
    for (const ctl::ControlArray& open :
         {ctl::cmdSocios, ctl::cmdAlquileres, ctl::cmdDistribucion, ctl::cmdVehiculos}) {
        // Only the New button of each open list is checked here.
        EXPECT_TRUE(controls.frame(open[0]).enabled) << open.name;
    }
    for (const ctl::ControlArray& closed :
         {ctl::cmdMermas, ctl::cmdDesmedros, ctl::cmdRegalias, ctl::cmdPerdidasExtraord,
          ctl::cmdOperAdminis, ctl::cmdAdministradorOper}) {
        for (int index = 0; index <= 2; ++index) {
            EXPECT_FALSE(controls.frame(closed[index]).enabled) << closed.name << index;
        }
    }

    // A sent copy: the distribution and vehicle lists are closed.
    form.iAccion = 1;
    form.bHistorico = true;
    form.sCorrel = QStringLiteral("001");
    form.sNumControl = QStringLiteral("1234567890");
    ASSERT_TRUE(loader.load(QStringLiteral("0")));
    for (const ctl::ControlArray& closed : {ctl::cmdDistribucion, ctl::cmdVehiculos}) {
        for (int index = 0; index <= 2; ++index) {
            EXPECT_FALSE(controls.frame(closed[index]).enabled) << closed.name << index;
        }
    }
}

TEST_F(Lists, DoubleClickModifiesWhileTheReturnIsEdited) {
    for (const ctl::ControlArray& buttons : {ctl::cmdDistribucion, ctl::cmdVehiculos}) {
        insertRows(caseOf(buttons), 2);
    }
    ASSERT_TRUE(openStored());
    // A double-click on the vehicles grid acts as Modify on the current row: the second row hands
    // its key values 2, and that row stays current.
    form.list(ctl::grdVehiculos).setCurrentRow(1);
    form.controls().raise(ctl::grdVehiculos, ControlEvent::DoubleClick);
    EXPECT_EQ(members(), (QStringList{"sRuc=20100070970", "iAccion=2", "bHistorico=false",
                                      "sCorrel=", "sCategoria=2", "sPlaca=2"}));
    EXPECT_EQ(form.list(ctl::grdVehiculos).currentRow(), 1);
    log = {};
    // On the distribution grid it creates the distribution dialog.
    form.controls().raise(ctl::grdDistribucion, ControlEvent::DoubleClick);
    EXPECT_EQ(log.created, QStringList{"frmRetDistribucionUtil"});
    // The other grids handle no double-click.
    EXPECT_FALSE(form.controls().hasHandler(ctl::grdAlquileres, ControlEvent::DoubleClick));
    EXPECT_FALSE(form.AlgunCambio);

    // On a sent return nothing opens.
    log = {};
    // bHistorico is changed without loading again, and the double-clicks then open nothing and
    // raise no box.
    form.bHistorico = true;
    form.controls().raise(ctl::grdVehiculos, ControlEvent::DoubleClick);
    form.controls().raise(ctl::grdDistribucion, ControlEvent::DoubleClick);
    EXPECT_EQ(log.shown, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Lists, TheButtonsPassASentCopyOnToTheDialog) {
    // A row of the sent copy "001" in the history table, with key values 4.
    insertFamilyRow(db(), "HFMBWALQUILER", kRuc, 4, {}, "001");
    form.iAccion = 1;
    form.sRuc = kRuc;
    form.sRazon = QStringLiteral("EMPRESA UNO");
    form.bHistorico = true;
    form.sCorrel = QStringLiteral("001");
    form.sNumControl = QStringLiteral("1234567890");
    ASSERT_TRUE(loader.load(QStringLiteral("0")));
    // The rentals Modify button, pressed on the sent copy.
    form.controls().raise(ctl::cmdAlquileres[1], ControlEvent::Click);
    // The dialog receives iAccion 2 with bHistorico true and the copy's correlative, so it can
    // read the historic row.
    EXPECT_EQ(members(), (QStringList{"sRuc=20100070970", "iAccion=2", "bHistorico=true",
                                      "sCorrel=001", "sTipoDoc=4", "sNumDoc=4"}));
}

// Choosing another row of a list only looks at the return: nothing marks it
// changed, and no list but the non-domiciled one (its totals) has a handler.
TEST_F(Lists, ChoosingARowOfAListMarksNothing) {
    ASSERT_TRUE(openStored());
    for (const QLatin1StringView grid :
         {ctl::grdDistribucion, ctl::grdVehiculos, ctl::grdPricipalesSocios}) {
        // Each grid's row change is raised; none has a handler, and AlgunCambio stays false.
        form.controls().raise(grid, ControlEvent::RowChange);
        EXPECT_FALSE(form.AlgunCambio) << grid;
        EXPECT_FALSE(form.controls().hasHandler(grid, ControlEvent::RowChange)) << grid;
    }
}

// --- The return's taxpayer ---------------------------------------------------------------------

TEST_F(Lists, TheTaxpayerAsTheListsReadIt) {
    ASSERT_TRUE(openStored());
    // For a stored return, the lists read the form's taxpayer.
    EXPECT_EQ(FrmQZNLists(form).listRuc(), kRuc);

    // A new return: no taxpayer until one is adopted, whatever the list
    // shows; then the one adopted, also while a refused one is shown.
    test::insertHeader(db(), kRuc, "A1B2C3");
    form.iAccion = 0;
    form.sRuc.clear();
    ASSERT_TRUE(loader.load(QStringLiteral("0")));
    ComboState& taxpayers = form.controls().combo(ctl::CmbRuc);
    // The combo's click handler is taken out while its index is set and put back after, so the
    // list shows a taxpayer that no handler adopted.
    const auto click = std::exchange(taxpayers.onClick, {});
    taxpayers.setListIndex(0);
    taxpayers.onClick = click;
    // The index set alone gives no taxpayer: the lists do not read the combo.
    EXPECT_EQ(FrmQZNLists(form).listRuc(), "");
    test::chooseTaxpayer(form.controls(), kOtherRuc);
    EXPECT_EQ(FrmQZNLists(form).listRuc(), kOtherRuc);
    test::chooseTaxpayer(form.controls(), kRuc);
    ASSERT_EQ(form.sDeclaracionNueva, "N");
    // kRuc was not adopted, so the lists keep the taxpayer adopted before it.
    EXPECT_EQ(FrmQZNLists(form).listRuc(), kOtherRuc);
}

// Rows of another taxpayer in the working tables (as another program might
// leave them) are not the return's: no list shows them, as no save stores them.
TEST_F(Lists, EveryListShowsTheRowsOfTheReturnAlone) {
    // One row of kRuc in every list before the return is opened.
    for (const ListCase& c : kCases) {
        insertRows(c, 1);
    }
    ASSERT_TRUE(openStored());
    for (const ListCase& c : kCases) {
        test::Values values;
        if (c.kind) {
            values = {{"ind_tipo_oper", c.kind}};
        }
        // A second row for another taxpayer in each working table, with the list's own kind for
        // operations, so only the taxpayer keeps it out.
        insertFamilyRow(db(), QStringLiteral("TMP") + c.table, kOtherRuc, 2, values);
    }
    for (const ListCase& c : kCases) {
        press(c, 0); // the dialog opens, the list is read again
        ASSERT_EQ(list(c).rowCount(), 1) << c.buttons.name;
        // doc_id_d holds the row's taxpayer, and the one row left is kRuc's.
        EXPECT_EQ(list(c).value(0, "doc_id_d").toString(), kRuc) << c.buttons.name;
    }
}

} // namespace
