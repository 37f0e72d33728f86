#include "chooser_fixture.h"
#include "displaced_database.h"
#include "frm_cont_abrir_env.h"
#include "grid_headings.h"
#include "qt_app.h"
#include "statement_log.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace kvr;
using test::kRucAna;
using test::kRucBeto;

namespace {

class ContAbrirEnv : public test::ChooserFixture {
protected:
    // The row chosen and its delete confirmed; the messages shown since are
    // in `messages`.
    void deleteConfirmed(FrmContAbrirEnvModel& model, int row) {
        model.list().setCurrentRow(row);
        messages.clear();
        messages.script({Answer::Yes});
        model.accion();
    }
    void SetUp() override {
        ChooserFixture::SetUp();
        session.connection.gsUsuario = "jefe";
        session.exchange.giModo = 1;
    }
    static QStringList row(FrmContAbrirEnvModel& model, int r) {
        QStringList out;
        for (int c = 0; c < model.list().columnCount(); ++c) {
            out << model.list().displayText(r, c);
        }
        return out;
    }
};

TEST_F(ContAbrirEnv, ListsEveryCopyWithEachTaxpayersNewestFirst) {
    FrmContAbrirEnvModel model(services, session, panels);
    model.cargar();
    ASSERT_EQ(model.list().rowCount(), 3);
    EXPECT_EQ(row(model, 0), QStringList({kRucAna, "ANDINA S.A.  ", "2006", "0QZN", "",
                                          "10/04/2007", "C-0002", "002"}));
    EXPECT_EQ(row(model, 1), QStringList({kRucAna, "ANDINA S.A.  ", "2006", "0QZN", "12345",
                                          "01/03/2007", " C-0001 ", "001"}));
    EXPECT_EQ(row(model, 2), QStringList({kRucBeto, "BOREAL S.R.L. ", "2006", "0QZN", "0",
                                          "01/02/2007", "C-0003", "001"}));
    EXPECT_TRUE(model.gridEnabled());

    session.connection.gsUsuario = "beto";
    FrmContAbrirEnvModel own(services, session, panels);
    own.cargar();
    ASSERT_EQ(own.list().rowCount(), 1);
    EXPECT_EQ(own.list().displayText(0, 0), kRucBeto);

    session.connection.gsUsuario = "nadie";
    FrmContAbrirEnvModel none(services, session, panels);
    none.cargar();
    EXPECT_FALSE(none.gridEnabled());
    none.accion();
    EXPECT_EQ(log.shown, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ContAbrirEnv, RegisterHandsTheCopyOverAndTheReturnFormReadsItsOrderNumber) {
    FrmContAbrirEnvModel* open = nullptr;
    const ReturnChooserModel* shownFrom = nullptr;
    QString nordenWhileShown;
    bool enabledWhileShown = true;
    test::addRecordingForm(registry, log, "FrmQZN", {}, [&](DetailForm&) {
        shownFrom = gfrmContAbrirEnv();
        nordenWhileShown = shownFrom ? shownFrom->nordenActual() : "?";
        enabledWhileShown = open->enabled();
    });
    FrmContAbrirEnvModel model(services, session, panels);
    open = &model;
    model.cargar();
    model.list().setCurrentRow(1);
    model.accion();

    ASSERT_EQ(log.shown, 1);
    const std::vector<std::pair<QString, QVariant>> expected{
        {"iAccion", 1},       {"sRuc", kRucAna},  {"sRazon", "ANDINA S.A."},
        {"bHistorico", true}, {"sCorrel", "001"}, {"sNumControl", "C-0001"}};
    EXPECT_EQ(log.members, expected);
    EXPECT_EQ(shownFrom, &model);
    EXPECT_EQ(nordenWhileShown, "12345");
    EXPECT_FALSE(enabledWhileShown);
    EXPECT_EQ(gfrmContAbrirEnv(), nullptr);
    EXPECT_TRUE(model.enabled());
    EXPECT_EQ(model.savedRow(), 1);
    EXPECT_EQ(model.list().currentRow(), 1);

    // The order number of the other rows: none yet, and zero.
    model.list().setCurrentRow(0);
    EXPECT_EQ(model.nordenActual(), "");
    model.list().setCurrentRow(2);
    EXPECT_EQ(model.nordenActual(), "0");
}

TEST_F(ContAbrirEnv, TheModeIsReadAtEveryPress) {
    test::addRecordingForm(registry, log, "FrmQZN");
    FrmContAbrirEnvModel model(services, session, panels);
    model.cargar();
    session.exchange.giModo = 2;
    model.accion();
    EXPECT_EQ(log.shown, 0);
    EXPECT_TRUE(messages.shown().empty());
    session.exchange.giModo = 3;
    messages.script({Answer::No});
    model.accion();
    EXPECT_EQ(log.shown, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Registrar número de orden"); // the caption of the load
}

TEST_F(ContAbrirEnv, DeleteRemovesOnlyThatCopyFromEveryHistoryTable) {
    session.exchange.giModo = 3;
    FrmContAbrirEnvModel model(services, session, panels);
    model.cargar();
    model.list().setCurrentRow(1);
    const QStringList all = historyReturnTables();
    messages.script({Answer::No});
    model.accion();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"¿Confirma que va a eliminar la declaración seleccionada?",
                          "Eliminar Declaraciones Enviadas", Buttons::YesNo, Icon::Question, 1}));
    EXPECT_EQ(tablesHolding(all, 1, kRucAna, "2006", "001"), all);

    messages.script({Answer::Yes});
    model.accion();
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(all.size(), 28); // 23 families, trusts, investments, HACTA, HDET, HCAB
    EXPECT_EQ(tablesHolding(all, 0, kRucAna, "2006", "001"), all);
    EXPECT_EQ(tablesHolding(all, 1, kRucAna, "2006", "002"), all);
    EXPECT_EQ(tablesHolding(all, 1, kRucBeto, "2006", "001"), all);
    EXPECT_EQ(model.list().rowCount(), 2);
    EXPECT_EQ(model.list().currentRow(), 0);
    // The working returns are another matter.
    EXPECT_EQ(tablesHolding(finalReturnTables(), 1, kRucAna, "2006"), finalReturnTables());
}

TEST_F(ContAbrirEnv, AFailedDeleteDeletesNothingAndKeepsTheList) {
    session.exchange.giModo = 3;
    for (const char* table : {"HCAB", "HFMBWSOCIOS"}) {
        failDeletesOn(table);
        FrmContAbrirEnvModel model(services, session, panels);
        model.cargar();
        deleteConfirmed(model, 2);
        ASSERT_EQ(messages.shown().size(), 2u) << table;
        // The description, a line feed, then the number after a blank.
        EXPECT_EQ(messages.shown()[1], (MessageBox{"Error del motor de base de datos. x\n 3000",
                                                   "Error", Buttons::Ok, Icon::None, 0}));
        EXPECT_EQ(tablesHolding(historyReturnTables(), 1, kRucBeto, "2006", "001"),
                  historyReturnTables());
        EXPECT_EQ(model.list().rowCount(), 3);
        EXPECT_EQ(model.list().currentRow(), 2);
        session.connection.gdbBase->execute("DROP TRIGGER test_refuse_delete");
    }
}

// The database file moved away or replaced since declaro opened it: the
// delete removes nothing and says, as the save does, where the file went
// (this dialog shows the description first, then the number).
TEST_F(ContAbrirEnv, ADeleteOnADatabaseMovedOrReplacedIsToldAsTheSaveTellsIt) {
    session.exchange.giModo = 3;
    const QString path = fixture.path();
    for (const test::Displacement how : {test::Displacement::Moved, test::Displacement::Replaced}) {
        SCOPED_TRACE(test::nameOf(how));
        test::displaceAgain(path, how);
        FrmContAbrirEnvModel model(services, session, panels);
        model.cargar();
        deleteConfirmed(model, 2);
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[1], (MessageBox{test::displacedText(path, how) + "\n 3024",
                                                   "Error", Buttons::Ok, Icon::None, 0}));
        EXPECT_EQ(tablesHolding(historyReturnTables(), 1, kRucBeto, "2006", "001"),
                  historyReturnTables());
        EXPECT_EQ(model.list().rowCount(), 3);
    }
}

// The database file moved away or replaced while the delete of a sent copy
// writes, or while its commit writes the file: the copy is not told as
// deleted, the list keeps it, and the file at the path holds it still.
class ContAbrirEnvDeleteDuringDisplacement
    : public ContAbrirEnv,
      public testing::WithParamInterface<test::DuringCommand> {};

TEST_P(ContAbrirEnvDeleteDuringDisplacement, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    session.exchange.giModo = 3;
    FrmContAbrirEnvModel model(services, session, panels);
    model.cargar();
    const QString path = fixture.path();
    const test::DisplacedDuringCommand displaced(path, how, moment);

    deleteConfirmed(model, 2);

    ASSERT_TRUE(displaced.displaced());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1], (MessageBox{test::toldText(path, how, moment) + "\n 3024",
                                               "Error", Buttons::Ok, Icon::None, 0}));
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_EQ(model.list().rowCount(), 3);
    EXPECT_EQ(model.list().currentRow(), 2);
}

INSTANTIATE_TEST_SUITE_P(Displacements, ContAbrirEnvDeleteDuringDisplacement, test::duringCommand(),
                         test::nameOfCase);

TEST_F(ContAbrirEnv, AFailedLoadShowsTheDescriptionThenTheNumber) {
    db::dropTable(*session.connection.gdbBase, "HCAB");
    FrmContAbrirEnvModel model(services, session, panels);
    model.cargar();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"No se encuentra la tabla o consulta de entrada 'HCAB'.\n 3078", "Error",
                          Buttons::Ok, Icon::None, 0}));
    EXPECT_FALSE(model.gridEnabled());
}

TEST_F(ContAbrirEnv, TheDialogShowsTheModeAndHidesTheCorrelative) {
    test::qtApp();
    struct Case {
        int giModo;
        const char* caption;
        const char* prompt;
        const char* action;
    };
    const std::vector<Case> cases{
        {1, "Registrar número de orden",
         "Seleccione la Declaración en la que desea registrar el número de orden asignado por "
         "VELKA :",
         "&Registrar"},
        {3, "Eliminar Declaraciones Enviadas",
         "Seleccione la Declaración que desea eliminar :", "&Eliminar"}};
    for (const Case& c : cases) {
        session.exchange.giModo = c.giModo;
        FrmContAbrirEnv dialog(services, session, panels, nullptr);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(dialog.widgets().frame->title(), "Declaraciones Enviadas");
        EXPECT_EQ(dialog.widgets().prompt->text(), c.prompt);
        EXPECT_EQ(dialog.widgets().accion->text(), c.action);
        EXPECT_EQ(dialog.widgets().salir->text(), "&Salir");
    }

    FrmContAbrirEnv dialog(services, session, panels, nullptr);
    QTableView* grid = dialog.widgets().grid;
    QStringList headers;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(headers, QStringList({"RUC", "Razón Social", "Periodo", "Formulario", "N. Orden",
                                    "Fecha Env.", "Control", "Correl"}));
    EXPECT_TRUE(grid->isColumnHidden(7));
    EXPECT_FALSE(grid->isColumnHidden(6));
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(panels.PanelRuc, kRucAna);
    grid->selectRow(2);
    EXPECT_EQ(dialog.model().list().currentRow(), 2);
    EXPECT_EQ(panels.PanelRuc, kRucBeto.trimmed());
    dialog.widgets().salir->click();
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_EQ(panels.PanelFormulario, "0QZN");

    session.connection.gsUsuario = "nadie";
    FrmContAbrirEnv empty(services, session, panels, nullptr);
    EXPECT_FALSE(empty.widgets().grid->isEnabled());
}

TEST_F(ContAbrirEnv, TheListIsReadOnceWhenItOpensAndOnceAfterEachChange) {
    test::qtApp();
    test::addRecordingForm(registry, log, "FrmQZN");
    test::StatementLog statements(*session.connection.gdbBase);
    const auto listReads = [&] { return statements.containing(" HCAB AS A").size(); };

    FrmContAbrirEnv dialog(services, session, panels, nullptr);
    EXPECT_EQ(listReads(), 1);
    dialog.show(); // the first showing finds the list read
    EXPECT_EQ(listReads(), 1);
    dialog.model().list().setCurrentRow(1);
    dialog.accion(); // the return form opens and closes
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(listReads(), 2);
    EXPECT_EQ(dialog.widgets().grid->currentIndex().row(), 1); // back on the row handed over

    session.exchange.giModo = 3;
    messages.script({Answer::No, Answer::Yes});
    dialog.accion(); // not confirmed: nothing changed, nothing read
    EXPECT_EQ(listReads(), 2);
    dialog.accion();
    EXPECT_EQ(listReads(), 3);
    EXPECT_EQ(dialog.model().list().rowCount(), 2);
}

TEST_F(ContAbrirEnv, TheGridShowsEveryCellWholeAndTheNameTakesTheRoomLeft) {
    test::qtApp();
    FrmContAbrirEnv dialog(services, session, panels, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    QTableView& grid = *dialog.widgets().grid;
    ASSERT_EQ(grid.model()->rowCount(), 3);
    // RUC, name, period, form, order number, send date and control number
    // fill the grid; the correlative stays hidden.
    test::expectWholeWithTheNameTakingTheRoomLeft(grid, 1, "FrmContAbrirEnv");
    EXPECT_TRUE(grid.isColumnHidden(7));
}

} // namespace
