/*
 * Tests the return's two checks: the full check, ValidaDeclaracion, which writes the inconsistency
 * file Mens.txt into a given system folder, and the silent check, DeclaracionCompleta, which only
 * answers whether the return passes. Every fixture builds on ValidationWorld, a return form over a
 * database with its handlers installed and a temporary system folder of its own. A state is
 * applied first with applyFormState, then a fresh FrmQZNValidation is built over the form for each
 * run. The tests compare the written bytes with golden files, and they also check the message
 * boxes, the tab and focus moves and the flag giHayErrores. Further cases cover a disk that
 * refuses the file, the closing checks on boxes 208 and 226, and the silent check stopping at its
 * first failing rule.
 */
#include "cases_not_tried.h"
#include "cp1252.h"
#include "file_faults.h"
#include "form_state_script.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_validation.h"
#include "return_control_names.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvr::test {
namespace {

// The golden root folder comes from a build definition; under it, each case folder is named as in
// kGoldenCases.
const QString kMensGolden = QStringLiteral(KVR_MENS_GOLDEN_DIR);

// The golden cases: each folder holds the form state (state.txt) and the
// inconsistency file the full check must write for it (Mens.txt).
const std::vector<std::string> kGoldenCases{
    "agreement_open",
    "amazon_law_open",
    "amazon_registry",
    "amazon_ubigeo",
    "amazon_zone_open",
    "benefit_blank_item",
    "benefit_other",
    "benefits_unanswered",
    "box150_over_cap",
    "complete",
    "counterparty_below_three_uit",
    "debt_and_representative",
    "design_state",
    "donations_blank",
    "donations_over_fifty",
    "exoneration_blank",
    "hydrocarbons_boxes_empty",
    "hydrocarbons_count",
    "hydrocarbons_unanswered",
    "hydrocarbons_zero",
    "itan_annex",
    "itan_balance",
    "itan_covered",
    "itan_payments_unused",
    "itf_cash_above_total",
    "itf_rectification",
    "mining_box_empty",
    "mining_count",
    "mining_unanswered",
    "mining_zero",
    "partners_over_hundred",
    "partners_percentage",
    "questions_open",
    "rectification_concept",
    "reorganisation",
    "statements_disagree",
    "telephone_short_mobile",
    "topics_without_rows",
    "trial_balance_empty",
    "trial_balance_unbalanced",
    "vehicles_over_maximum",
    "vehicles_without_detail",
};

// Returns the marker "<missing>" when the file cannot be opened, so an absent file never compares
// equal to an expected empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Compares two files byte for byte; on a difference names the first line
// (CR LF ended) that differs.
void expectSameFile(const QByteArray& expected, const QByteArray& actual, const std::string& what) {
    if (expected == actual) {
        return;
    }
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    // The loop runs to the longer of the two lists; a line that only one side has shows as "<no
    // line>".
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray a = i < want.size() ? want.at(i) : QByteArray("<no line>");
        const QByteArray b = i < got.size() ? got.at(i) : QByteArray("<no line>");
        if (a != b) {
            // A line end shows as \r, so a missing CR is seen.
            const auto shown = [](const QByteArray& line) {
                // The bytes are Windows-1252, so they are decoded before printing and accented
                // letters show readably.
                return cp1252::decode(line).replace(u'\r', QStringLiteral("\\r")).toStdString();
            };
            ADD_FAILURE() << what << ": line " << i + 1 << " differs\n  expected: [" << shown(a)
                          << "]\n  actual:   [" << shown(b) << "]";
            // Only the first differing line is reported, which gives one failure for each file.
            return;
        }
    }
}

// A return form over a real database with its handlers, and a system folder
// of its own for the inconsistency file.
class ValidationWorld : public ReturnWorld {
public:
    // The handlers are installed before any state is applied, so each test's form already reacts
    // when its controls are set.
    ValidationWorld() { installFrmQZNHandlers(form); }
    // Each fixture gets its own folder, which is removed with the fixture, so no run sees a file
    // left by another run.
    QTemporaryDir system;
    // Ends in a slash because the check appends "Mens.txt" straight onto the folder it is given.
    QString sysPath() const { return system.path() + u'/'; }
    QString mensPath() const { return sysPath() + QStringLiteral("Mens.txt"); }
    // Reads whatever file the last run left; this gives "<missing>" if no file was written.
    QByteArray mens() const { return fileBytes(mensPath()); }
    void state(const char* caseName) {
        applyFormState(*this, kMensGolden, QString::fromLatin1(caseName));
    }
};

class GoldenMens : public testing::TestWithParam<std::string>, public ValidationWorld {};

// In every golden case the full check returns true, even with inconsistencies; only the file and
// giHayErrores tell them apart.
TEST_P(GoldenMens, FullCheckWritesTheExpectedFileAndTheSilentCheckAgrees) {
    const QString name = QString::fromStdString(GetParam());
    applyFormState(*this, kMensGolden, name);
    FrmQZNValidation validation(form);
    EXPECT_TRUE(validation.ValidaDeclaracion(sysPath()));
    // The expected file sits beside the case's state.txt in its golden folder.
    const QByteArray expected = fileBytes(kMensGolden + u'/' + name + QStringLiteral("/Mens.txt"));
    expectSameFile(expected, mens(), GetParam());
    // giHayErrores is a flag of 0 or 1 and not a count: it is 1 for any non-empty expected file.
    EXPECT_EQ(validation.giHayErrores, expected.isEmpty() ? 0 : 1);
    // The silent check makes the same rules: it passes exactly when no line was written.
    EXPECT_EQ(FrmQZNValidation(form).DeclaracionCompleta(), expected.isEmpty());
    // None of the golden states shows a message box, so any message here means a check stopped the
    // run early.
    EXPECT_TRUE(messages.shown().empty());
}

// Each instance is named after its case folder; these names use only letters and underscores,
// which test names need.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenMens, testing::ValuesIn(kGoldenCases),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// Guards against a golden folder that was added but never run. Both lists are sorted, so only the
// set of names is compared.
TEST(GoldenMensFolders, EveryCaseFolderIsListed) {
    QStringList folders =
        QDir(kMensGolden).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList listed;
    for (const std::string& name : kGoldenCases) {
        listed << QString::fromStdString(name);
    }
    listed.sort();
    EXPECT_EQ(folders, listed);
}

class ValidationFrame : public testing::Test, public ValidationWorld {};

// A new return (iAccion 0) with no taxpayer chosen: the check fails before any rule and empties
// any earlier file. It also shows one critical message, moves to the first tab, focuses the RUC
// combo, clears the busy pointer and records the file's path in exchange.gsArchivo.
TEST_F(ValidationFrame, NewReturnWithoutTaxpayerLeavesAnEmptyFile) {
    // An earlier file with content shows that the run leaves an empty file, not the old one.
    QFile old(mensPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier run\r\n");
    old.close();
    state("design_state");
    form.iAccion = 0;
    // The tab and the busy pointer are set away from the values the check leaves, so the resets
    // can be seen.
    controls.tabs(ctl::SSTab1).current = 3;
    form.busyPointer = true;

    FrmQZNValidation validation(form);
    EXPECT_FALSE(validation.ValidaDeclaracion(sysPath()));
    EXPECT_EQ(mens(), QByteArray());
    EXPECT_EQ(validation.giHayErrores, 0);
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0], (MessageBox{QStringLiteral("Debe seleccionar un Contribuyente."),
                                               form.caption, Buttons::Ok, Icon::Critical, 0}));
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 0);
    EXPECT_EQ(controls.takeFocusRequest(), ctl::CmbRuc);
    EXPECT_FALSE(form.busyPointer);
    EXPECT_EQ(exchange.gsArchivo, mensPath());
}

// For a new return the taxpayer is taken from the selected combo item, which is the RUC, two
// spaces and the name.
TEST_F(ValidationFrame, NewReturnReadsItsTaxpayerFromTheCombo) {
    state("complete");
    form.iAccion = 0;
    ComboState& ruc = controls.combo(ctl::CmbRuc);
    // Without a click handler, selecting the item changes no other control.
    ruc.onClick = nullptr;
    ruc.addItem(kRuc + QStringLiteral("  EMPRESA UNO"));
    ruc.setListIndex(ruc.count() - 1);
    EXPECT_TRUE(FrmQZNValidation(form).ValidaDeclaracion(sysPath()));
    EXPECT_TRUE(messages.shown().empty());
}

// The complete state opens as a stored return (iAccion 1), so an empty RUC combo is never
// consulted.
TEST_F(ValidationFrame, StoredReturnIsNeverAskedForItsTaxpayer) {
    state("complete");
    ASSERT_EQ(form.iAccion, 1);
    ASSERT_TRUE(controls.combo(ctl::CmbRuc).text().isEmpty());
    FrmQZNValidation validation(form);
    EXPECT_TRUE(validation.ValidaDeclaracion(sysPath()));
    // A passing return still leaves a file, an empty one, in the system folder.
    EXPECT_TRUE(QFile::exists(mensPath()));
    EXPECT_EQ(mens(), QByteArray());
    EXPECT_EQ(validation.giHayErrores, 0);
    EXPECT_TRUE(validation.gsMensaje.isEmpty());
    EXPECT_TRUE(FrmQZNValidation(form).DeclaracionCompleta());
}

// The message holds the last line written, without its CR LF; a second run with a valid telephone
// replaces the file with an empty one instead of appending to it.
TEST_F(ValidationFrame, LinesFollowTheEvaluationOrderAndASecondRunReplacesTheFile) {
    state("telephone_short_mobile");
    FrmQZNValidation validation(form);
    EXPECT_TRUE(validation.ValidaDeclaracion(sysPath()));
    EXPECT_EQ(validation.giHayErrores, 1);
    EXPECT_EQ(
        validation.gsMensaje,
        QStringLiteral("Identificación-Datos Generales : El celular debe ser de 8 ó 7 dígitos"));
    // The file is written in Windows-1252, so the accented letter is a single byte before the CR
    // LF.
    EXPECT_TRUE(mens().endsWith("d\xEDgitos\r\n"));

    // Eight digits, one of the two accepted lengths.
    controls.field(ctl::TxtTelefono).text = QStringLiteral("98765432");
    FrmQZNValidation again(form);
    EXPECT_TRUE(again.ValidaDeclaracion(sysPath()));
    EXPECT_EQ(mens(), QByteArray());
    EXPECT_EQ(again.giHayErrores, 0);
}

// Writing into a folder that does not exist fails: the check returns false and writes no file. The
// single message carries error number 76 and names the folder without its trailing slash.
TEST_F(ValidationFrame, FileThatCannotBeWrittenIsReportedAndTheRunEndsFalse) {
    state("telephone_short_mobile");
    // The trailing slash is kept, so the file's path is this folder plus "Mens.txt".
    const QString missing = sysPath() + QStringLiteral("no-such-folder/");
    FrmQZNValidation validation(form);
    EXPECT_FALSE(validation.ValidaDeclaracion(missing));
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral("Mens.txt")));
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0].text,
              "No se puede grabar el archivo de inconsistencias " + missing +
                  "Mens.txt.\nError Número : 76\nNo se encontró la carpeta " + sysPath() +
                  "no-such-folder.");
    EXPECT_EQ(messages.shown()[0].title, form.caption);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Critical);
}

// The inconsistency file meets a disk that refuses it where an earlier file
// of its name stands (the system folder closed to this user, another user's
// file, a full disk): a return with inconsistencies is told the file's cause
// and its check ends false, since the list could not show them; a return
// without any goes on, told nothing, since its empty file shows nothing.
// Either way the earlier file stays as it was unless the run's whole file
// took its place.
class RefusedInconsistencyFile : public ValidationFrame {
protected:
    // Kinds of fault that could not be made are noted during the test and turned into a skip here,
    // after every kind that could be made has been checked.
    void TearDown() override {
        notTried.skipIfAny();
        ValidationFrame::TearDown();
    }

    // Runs the check once for each kind of file fault, each time with cleared messages and a fault
    // made at the file's path; lines tells whether the applied state has inconsistencies.
    void expectEveryKind(bool lines) {
        for (const FileFault::Kind kind : FileFault::kinds()) {
            SCOPED_TRACE(FileFault::name(kind));
            messages.clear();
            const FileFault fault(kind, mensPath());
            // A kind that cannot be set up on this machine is noted and passed over instead of
            // failing.
            if (!fault.made()) {
                notTried.note(kvr::test::FileFault::name(kind),
                              "this user may not mount a file system");
                continue;
            }
            FrmQZNValidation validation(form);
            // Expects false when there are inconsistencies to write and true when there are none.
            EXPECT_EQ(validation.ValidaDeclaracion(sysPath()), !lines);
            std::vector<MessageBox> told;
            if (lines) {
                // The expected message joins the file's path, the fault's error number and the
                // fault's own text; a run without inconsistencies expects no message at all.
                told.push_back(MessageBox{"No se puede grabar el archivo de inconsistencias " +
                                              mensPath() + ".\nError Número : " +
                                              QString::number(fault.number()) + "\n" + fault.text(),
                                          form.caption, Buttons::Ok, Icon::Critical, 0});
            }
            EXPECT_EQ(messages.shown(), told);
            // The earlier file as it was, or (a disk with no room for lines
            // takes an empty file) this run's empty one: never cut.
            EXPECT_TRUE(fault.intact() || (!lines && mens().isEmpty()))
                << fault.entries().join(", ").toStdString();
        }
    }

    // Collects the fault kinds that were not tried, for TearDown.
    CasesNotTried notTried;
};

// The telephone state has an inconsistency, so each refused file must be reported.
TEST_F(RefusedInconsistencyFile, WithInconsistenciesTheCauseIsToldAndTheCheckEndsFalse) {
    state("telephone_short_mobile");
    expectEveryKind(true);
}

// The complete state has no inconsistencies, so no refused file may stop the run.
TEST_F(RefusedInconsistencyFile, WithoutInconsistenciesTheCheckGoesOn) {
    state("complete");
    expectEveryKind(false);
}

// --- Closing checks ----------------------------------------------------------------------------

const QString kBadRuc = QStringLiteral("20100070971");

// One closing-check case: the setup, then the expected result, message, focused control and file
// contents.
struct ClosingCase {
    const char* name;
    // When set, the return is made a rectification with the ITF checked, so it does not cover the
    // income tax.
    bool rectificationWithoutIncomeTax;
    // The accountant's RUC box.
    QString box208;
    QString documentType; // the text of cboTipDocRepLegal
    QString box226;
    bool box226Enabled;
    // What ValidaDeclaracion must return.
    bool result;
    QString message; // "" none
    // The name of the control that must get focus; empty when no focus request is expected.
    QString focus;
    // The inconsistency file: empty, or the legal representative's line when
    // box 226 is blank on a return that covers the income tax.
    QByteArray file = {};
};

// "Información Complementaria : Ingrese los datos del Representante Legal" in Windows-1252.
const QByteArray kRepresentativeLine(
    "Informaci\xF3n Complementaria : Ingrese los datos del Representante Legal\r\n");

// Combines the case parameter with a validation world, so each case runs on its own form and
// folder.
class ClosingChecks : public testing::TestWithParam<ClosingCase>, public ValidationWorld {};

TEST_P(ClosingChecks, FirstFailingCheckShowsItsMessageOnTheGeneralInformationPage) {
    const ClosingCase& c = GetParam();
    // Makes sure kRuc passes the RUC check, so the cases that use it as the valid number mean what
    // they claim.
    ASSERT_TRUE(util.ValidaRuc(kRuc));
    state("complete");
    if (c.rectificationWithoutIncomeTax) {
        controls.option(ctl::OptRectifica).preset(1);
        controls.check(ctl::ChkITF).preset(1);
    }
    boxes.setText(208, c.box208);
    ComboState& type = controls.combo(ctl::cboTipDocRepLegal);
    // The combo's click handler is removed first, so selecting the document type changes no other
    // control.
    type.onClick = nullptr;
    type.addItem(c.documentType);
    type.setListIndex(type.count() - 1);
    boxes.setText(226, c.box226);
    // An enabled box 226 is focused on failure; a closed one is not (see
    // DniClosedBoxTakesNoFocus).
    boxes.box(226).enabled = c.box226Enabled;
    // Discards focus requests made during setup, so only the check's own request is compared.
    controls.takeFocusRequest();

    FrmQZNValidation validation(form);
    EXPECT_EQ(validation.ValidaDeclaracion(sysPath()), c.result);
    // A closing check cannot cut the file short: the file already holds every line of the rules.
    EXPECT_EQ(mens(), c.file); // the file is complete whatever the checks find
    if (c.message.isEmpty()) {
        EXPECT_TRUE(messages.shown().empty());
        return;
    }
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{c.message, form.caption, Buttons::Ok, Icon::Critical, 0}));
    // A failing closing check moves to page 5 of the main tabs and page 0 of the inner tabs.
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 5);
    EXPECT_EQ(controls.tabs(ctl::SSTab4).current, 0);
    EXPECT_EQ(controls.takeFocusRequest(), c.focus);
}

// The combo texts for the two document types that the cases use.
const QString kTypeRuc = QStringLiteral("06  -  RUC");
const QString kTypeDni = QStringLiteral("01  -  DNI/LE");

// Box 208 is checked before box 226, so when both are wrong only the accountant is reported. A
// blank box 226 with the RUC type passes but writes the representative's line, while with the DNI
// type it also fails. Seven digits fail with no line, since the box is not blank. A rectification
// without income tax skips the whole closing check.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingChecks,
    testing::Values(
        ClosingCase{"BothWrongOnlyAccountantReported", false, kBadRuc, kTypeRuc, kBadRuc, true,
                    false, QStringLiteral("El RUC del Contador no es Válido."),
                    QStringLiteral("TxtValor_208")},
        ClosingCase{"RepresentativeRucWrong", false, kRuc, kTypeRuc, kBadRuc, true, false,
                    QStringLiteral("El RUC no es Válido."), QStringLiteral("TxtValor_226")},
        ClosingCase{"RepresentativeRucShort", false, QString(), kTypeRuc, QStringLiteral("2010007"),
                    true, false, QStringLiteral("El RUC no es Válido."),
                    QStringLiteral("TxtValor_226")},
        ClosingCase{"BothRight", false, kRuc, kTypeRuc, kRuc, true, true, QString(), QString()},
        ClosingCase{"EmptyBoxesPass", false, QString(), kTypeRuc, QStringLiteral("  "), true, true,
                    QString(), QString(), kRepresentativeLine},
        ClosingCase{"DniEmpty", false, QString(), kTypeDni, QString(), true, false,
                    QStringLiteral("El DNI o LE debe ser de 8 dígitos."),
                    QStringLiteral("TxtValor_226"), kRepresentativeLine},
        ClosingCase{"DniSevenDigits", false, QString(), kTypeDni, QStringLiteral("1234567"), true,
                    false, QStringLiteral("El DNI o LE debe ser de 8 dígitos."),
                    QStringLiteral("TxtValor_226")},
        ClosingCase{"DniClosedBoxTakesNoFocus", false, QString(), kTypeDni, QString(), false, false,
                    QStringLiteral("El DNI o LE debe ser de 8 dígitos."), QString(),
                    kRepresentativeLine},
        ClosingCase{"DniEightDigits", false, QString(), kTypeDni, QStringLiteral("12345678"), true,
                    true, QString(), QString()},
        ClosingCase{"RectificationWithoutIncomeTaxSkipsThem", true, kBadRuc, kTypeDni, QString(),
                    true, true, QString(), QString()}),
    [](const testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

// A closing-check failure makes the full check return false after the whole file has been written.
// The silent check does not make the closing check, so once the telephone is valid it passes
// despite the wrong RUC in box 208.
TEST_F(ValidationFrame, ClosingCheckFailsAfterTheFileIsComplete) {
    state("telephone_short_mobile");
    boxes.setText(208, kBadRuc);
    FrmQZNValidation validation(form);
    EXPECT_FALSE(validation.ValidaDeclaracion(sysPath()));
    EXPECT_EQ(mens(), fileBytes(kMensGolden + QStringLiteral("/telephone_short_mobile/Mens.txt")));
    EXPECT_EQ(validation.giHayErrores, 1);
    ASSERT_EQ(messages.shown().size(), 1U);
    // The silent check makes no closing check.
    messages.clear();
    EXPECT_FALSE(FrmQZNValidation(form).DeclaracionCompleta());
    // The complete return's telephone (its other rows are already in place).
    controls.field(ctl::TxtTelefono).text = QStringLiteral("4711234");
    EXPECT_TRUE(FrmQZNValidation(form).DeclaracionCompleta());
    EXPECT_TRUE(messages.shown().empty());
}

// --- The silent check ---------------------------------------------------------------------------

TEST_F(ValidationFrame, ChequeWithoutBankOrNumberFailsOnlyTheSilentCheck) {
    // The full check writes no line for the cheque's data: the command that
    // validates the return asks for them itself.
    struct Cheque {
        // An empty string stands for a bank or number that was never entered.
        const char* bank;
        const char* number;
        bool complete;
    };
    // Each iteration overwrites the same payment, so only the cheque currently set counts.
    state("complete");
    // Bank "XX", a missing bank, number "0" and a missing number each make the silent check fail;
    // only bank "02" with number "123456" completes.
    for (const Cheque& cheque :
         {Cheque{"XX", "123456", false}, Cheque{"", "123456", false}, Cheque{"02", "0", false},
          Cheque{"02", "", false}, Cheque{"02", "123456", true}}) {
        PaymentState& payment = form.payment();
        payment.TipoPago = QStringLiteral("C");
        payment.CodBanco = QString::fromLatin1(cheque.bank);
        payment.NumCheque = QString::fromLatin1(cheque.number);
        FrmQZNValidation validation(form);
        // The full check still passes and writes nothing for any of these cheques.
        EXPECT_TRUE(validation.ValidaDeclaracion(sysPath()));
        EXPECT_EQ(mens(), QByteArray());
        EXPECT_EQ(FrmQZNValidation(form).DeclaracionCompleta(), cheque.complete)
            << cheque.bank << "/" << cheque.number;
    }
    EXPECT_TRUE(messages.shown().empty());
}

// Dropping the donations working table makes the donations rule throw. With a three-digit
// telephone the silent check fails earlier and never reaches that rule. With a valid telephone it
// reaches the rule and throws, and the full check throws too because it evaluates every rule.
TEST_F(ValidationFrame, SilentCheckStopsAtTheFirstFailingRule) {
    // The donations count would read a table that is gone: the silent check
    // never reaches it once the telephone has failed, the full check does.
    state("complete");
    // Answering yes to donations with an amount in box 227 makes the donations rule read its
    // table.
    controls.option(ctl::OptDonaciones).preset(1);
    boxes.setText(227, QStringLiteral("5,000"));
    boxes.box(227).enabled = true;
    db().execute(QStringLiteral("DROP TABLE TMPFQZNDONAC"));

    controls.field(ctl::TxtTelefono).text = QStringLiteral("123");
    EXPECT_FALSE(FrmQZNValidation(form).DeclaracionCompleta());

    controls.field(ctl::TxtTelefono).text = QStringLiteral("4711234");
    EXPECT_ANY_THROW(FrmQZNValidation(form).DeclaracionCompleta());
    EXPECT_ANY_THROW(FrmQZNValidation(form).ValidaDeclaracion(sysPath()));
}

// Even a return that would ask for a taxpayer is failed silently: no file, no message, no recorded
// file path and no focus request.
TEST_F(ValidationFrame, SilentCheckNeitherWritesNorShows) {
    state("design_state");
    form.iAccion = 0; // no taxpayer chosen: the silent check does not ask
    EXPECT_FALSE(FrmQZNValidation(form).DeclaracionCompleta());
    EXPECT_FALSE(QFile::exists(mensPath()));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(exchange.gsArchivo.isEmpty());
    EXPECT_TRUE(controls.takeFocusRequest().isEmpty());
}

} // namespace
} // namespace kvr::test
