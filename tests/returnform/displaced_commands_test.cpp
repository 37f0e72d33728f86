// The return form's commands that write, each run with the database file
// moved away or replaced while it writes and while its commit writes the
// file: none is told as done. Each tells 3024 with where the file went (and
// where its commit went), nothing of it is at the path, and the file the form
// opened holds it only when the commit went there. The save, the order
// number and Salir have tests of their own beside their other cases.
#include "displaced_database.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_nondomiciled_list.h"
#include "frm_qzn_rectification.h"
#include "opening_fixture.h"
#include "return_control_names.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kvr::test {
namespace {

// A command of the form: what is there before it, then what the user does.
struct FormCommand {
    // Shown through SCOPED_TRACE, so a failed expectation names the command it came from.
    const char* name;
    // Runs before the file is displaced: it installs the handlers, inserts the rows the command
    // will write over, and opens or loads the form as needed.
    std::function<void(ReturnWorld&)> prepare;
    // The user's act, run while the displacement is armed; it is the only part whose writes are
    // meant to meet the moved or replaced file.
    std::function<void(ReturnWorld&)> run;
};

// A stored return opened to be modified.
void openStoredReturn(ReturnWorld& world) {
    world.form.iAccion = 1;
    world.form.sRuc = kRuc;
    world.form.sRazon = QStringLiteral("EMPRESA UNO");
    // An ASSERT inside a void helper returns only from this helper, so the calling prepare lambda
    // goes on after a failed load while the test is already marked failed.
    ASSERT_TRUE(world.loader.load(QStringLiteral("0")));
}

// Built once on first use and shared by every parameter of the suite; the lambdas keep no state,
// so each test can run them again on its own fresh ReturnWorld.
const std::vector<FormCommand>& formCommands() {
    static const std::vector<FormCommand> commands{
        {"opening a stored return (its rows copied in)",
         [](ReturnWorld& world) {
             installFrmQZNHandlers(world.form);
             insertHeader(world.db(), kRuc, "123456");
             insertBox(world.db(), "100", "1000");
             insertFamilyRow(world.db(), "FMBWDETVAR", kRuc, 1, {{"casilla", "278"}});
         },
         [](ReturnWorld& world) { world.openStored(); }},
        {"a new return's taxpayer given up (what the assistants stored removed)",
         [](ReturnWorld& world) {
             installFrmQZNHandlers(world.form);
             // The new return is opened before any taxpayer is chosen; kOtherRuc is chosen first
             // and its assistant rows inserted after, so choosing kRuc in run gives kOtherRuc up
             // and removes those rows.
             ASSERT_TRUE(world.openNew());
             chooseTaxpayer(world.controls, kOtherRuc);
             insertAssistantRows(world.db(), kOtherRuc);
         },
         [](ReturnWorld& world) { chooseTaxpayer(world.controls, kRuc); }},
        {"ITAN answered No (its payments removed)",
         [](ReturnWorld& world) {
             // Only the rectification handlers are installed, since the ITAN option is all this
             // command touches.
             FrmQZNRectification::install(world.form);
             // One TMPACTA row for each of three tipo_asist values, all with per_pag 200604, so
             // answering No has rows to remove.
             for (const char* kind : {"4", "7", "9"}) {
                 insertRow(world.db(), "TMPACTA", {{"per_pag", "200604"}, {"tipo_asist", kind}});
             }
         },
         [](ReturnWorld& world) { world.controls.option(ctl::OptItan).select(0); }},
        {"reorganisation answered No (its working rows removed)",
         [](ReturnWorld& world) {
             installFrmQZNHandlers(world.form);
             insertBox(world.db(), "823", "1");
             insertBox(world.db(), "278", "12000");
             insertFamilyRow(world.db(), "FMBWDETVAR", kRuc, 1, {{"casilla", "278"}});
             // Opened after the inserts, so the opening reads box 823 and the FMBWDETVAR row that
             // answering No must then remove.
             ASSERT_TRUE(world.openStored());
         },
         [](ReturnWorld& world) { world.controls.option(ctl::OptReorganizacion).select(0); }},
        {"a hydrocarbons block deleted",
         [](ReturnWorld& world) {
             installFrmQZNHandlers(world.form);
             insertFamilyRow(world.db(), "FQZNHIDROCAR", kRuc, 1,
                             {{"nro_anexo", 1}, {"nro_lote", "L1"}});
             insertFamilyRow(world.db(), "FQZNADMINH", kRuc, 1,
                             {{"nro_anexo", 1}, {"num_conc_lote", "L1"}});
             openStoredReturn(world);
             world.controls.option(ctl::OptMineria).preset(1);
             world.controls.option(ctl::OptHidrocarburos).preset(1);
             // The Yes is scripted here because run only raises the click, which then asks to
             // confirm the delete.
             world.messages.script({Answer::Yes});
         },
         [](ReturnWorld& world) {
             world.controls.raise(ctl::cmdHidrocarburos[2], ControlEvent::Click);
         }},
        {"a non-domiciled beneficiary deleted",
         [](ReturnWorld& world) {
             installFrmQZNHandlers(world.form);
             insertBox(world.db(), "113", "0");
             insertFamilyRow(world.db(), "FMBWNODOMIC", kRuc, 1,
                             {{"tipo_doc", "1"},
                              {"nro_doc", "111"},
                              {"Beneficiario", "ALFA"},
                              {"cod_pais", "9589"},
                              {"direccion", "CALLE"},
                              {"No_retencion", "100"},
                              {"mto_retenido", "10"}});
             insertFamilyRow(world.db(), "FMBWGNDOMRRTA", kRuc, 1,
                             {{"tipo_doc", "1"}, {"nro_doc", "111"}, {"cod_denom", "01"}});
             openStoredReturn(world);
             // The tab is set before the list is loaded by hand, so the form shows the beneficiary
             // row that the delete button then acts on.
             world.controls.tabs(ctl::SSTab4).current = 3;
             FrmQZNNonDomiciledList(world.form).pCargaNoDomiciliados();
             world.messages.script({Answer::Yes});
         },
         [](ReturnWorld& world) { world.controls.raise(ctl::cmdNoDomic[2], ControlEvent::Click); }},
        {"a topic answered No (its list's rows removed)",
         [](ReturnWorld& world) {
             installFrmQZNHandlers(world.form);
             insertBox(world.db(), "874", "1");
             insertFamilyRow(world.db(), "FMBWMERMAS", kRuc, 1);
             ASSERT_TRUE(world.openStored());
             world.messages.script({Answer::Yes});
         },
         [](ReturnWorld& world) { world.controls.option(ctl::OptMermas).select(0); }},
        {"a row of a list deleted",
         [](ReturnWorld& world) {
             installFrmQZNHandlers(world.form);
             insertBox(world.db(), "874", "1");
             insertFamilyRow(world.db(), "FMBWMERMAS", kRuc, 1);
             openStoredReturn(world);
             // A current row is needed, or the delete button has no row to remove.
             world.form.list(ctl::grdMermas).setCurrentRow(0);
             world.messages.script({Answer::Yes});
         },
         [](ReturnWorld& world) { world.controls.raise(ctl::cmdMermas[2], ControlEvent::Click); }},
        {"the trial balance cleared",
         [](ReturnWorld& world) {
             installFrmQZNHandlers(world.form);
             insertFamilyRow(world.db(), "FMBWBALANCE", kRuc, 1,
                             {{"codigo", "101"}, {"cuenta_bal_a", "1000"}});
             openStoredReturn(world);
             world.messages.script({Answer::Yes});
         },
         [](ReturnWorld& world) { world.controls.raise(ctl::CmdEliminar, ControlEvent::Click); }},
    };
    return commands;
}

class FormCommandOnADisplacedDatabase : public testing::TestWithParam<DuringCommand> {};

TEST_P(FormCommandOnADisplacedDatabase, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    for (const FormCommand& command : formCommands()) {
        SCOPED_TRACE(command.name);
        // Each command gets a new world, so a file displaced by one command never reaches the
        // next.
        const auto world = std::make_unique<ReturnWorld>();
        command.prepare(*world);
        // Drops the boxes shown while preparing, so only boxes from run are examined below.
        world->messages.clear();
        const QString path = world->db().path();
        // Armed for the whole rest of the iteration; how and moment choose whether the file is
        // moved or replaced, and whether that happens before the command, while it writes or at
        // its commit.
        const DisplacedDuringCommand displaced(path, how, moment);

        command.run(*world);

        // No displacement means run never wrote, so the case is recorded as failed and the loop
        // moves on to the next command.
        if (!displaced.displaced()) {
            ADD_FAILURE() << "the command wrote nothing";
            continue;
        }
        // The command's own failure first; a command run after it in the
        // same act finds the file gone and writes nothing.
        QStringList failures;
        for (const MessageBox& box : world->messages.shown()) {
            // Only boxes carrying an error number count as failures; confirmations and other
            // notices are skipped.
            if (box.text.startsWith(QStringLiteral("Error Número"))) {
                failures << box.text;
            }
        }
        if (failures.isEmpty()) {
            ADD_FAILURE() << "told as done";
            continue;
        }
        // The first failure comes from the command itself and names where the file and its commit
        // went; each later failure comes from a command run after it in the same act, which finds
        // only the file gone.
        EXPECT_EQ(failures.front(), "Error Número : 3024\n" + toldText(path, how, moment));
        for (const QString& later : failures.mid(1)) {
            EXPECT_EQ(later, "Error Número : 3024\n" + displacedText(path, how));
        }
        // Checks that the path holds nothing written by the command, and that the opened file
        // holds it only when the commit went there.
        EXPECT_TRUE(displaced.filesAsExpected());
    }
}

// nameOfCase gives each displacement and moment pair a readable test name.
INSTANTIATE_TEST_SUITE_P(Displacements, FormCommandOnADisplacedDatabase, duringCommand(),
                         nameOfCase);

} // namespace
} // namespace kvr::test
