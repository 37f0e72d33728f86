/*
 * Drives entry and list dialogs through their real Qt windows with simulated keys and mouse
 * clicks. Each test checks three things: what the window shows, what the scripted message boxes
 * said, and what reached TMPFMBWDETVAR. The DetailWindow fixture makes a dialog through the
 * fixture's registry and starts it with showModal; the presenter does nothing because these tests
 * set no scripts. It then wraps the dialog in a DetailDialogWindow and waits until that window is
 * active, so key events land. Answers to questions are scripted before the action that asks.
 * takeMessages both reads and empties the recorder, so each check sees only the messages since the
 * previous one.
 */
#include "detail_dialog_window.h"
#include "details_fixture.h"
#include "entry_dialogs.h"
#include "entry_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace kvr::test {
namespace {

using details::DetailDialogWindow;
using details::EntryDialog;

// A company dialog of box 278 in its real window, shown and active.
class DetailWindow : public DetailsFixture {
protected:
    std::unique_ptr<EntryDialog> dialog;
    // The window is built on a reference to *dialog, so it has to be destroyed before dialog is
    // replaced or reset.
    std::unique_ptr<DetailDialogWindow> window;

    // Tests pass accion 1 with an empty RUC to enter a new row, and 2 with kCompany to modify a
    // stored one.
    void open(int accion, const QString& numRuc) {
        // It must come before the assignment below, which destroys the old dialog that the old
        // window still refers to.
        window.reset(); // a window never outlives its dialog
        dialog = make<EntryDialog>("frmDetEmpresasReorg", {{"sRuc", kDeclarant},
                                                           {"iAccion", accion},
                                                           {"bHistorico", false},
                                                           {"sCorrel", ""},
                                                           {"sNumRuc", numRuc}});
        showWindow();
    }

    // Starts the dialog (the scripted presenter shows nothing) and shows it in
    // its window, whose F1 opens `helpFile` through `openUrl`.
    void showWindow(const QString& helpFile = QString(), UrlOpener openUrl = {}) {
        dialog->showModal();
        window =
            std::make_unique<DetailDialogWindow>(*dialog, helpFile, nullptr, std::move(openUrl));
        window->show();
        window->activateWindow();
        // QTest key clicks reach the focused field only once the window is active, so every test
        // that types depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Looks the control up by object name and returns null when the window has none, which is why
    // some tests assert the pointer before use.
    QLineEdit* field(const char* name) { return window->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
};

// Typing '20a10004721899' loses the 'a' to the key filter, and the 11-character limit cuts the 13
// remaining digits to '20100047218', which is kCompany. Return moves focus to the name field, and
// lowercase input comes out upper-cased. In new mode, cmdAccion_0 writes the row, clears both
// fields, puts focus back on the RUC and keeps the window open.
TEST_F(DetailWindow, RealKeysTypeEnterMovesOnAndGrabarWritesAndClears) {
    open(1, "");
    QLineEdit* ruc = field("txtNumDoc");
    QLineEdit* name = field("TxtRazon");
    ASSERT_TRUE(ruc && name);
    EXPECT_EQ(window->windowTitle(), "Registro Empresa Reorganizada");
    ruc->setFocus();
    QTest::keyClicks(ruc, "20a10004721899"); // the letter is dropped, the length stops at 11
    EXPECT_EQ(ruc->text(), kCompany);
    QTest::keyClick(ruc, Qt::Key_Return);
    // Lets the events queued by Enter run before the focused widget is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(name, "acme s.a.");
    EXPECT_EQ(name->text(), "ACME S.A.");

    QTest::mouseClick(button("cmdAccion_0"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // An empty list means the save raised no message box at all.
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(db().scalar("SELECT des_razon FROM TMPFMBWDETVAR WHERE nro_ruc=?", {kCompany}),
              QVariant("ACME S.A."));
    EXPECT_EQ(ruc->text(), "");
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), ruc);
    EXPECT_TRUE(window->isVisible());
}

// Ctrl+A selects the whole name, as in any field, and what is typed next
// replaces it, through the field's key filter.
TEST_F(DetailWindow, CtrlASelectsTheFieldAndTypingReplacesIt) {
    open(1, "");
    QLineEdit* name = field("TxtRazon");
    name->setFocus();
    QTest::keyClicks(name, "acme");
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(name->selectedText(), "ACME");
    QTest::keyClicks(name, "beta");
    EXPECT_EQ(name->text(), "BETA");
    // The dialog's own field text follows the widget, so the replacement reached the dialog's
    // control state and not just the QLineEdit.
    EXPECT_EQ(dialog->fieldText("TxtRazon"), "BETA");
}

// F1 opens the help at the dialog's topic, from the field that holds the
// focus (the page's start for a dialog without one); without the page it says
// where the page was looked for.
TEST_F(DetailWindow, F1OpensTheHelpAtTheDialogsTopic) {
    QTemporaryDir folder;
    const QString page = folder.filePath("declaro.html");
    QStringList asked;
    // Records each URL the window asks to open instead of opening it, and reports success.
    const UrlOpener recorder = [&asked](const QUrl& url) {
        asked << url.toString();
        return true;
    };
    struct Case {
        const char* dialog;
        bool boxMember; // the dialog takes the box it serves
        const char* topic;
    };
    // The first dialog takes a box member and expects the page with anchor #1045; the second has
    // no box and expects the bare page.
    for (const Case& c :
         {Case{"frmDetInverAmazoniaIng", true, "#1045"}, Case{"frmDetEmpresasReorg", false, ""}}) {
        SCOPED_TRACE(c.dialog);
        // Each case starts with the page absent, so the first F1 must report it missing.
        QFile::remove(page);
        asked.clear();
        std::vector<std::pair<QString, QVariant>> members{{"sRuc", kDeclarant},
                                                          {"iAccion", 1},
                                                          {"bHistorico", false},
                                                          {"sCorrel", ""},
                                                          {"sNumRuc", ""}};
        if (c.boxMember) {
            members.push_back({"sCasilla", "150"});
        }
        window.reset(); // the window of the previous case goes before its dialog
        dialog = make<EntryDialog>(c.dialog, members);
        showWindow(page, recorder);
        QLineEdit* ruc = field("txtNumDoc");
        ruc->setFocus();
        QTest::keyClick(ruc, Qt::Key_F1);
        // The missing page is reported with its full path. No URL is recorded, since asked is
        // later compared against exactly one entry.
        EXPECT_EQ(takeMessages(), QStringList{"No se encuentra el archivo de ayuda: " + page});

        // An empty file is enough for the second F1 to find the page.
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        QTest::keyClick(ruc, Qt::Key_F1);
        EXPECT_EQ(asked, QStringList{"file://" + page + c.topic});
        EXPECT_EQ(takeMessages(), QStringList());
    }
}

// Both paste shortcuts, Shift+Insert and Ctrl+V, leave the RUC field and the dialog's copy of it
// empty, and the clipboard keeps its text.
TEST_F(DetailWindow, AGuardedFieldTakesNoPasteAndTheClipboardIsLeftAlone) {
    open(1, "");
    QApplication::clipboard()->setText("20100047218");
    QLineEdit* ruc = field("txtNumDoc");
    ruc->setFocus();
    QTest::keyClick(ruc, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(ruc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ruc->text(), "");
    EXPECT_EQ(dialog->fieldText("txtNumDoc"), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "20100047218");
}

// Modify mode (iAccion 2) loads the stored row and shows its RUC disabled. The X typed into the
// name lands after OLD, giving OLDX, and the save closes the window instead of clearing it as new
// mode does.
TEST_F(DetailWindow, ModifyShowsTheKeyLockedAndTheWindowClosesAfterTheSave) {
    // Seeds a box 278 row keyed by kCompany, the RUC the modify dialog is opened with.
    db().execute(
        "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
        "nro_ruc, des_razon, cnumero) VALUES (6, ?, '2006', '0QZN', '278', ?, 'OLD', '000000')",
        {kDeclarant, kCompany});
    open(2, kCompany);
    EXPECT_EQ(field("txtNumDoc")->text(), kCompany);
    EXPECT_FALSE(field("txtNumDoc")->isEnabled());
    QLineEdit* name = field("TxtRazon");
    name->setFocus();
    QTest::keyClicks(name, "X");
    QTest::mouseClick(button("cmdAccion_0"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(db().scalar("SELECT des_razon FROM TMPFMBWDETVAR WHERE nro_ruc=?", {kCompany}),
              QVariant("OLDX"));
}

// The close box and Escape take the path of Salir: nothing changed closes at
// once; a change asks the leave question, whose Cancelar keeps the window open,
// No closes it without writing and Si saves the row and closes it.
TEST_F(DetailWindow, TheCloseBoxAndEscapeLeaveAsSalirDoes) {
    const QString question = "¿El formulario ha sido modificado, desea guardar los cambios?";
    struct Case {
        const char* name;
        bool escape;
        const char* typed; // the company's name, after its RUC ("" types nothing)
        std::optional<Answer> answer;
        bool closed;
        const char* stored; // the row's name ("" none)
    };
    // Cancelar keeps the window open with nothing stored, No closes without writing, and only Si
    // stores ACME, the typed name upper-cased; Escape is checked with Cancelar and No only.
    const std::vector<Case> cases{
        {"the close box, nothing typed", false, "", std::nullopt, true, ""},
        {"the close box, Cancelar", false, "acme", Answer::Cancel, false, ""},
        {"the close box, No", false, "acme", Answer::No, true, ""},
        {"the close box, Si", false, "acme", Answer::Yes, true, "ACME"},
        {"Escape, Cancelar", true, "acme", Answer::Cancel, false, ""},
        {"Escape, No", true, "acme", Answer::No, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM TMPFMBWDETVAR");
        open(1, "");
        // An empty typed string is false here, so the first case leaves the dialog unchanged and
        // no question is expected.
        if (*c.typed) {
            field("txtNumDoc")->setFocus();
            QTest::keyClicks(field("txtNumDoc"), kCompany);
            QTest::keyClick(field("txtNumDoc"), Qt::Key_Return);
            QCoreApplication::processEvents();
            QTest::keyClicks(field("TxtRazon"), c.typed);
        }
        // The answer is scripted before the close so the leave question finds it; with no answer
        // scripted, no question may appear.
        if (c.answer) {
            app.messages.script({*c.answer});
        }
        if (c.escape) {
            // From a field as from any other control.
            field("TxtRazon")->setFocus();
            QTest::keyClick(field("TxtRazon"), Qt::Key_Escape);
        } else {
            window->close();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(takeMessages(), c.answer ? QStringList{question} : QStringList());
        EXPECT_EQ(window->isVisible(), !c.closed);
        // Besides the window being hidden, the dialog itself must report that closing was
        // requested.
        EXPECT_EQ(dialog->closeRequested(), c.closed);
        // With no rows, group_concat yields NULL, which reads as an empty string, so '' means
        // nothing was written.
        EXPECT_EQ(db().scalar("SELECT group_concat(des_razon) FROM TMPFMBWDETVAR").toString(),
                  c.stored);
        window.reset();
    }
}

TEST_F(DetailWindow, AnOptionPairBesideTheFieldsIsOneRowOfButtonsBoundToTheState) {
    // Built once by an immediately invoked lambda and kept static, so it outlives the dialog and
    // window made from it.
    static const details::EntryDecl decl = [] {
        details::EntryDecl d;
        d.dialog = "frmPrueba";
        d.fields = {{"txtNombre", "Nombre :", details::FieldKind::Name, 20}};
        ControlDef choice;
        choice.name = "OptTipo";
        choice.kind = ControlKind::OptionPair;
        choice.captions = {"Razón Social", "Apellidos y Nombres"};
        d.moreControls = {choice};
        return d;
    }();
    // Constructed directly rather than through the registry and never started with showModal; the
    // window only needs to lay out and click the buttons.
    EntryDialog plain(decl, {db(), app.messages, app.services.util, app.busy, app.services.forms});
    DetailDialogWindow shown(plain, QString());
    shown.show();
    // The pair becomes radio buttons named OptTipo_0 and OptTipo_1, carrying the captions in
    // declaration order.
    auto* names = shown.findChild<QRadioButton*>("OptTipo_1");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->text(), "Apellidos y Nombres");
    QTest::mouseClick(names, Qt::LeftButton);
    EXPECT_EQ(plain.controls().option("OptTipo").value(), 1);
    EXPECT_FALSE(shown.findChild<QRadioButton*>("OptTipo_0")->isChecked());
}

// Every Yes/No question of the entry dialogs shows "Si" to the left of "No", on
// one row, whatever its element numbers.
TEST_F(DetailWindow, SiStandsLeftOfNoInEveryQuestion) {
    // Counts the OptionPair controls with a Si caption across every declaration, so the final
    // check proves the loop found questions to test.
    int questions = 0;
    for (const details::EntryDecl* decl : details::entryDecls()) {
        for (const ControlDef& def : decl->moreControls) {
            if (def.kind != ControlKind::OptionPair || !def.captions.contains("Si")) {
                continue;
            }
            SCOPED_TRACE(def.name.toStdString());
            ++questions;
            EntryDialog plain(
                *decl, {db(), app.messages, app.services.util, app.busy, app.services.forms});
            DetailDialogWindow shown(plain, QString());
            shown.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
            // Maps an element number to that radio button's rectangle in window coordinates, or an
            // invalid QRect when no button has that name.
            const auto place = [&](int element) {
                const auto* option =
                    shown.findChild<QRadioButton*>(def.name + u'_' + QString::number(element));
                return option ? QRect(option->mapTo(&shown, QPoint(0, 0)), option->size())
                              : QRect();
            };
            // Element numbers come from caption order, so the right buttons are found whichever of
            // Si and No is declared first.
            const QRect si = place(static_cast<int>(def.captions.indexOf("Si")));
            const QRect no = place(static_cast<int>(def.captions.indexOf("No")));
            ASSERT_TRUE(si.isValid() && no.isValid());
            // Si's right edge must lie strictly left of No's left edge, and equal tops put both on
            // one row.
            EXPECT_LT(si.right(), no.left());
            EXPECT_EQ(si.top(), no.top());
        }
    }
    EXPECT_GE(questions, 2); // the plazo of a financial operation, the extraordinary losses
}

// Two box 150 rows add up to 1000 + 234 = 1234, which is shown as 1,234. Deleting the second row
// leaves only kCompany's and a total of 1,000. cmdAccion_3 then hides the window and leaves sTotal
// as (1,000).
TEST_F(DetailWindow, AListShowsItsRowsAndTotalAndDeletesTheRowTheUserPicks) {
    for (const auto& [ruc, monto] : {std::pair{kCompany, "1000"}, {"20131312955", "234"}}) {
        db().execute(
            "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
            "nro_ruc, des_razon, monto, cnumero) VALUES (6, ?, '2006', '0QZN', '150', ?, "
            "'EMPRESA', ?, '000000')",
            {kDeclarant, ruc, monto});
    }
    auto list = make<details::DetailDialog>(
        "frmListDetInverAmazonia",
        {{"sRuc", kDeclarant}, {"iAccion", 0}, {"bHistorico", false}, {"sCorrel", ""}});
    list->showModal();
    DetailDialogWindow shown(*list, QString());
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    auto* grid = shown.findChild<QTableView*>("grdDetalleCasilla");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_TRUE(grid->isColumnHidden(0)); // the key columns stay out of sight
    EXPECT_FALSE(grid->isColumnHidden(5));
    QLineEdit* total = shown.findChild<QLineEdit*>("TxtTotalEmpresas");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->text(), "1,234");
    EXPECT_TRUE(total->isReadOnly());

    const QRect second = grid->visualRect(grid->model()->index(1, 5));
    // Clicks in column 5 because column 0 is hidden and has no visible rectangle to click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    // Scripted before the delete button, which is the step that asks for confirmation.
    app.messages.script({Answer::Yes});
    QTest::mouseClick(shown.findChild<QPushButton*>("cmdAccion_2"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(takeMessages(), QStringList{"¿ Esta seguro de eliminar el registro ? "});
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(total->text(), "1,000");
    EXPECT_EQ(db().scalar("SELECT nro_ruc FROM TMPFMBWDETVAR"), QVariant(kCompany));

    QTest::mouseClick(shown.findChild<QPushButton*>("cmdAccion_3"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(list->member("sTotal"), QVariant("(1,000)"));
}

} // namespace
} // namespace kvr::test
