/*
 * Tests the chooser of working returns, as FrmContAbrirModel alone and as the FrmContAbrir dialog,
 * in its modify mode (iOpcion 1) and its delete mode (3). Each test sets the session user, builds
 * the model on the fixture's services, session and panels, and reads the list with pCargadatos
 * before it moves the current row or calls accion. Results are checked through the status panels,
 * the message boxes the fixture scripts and records, the recording-form log and the rows left in
 * the database tables. In delete mode the answers must be scripted before accion, because accion
 * asks for confirmation before it deletes anything.
 */
#include "chooser_fixture.h"
#include "displaced_database.h"
#include "frm_cont_abrir.h"
#include "grid_headings.h"
#include "qt_app.h"
#include "statement_log.h"

#include <QAbstractItemModelTester>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <optional>

using namespace kvr;
using test::kRucAna;
using test::kRucBeto;

namespace {

// Adds two helpers to the chooser fixture: one runs a confirmed delete of a chosen row, and one
// reads back the listed RUCs.
class ContAbrir : public test::ChooserFixture {
protected:
    // The row chosen and its delete confirmed; the messages shown since are
    // in `messages`.
    void deleteConfirmed(FrmContAbrirModel& model, int row) {
        model.list().setCurrentRow(row);
        // Cleared first so that shown()[0] is the confirmation and shown()[1] is whatever the
        // delete reports after it.
        messages.clear();
        // The scripted Yes answers the confirmation, so accion goes on to the delete itself.
        messages.script({Answer::Yes});
        model.accion();
    }
    // Column 0 holds the RUC as the list shows it, so it compares equal to kRucBeto untrimmed,
    // while the status panel gets it trimmed.
    QStringList rucs(FrmContAbrirModel& model) {
        QStringList out;
        for (int r = 0; r < model.list().rowCount(); ++r) {
            out << model.list().displayText(r, 0);
        }
        return out;
    }
};

// Only the users that the session names see returns, and only those of the session's period and
// form.
TEST_F(ContAbrir, ListsTheReturnsOfThePeriodAndFormThatTheUserMaySee) {
    struct Case {
        const char* usuario;
        QStringList rucs;
    };
    // Neither the 2005 return nor the one whose taxpayer has no CONT row of type 6.
    const std::vector<Case> cases{{"jefe", {kRucAna, kRucBeto}},
                                  {"ana", {kRucAna}},
                                  {"beto", {kRucBeto}},
                                  {"", {}}, // no user in NOVRA.INI: type "1", no taxpayer
                                  {"x' OR '1'='1", {}}};
    // A fresh model for each user, so no rows carry over from the previous case.
    for (const Case& c : cases) {
        // The user name in quotes with its OR clause lists nothing, the same as an unknown or
        // empty user.
        session.connection.gsUsuario = c.usuario;
        FrmContAbrirModel model(services, session, panels, 1);
        model.pCargadatos();
        EXPECT_EQ(rucs(model), c.rucs) << c.usuario;
    }
    // No case, not even the empty user, raises a message box.
    EXPECT_TRUE(messages.shown().empty());
}

// Row changes write the RUC, name, period and form to the panels, and salir blanks only the RUC
// and name.
TEST_F(ContAbrir, TheStatusBarFollowsTheCurrentRowAndSalirClearsIt) {
    session.connection.gsUsuario = "jefe";
    FrmContAbrirModel model(services, session, panels, 1);
    model.pCargadatos();
    // Loading puts the cursor on the first row, so Ana's RUC is already in the panel before any
    // row change.
    EXPECT_EQ(panels.PanelRuc, kRucAna);
    model.list().setCurrentRow(1);
    EXPECT_EQ(panels.PanelRuc, kRucBeto.trimmed());
    EXPECT_EQ(panels.PanelRazon, "BOREAL S.R.L.");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
    EXPECT_EQ(panels.PanelFormulario, "0QZN");
    EXPECT_EQ(panels.ModoBarra, 1);
    // After salir the period panel keeps "2006", because salir clears only the RUC and the name.
    model.salir();
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_EQ(panels.PanelRazon, "");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
}

// In modify mode accion opens the return form with the row's members and keeps the chooser
// disabled while that form is shown.
TEST_F(ContAbrir, ModifyHandsTheTrimmedRowToTheReturnFormAndComesBackToIt) {
    session.connection.gsUsuario = "jefe";
    FrmContAbrirModel* open = nullptr;
    bool enabledWhileShown = true;
    QString rucWhileShown;
    // The callback runs while FrmQZN is shown, so it sees the chooser as it stands during the
    // modal form.
    test::addRecordingForm(registry, log, "FrmQZN", {}, [&](DetailForm&) {
        enabledWhileShown = open->enabled();
        // A row change while the chooser is disabled must not reach the panels; the sentinel set
        // below shows whether one did.
        open->list().setCurrentRow(0); // a row change while disabled is not shown
        rucWhileShown = panels.PanelRuc;
    });
    FrmContAbrirModel model(services, session, panels, 1);
    open = &model;
    model.pCargadatos();
    model.list().setCurrentRow(1);
    // A sentinel value: if anything writes the panel while the form is open, rucWhileShown will
    // differ from it.
    panels.PanelRuc = "sin cambio";
    model.accion();

    ASSERT_EQ(log.shown, 1);
    // Members in the order they are set: the action, the RUC trimmed of its padding, the name
    // trimmed, and bHistorico false.
    const std::vector<std::pair<QString, QVariant>> expected{{"iAccion", 1},
                                                             {"sRuc", "20131312955"},
                                                             {"sRazon", "BOREAL S.R.L."},
                                                             {"bHistorico", false}};
    EXPECT_EQ(log.members, expected);
    EXPECT_FALSE(enabledWhileShown);
    EXPECT_EQ(rucWhileShown, "sin cambio");
    EXPECT_TRUE(model.enabled());
    // Reloaded on coming back, with the cursor on the row handed over.
    EXPECT_EQ(model.savedRow(), 1);
    EXPECT_EQ(model.list().currentRow(), 1);
    EXPECT_EQ(panels.PanelRuc, kRucBeto.trimmed());
}

// A user with no returns gets an empty list, and accion in either mode then opens no form and asks
// nothing.
TEST_F(ContAbrir, AnEmptyListDoesNothingInEitherMode) {
    session.connection.gsUsuario = "nadie";
    test::addRecordingForm(registry, log, "FrmQZN");
    for (int iOpcion : {1, 3}) {
        FrmContAbrirModel model(services, session, panels, iOpcion);
        model.pCargadatos();
        EXPECT_EQ(model.list().rowCount(), 0);
        model.accion();
    }
    EXPECT_EQ(log.shown, 0);
    EXPECT_TRUE(messages.shown().empty());
}

// A No leaves the return in place; a Yes removes Beto's 2006 return from all 28 tables and leaves
// Ana's returns alone.
TEST_F(ContAbrir, DeleteAsksFirstAndRemovesTheReturnFromEveryTable) {
    session.connection.gsUsuario = "jefe";
    FrmContAbrirModel model(services, session, panels, 3);
    model.pCargadatos();
    model.list().setCurrentRow(1);
    // Taken before any delete, so the same table list is used to check the state both before and
    // after.
    const QStringList all = finalReturnTables();
    messages.script({Answer::No});
    model.accion();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"¿Confirma que va a eliminar la declaración de\r\n\r\nBOREAL S.R.L.?",
                          "Eliminar Declaraciones", Buttons::YesNo, Icon::Question, 1}));
    // Declined, so each table still holds exactly one row for Beto's 2006 return.
    EXPECT_EQ(tablesHolding(all, 1, kRucBeto, "2006"), all);

    messages.script({Answer::Yes});
    model.accion(); // the untrimmed RUC reaches every table
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(tablesHolding(all, 0, kRucBeto, "2006"), all);
    // Ana's returns for 2006 and for 2005 share no key with Beto's, so each keeps its one row in
    // every table.
    EXPECT_EQ(tablesHolding(all, 1, kRucAna, "2006"), all);
    EXPECT_EQ(tablesHolding(all, 1, kRucAna, "2005"), all);
    EXPECT_EQ(all.size(), 28); // 23 families, trusts, investments, ACTA, DET, CAB
    // The list is read again after the delete, and the cursor falls back to the only row left.
    EXPECT_EQ(rucs(model), QStringList{kRucAna});
    EXPECT_EQ(model.list().currentRow(), 0);
}

// A delete refused on the header table (CAB) or on a detail table removes nothing from any table,
// and the list keeps both rows with the cursor where it was.
TEST_F(ContAbrir, AFailedDeleteDeletesNothingAndKeepsTheList) {
    session.connection.gsUsuario = "jefe";
    for (const char* table : {"CAB", "FMBWSOCIOS"}) {
        // Makes deletes on the named table fail; the trigger this sets up is dropped at the end of
        // each pass, so the next table starts with no refusal in place.
        failDeletesOn(table);
        FrmContAbrirModel model(services, session, panels, 3);
        model.pCargadatos();
        deleteConfirmed(model, 1);
        ASSERT_EQ(messages.shown().size(), 2u) << table;
        // The second box is the refusal, shown after the confirmation.
        EXPECT_EQ(messages.shown()[1], refusedDeleteBox());
        EXPECT_EQ(tablesHolding(finalReturnTables(), 1, kRucBeto, "2006"), finalReturnTables());
        EXPECT_EQ(model.list().rowCount(), 2);
        EXPECT_EQ(model.list().currentRow(), 1);
        session.connection.gdbBase->execute("DROP TRIGGER test_refuse_delete");
    }
}

// The database file moved away or replaced since declaro opened it: the
// delete removes nothing and says, as the save does, where the file went.
TEST_F(ContAbrir, ADeleteOnADatabaseMovedOrReplacedIsToldAsTheSaveTellsIt) {
    // Each displacement is applied again to the same path, and each pass reopens the chooser on
    // the displaced file.
    session.connection.gsUsuario = "jefe";
    const QString path = fixture.path();
    for (const test::Displacement how : {test::Displacement::Moved, test::Displacement::Replaced}) {
        SCOPED_TRACE(test::nameOf(how));
        test::displaceAgain(path, how);
        FrmContAbrirModel model(services, session, panels, 3);
        model.pCargadatos();
        deleteConfirmed(model, 1);
        ASSERT_EQ(messages.shown().size(), 2u);
        // The error box gives the number followed by the text that tells where the file went; it
        // has no icon.
        EXPECT_EQ(messages.shown()[1],
                  (MessageBox{"Error Número : 3024\n" + test::displacedText(path, how), "Error",
                              Buttons::Ok, Icon::None, 0}));
        EXPECT_EQ(tablesHolding(finalReturnTables(), 1, kRucBeto, "2006"), finalReturnTables());
        EXPECT_EQ(model.list().rowCount(), 2);
    }
}

// The database file moved away or replaced while the delete writes, or
// while its commit writes the file: the return is not told as deleted, the
// list keeps it, and the file at the path holds it still.
class ContAbrirDeleteDuringDisplacement : public ContAbrir,
                                          public testing::WithParamInterface<test::DuringCommand> {
};

// The database is displaced during the delete command at the moment the parameter names, and the
// return must never be reported as deleted.
TEST_P(ContAbrirDeleteDuringDisplacement, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    session.connection.gsUsuario = "jefe";
    FrmContAbrirModel model(services, session, panels, 3);
    model.pCargadatos();
    const QString path = fixture.path();
    // Sets up the displacement so that it happens at the given moment while the delete runs.
    const test::DisplacedDuringCommand displaced(path, how, moment);

    deleteConfirmed(model, 1);

    // Checked first, so the test cannot pass without the displacement having actually happened.
    ASSERT_TRUE(displaced.displaced());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1],
              (MessageBox{"Error Número : 3024\n" + test::toldText(path, how, moment), "Error",
                          Buttons::Ok, Icon::None, 0}));
    EXPECT_TRUE(displaced.filesAsExpected());
    // The list still shows both returns and the cursor stays on the row the user chose.
    EXPECT_EQ(rucs(model), (QStringList{kRucAna, kRucBeto}));
    EXPECT_EQ(model.list().currentRow(), 1);
}

// One test per case from test::duringCommand(), each named by test::nameOfCase.
INSTANTIATE_TEST_SUITE_P(Displacements, ContAbrirDeleteDuringDisplacement, test::duringCommand(),
                         test::nameOfCase);

// With two tables dropped, deleteWorkingReturn still removes Ana's 2006 return from every table
// that remains and leaves Beto's untouched.
TEST_F(ContAbrir, ATableMissingFromAnOlderInstallationIsPassedOver) {
    db::dropTable(*session.connection.gdbBase, "FQZNDONAC");
    db::dropTable(*session.connection.gdbBase, "FMBWINVEXT");
    deleteWorkingReturn(*session.connection.gdbBase, {kRucAna, "2006", "0QZN"});
    QStringList remaining = finalReturnTables();
    remaining.removeAll("FQZNDONAC");
    remaining.removeAll("FMBWINVEXT");
    EXPECT_EQ(tablesHolding(remaining, 0, kRucAna, "2006"), remaining);
    EXPECT_EQ(tablesHolding(remaining, 1, kRucBeto, "2006"), remaining);
}

// 0, 1 and 9 each have their own picture, and any other value or a null gives text; the string "9"
// maps the same as the number 9.
TEST(ContAbrirEstado, PicturesByValue) {
    using P = FrmContAbrirModel::EstadoPicture;
    const std::vector<std::pair<QVariant, P>> cases{{0, P::CheckMark},     {1, P::Diskette},
                                                    {9, P::Cross},         {2, P::Text},
                                                    {QVariant(), P::Text}, {"9", P::Cross}};
    for (const auto& [value, picture] : cases) {
        EXPECT_EQ(FrmContAbrirModel::estadoPicture(value), picture) << value.toString();
    }
}

// The caption, prompt and action button follow iOpcion, and the grid and the model's list stay in
// step in both directions.
TEST_F(ContAbrir, TheDialogShowsTheModeAndMirrorsTheList) {
    test::qtApp();
    session.connection.gsUsuario = "jefe";
    struct Case {
        int iOpcion;
        const char* caption;
        const char* prompt;
        const char* action;
    };
    const std::vector<Case> cases{{1, "Modificar Declaraciones",
                                   "Seleccione la Declaración que desea modificar :", "&Modificar"},
                                  {3, "Eliminar Declaraciones",
                                   "Seleccione la Declaración que desea eliminar :", "&Eliminar"}};
    for (const Case& c : cases) {
        FrmContAbrir dialog(services, session, panels, c.iOpcion, nullptr);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(dialog.widgets().frame->title(), "Declaraciones Registradas");
        EXPECT_EQ(dialog.widgets().prompt->text(), c.prompt);
        EXPECT_EQ(dialog.widgets().accion->text(), c.action);
        EXPECT_EQ(dialog.widgets().salir->text(), "&Salir");
    }

    FrmContAbrir dialog(services, session, panels, 1, nullptr);
    QTableView* grid = dialog.widgets().grid;
    QAbstractItemModel* shown = grid->model();
    QStringList headers;
    for (int c = 0; c < shown->columnCount(); ++c) {
        headers << shown->headerData(c, Qt::Horizontal).toString();
    }
    // The fifth column, the status, has no header text.
    EXPECT_EQ(headers, QStringList({"RUC", "Razón Social", "Periodo", "Formulario", ""}));
    // Ana's return passed the check (0), Beto's has inconsistencies (9): pictures, no text.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(shown->index(r, 4).data().toString(), "");
        EXPECT_FALSE(shown->index(r, 4).data(Qt::DecorationRole).isNull());
    }
    // The grid shows the name with its trailing space, while the panel holds it trimmed.
    EXPECT_EQ(shown->index(1, 1).data().toString(), "BOREAL S.R.L. ");

    // Selecting a row in the grid moves the model's current row and updates the panels; setting
    // the model's row moves the grid's cursor.
    grid->selectRow(1);
    EXPECT_EQ(dialog.model().list().currentRow(), 1);
    EXPECT_EQ(panels.PanelRazon, "BOREAL S.R.L.");
    dialog.model().list().setCurrentRow(0);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // The close box leaves the status bar as the last row change set it.
    dialog.reject();
    EXPECT_EQ(panels.PanelRuc, kRucAna);
    dialog.widgets().salir->click();
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The tester aborts the test on the first inconsistency the grid model shows through each reload
// and removal.
TEST_F(ContAbrir, TheGridModelStaysConsistentThroughPicturesReloadsAndDeletes) {
    test::qtApp();
    session.connection.gsUsuario = "jefe";
    FrmContAbrir dialog(services, session, panels, 3, nullptr);
    QAbstractItemModel* shown = dialog.widgets().grid->model();
    const QAbstractItemModelTester tester(shown,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Icons are compared as 16-pixel images, since two QIcon objects cannot be compared directly.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    const auto standard = [&](QStyle::StandardPixmap p) {
        return image(dialog.style()->standardIcon(p));
    };
    // The three pictures tell apart.
    ASSERT_NE(standard(QStyle::SP_DialogApplyButton), standard(QStyle::SP_DialogSaveButton));
    ASSERT_NE(standard(QStyle::SP_DialogApplyButton), standard(QStyle::SP_DialogCancelButton));
    ASSERT_NE(standard(QStyle::SP_DialogSaveButton), standard(QStyle::SP_DialogCancelButton));

    // Ana's return, the first row, through every kind of status.
    struct Case {
        QVariant estado;
        QString text;
        std::optional<QStyle::StandardPixmap> picture;
    };
    const std::vector<Case> cases{{0, "", QStyle::SP_DialogApplyButton},
                                  {1, "", QStyle::SP_DialogSaveButton},
                                  {9, "", QStyle::SP_DialogCancelButton},
                                  {2, "2", std::nullopt},
                                  {QVariant(), "", std::nullopt}};
    for (const Case& c : cases) {
        // Ana's status is changed directly in CAB and the list is read again; status 2 shows its
        // text, and a null status shows neither text nor picture.
        session.connection.gdbBase->execute(
            "UPDATE CAB SET estado = ? WHERE DOC_ID_D = ? AND PERIODO = '2006'",
            {c.estado, kRucAna});
        dialog.model().pCargadatos();
        const QModelIndex cell = shown->index(0, 4);
        EXPECT_EQ(cell.data().toString(), c.text) << c.estado.toString();
        const QVariant decoration = cell.data(Qt::DecorationRole);
        if (c.picture) {
            EXPECT_EQ(image(qvariant_cast<QIcon>(decoration)), standard(*c.picture))
                << c.estado.toString();
        } else {
            EXPECT_FALSE(decoration.isValid()) << c.estado.toString();
        }
    }

    // Deleting the first row twice empties the list; the third time nothing is asked.
    messages.script({Answer::Yes, Answer::Yes});
    for (int rows : {1, 0, 0}) {
        dialog.accion();
        EXPECT_EQ(shown->rowCount(), rows);
    }
    EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_F(ContAbrir, TheListIsReadOnceWhenItOpensAndOnceAfterEachChange) {
    test::qtApp();
    session.connection.gsUsuario = "jefe";
    test::addRecordingForm(registry, log, "FrmQZN");
    test::StatementLog statements(*session.connection.gdbBase);
    // Counts the statements that read the list, found by its " CAB AS A" clause.
    const auto listReads = [&] { return statements.containing(" CAB AS A").size(); };

    FrmContAbrir modify(services, session, panels, 1, nullptr);
    // The constructor reads the list, and showing the dialog does not read it again.
    EXPECT_EQ(listReads(), 1);
    modify.show(); // the first showing finds the list read
    EXPECT_EQ(listReads(), 1);
    // The return form opens and closes, and the list is read once more when the chooser comes back
    // to it.
    modify.accion(); // the return form opens and closes
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(listReads(), 2);
    modify.widgets().salir->click();
    EXPECT_EQ(listReads(), 2);

    statements.clear();
    FrmContAbrir remove(services, session, panels, 3, nullptr);
    remove.show();
    EXPECT_EQ(listReads(), 1);
    messages.script({Answer::No, Answer::Yes});
    // The first accion is answered No, so nothing changes and the list is not read; the second is
    // answered Yes, deletes, and reads the list once.
    remove.accion(); // not confirmed: nothing changed, nothing read
    EXPECT_EQ(listReads(), 1);
    remove.accion();
    EXPECT_EQ(listReads(), 2);
    EXPECT_EQ(remove.model().list().rowCount(), 1);
}

// After the dialog is shown and laid out, every cell fits whole and the name column, index 1,
// takes the width left over.
TEST_F(ContAbrir, TheGridShowsEveryCellWholeAndTheNameTakesTheRoomLeft) {
    test::qtApp();
    session.connection.gsUsuario = "jefe";
    FrmContAbrir dialog(services, session, panels, 1, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    QTableView& grid = *dialog.widgets().grid;
    ASSERT_GT(grid.model()->rowCount(), 0);
    // RUC, name, period, form and status fill the grid.
    test::expectWholeWithTheNameTakingTheRoomLeft(grid, 1, "FrmContAbrir");
}

} // namespace
