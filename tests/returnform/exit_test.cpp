// The exit command: the offer to save, the stored header left as stored, the
// removal of what the assistants and lists stored for a new return never
// saved, and when the form closes.
#include "displaced_database.h"
#include "frm_qzn_exit.h"
#include "frm_qzn_handlers.h"
#include "opening_fixture.h"
#include "return_control_names.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

using namespace kvr;
using kvr::test::chooseTaxpayer;
using kvr::test::insertAssistantRows;
using kvr::test::insertBox;
using kvr::test::insertFamilyRow;
using kvr::test::insertHeader;
using kvr::test::insertRow;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

const QString kSaveChanges =
    QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?");

const char* const kAssistantTables[] = {"CAB", "DET", "ACTA", "FMBWMOV_IME", "FMBWMOVDA_IME"};

class Exit : public test::OpeningFixture {
protected:
    void SetUp() override {
        installFrmQZNHandlers(form);
        exchange.gsUbigeo = QStringLiteral("150101");
    }

    int rowsOf(const char* table, const QString& ruc) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DOC_ID_D = ?")
                        .arg(QString::fromLatin1(table)),
                    {ruc})
            .toInt();
    }

    QString header(const QString& ruc) {
        const QStringList found = rows("SELECT estado, cNumero FROM CAB WHERE DOC_ID_D = ?", {ruc});
        return found.isEmpty() ? QString() : found.front();
    }

    void exitNow() { controls.raise(ctl::CmdCancelar, ControlEvent::Click); }

    bool questionAsked() const {
        for (const MessageBox& box : messages.shown()) {
            if (box.text == kSaveChanges) {
                EXPECT_EQ(box, (MessageBox{kSaveChanges, form.caption, Buttons::YesNo,
                                           Icon::Question, 0}));
                return true;
            }
        }
        return false;
    }
};

// --- The placeholder of a new return ----------------------------------------

struct PlaceholderCase {
    const char* name;
    bool changed;
    Answer answer;
};

class ExitPlaceholder : public Exit, public testing::WithParamInterface<PlaceholderCase> {};

TEST_P(ExitPlaceholder, RemovesWhatTheAssistantsStoredForTheTaxpayer) {
    insertAssistantRows(db(), kOtherRuc);
    ASSERT_TRUE(openNew());
    chooseTaxpayer(controls, kRuc);
    // The assistants store under the taxpayer once it is chosen.
    insertAssistantRows(db(), kRuc);
    exchange.gsUbigeo = QStringLiteral("150101");
    // What the form shows now stands for what was stored: only the flag says
    // whether the return changed.
    form.takeEntriesAsStored();
    form.AlgunCambio = GetParam().changed;
    messages.clear();
    messages.script({GetParam().answer});

    exitNow();

    EXPECT_EQ(questionAsked(), GetParam().changed);
    for (const char* table : kAssistantTables) {
        EXPECT_EQ(rowsOf(table, kRuc), 0) << table;
        EXPECT_EQ(rowsOf(table, kOtherRuc), 1) << table;
    }
    EXPECT_TRUE(form.closeRequested);
    EXPECT_EQ(form.giEstadoDecl, 3);
    EXPECT_EQ(exchange.gsUbigeo, "");
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_EQ(panels.PanelRazon, "");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
    EXPECT_EQ(panels.PanelFormulario, "0QZN");
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitPlaceholder,
                         testing::Values(PlaceholderCase{"Unchanged", false, Answer::No},
                                         PlaceholderCase{"AnsweredNo", true, Answer::No}),
                         [](const auto& info) { return std::string(info.param.name); });

// The non-domiciled beneficiaries and their expenses, which the list writes
// in place: a new return never saved leaves none of them under the taxpayer
// it adopted, with or without an assistants' placeholder header; another
// taxpayer's stay.
TEST_F(Exit, ANewReturnLeavesNoListRowWrittenInPlace) {
    for (const bool placeholder : {false, true}) {
        SCOPED_TRACE(placeholder ? "with a placeholder header" : "without a header");
        for (const char* table : {"FMBWNODOMIC", "FMBWGNDOMRRTA"}) {
            db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
            insertFamilyRow(db(), table, kOtherRuc, 1);
        }
        db().execute("DELETE FROM CAB");
        ASSERT_TRUE(openNew());
        chooseTaxpayer(controls, kRuc);
        if (placeholder) {
            insertHeader(db(), kRuc, "0");
        }
        for (const char* table : {"FMBWNODOMIC", "FMBWGNDOMRRTA"}) {
            insertFamilyRow(db(), table, kRuc, 1);
        }
        messages.clear();
        messages.script({Answer::No});

        exitNow();

        EXPECT_TRUE(questionAsked());
        for (const char* table : {"FMBWNODOMIC", "FMBWGNDOMRRTA"}) {
            EXPECT_EQ(rowsOf(table, kRuc), 0) << table;
            EXPECT_EQ(rowsOf(table, kOtherRuc), 1) << table;
        }
        EXPECT_EQ(rowsOf("CAB", kRuc), 0);
        EXPECT_TRUE(form.closeRequested);
    }
}

TEST_F(Exit, AStoredHeaderIsNeverRemovedWhateverTheListShows) {
    insertHeader(db(), kRuc, "123456");
    insertBox(db(), "520", "1500", kRuc);
    insertFamilyRow(db(), "FMBWNODOMIC", kRuc, 1);
    ASSERT_TRUE(openNew());
    chooseTaxpayer(controls, kRuc); // told that the return already exists
    form.takeEntriesAsStored();
    form.AlgunCambio = false;

    exitNow();

    EXPECT_EQ(header(kRuc), "0|123456");
    EXPECT_EQ(rowsOf("DET", kRuc), 1);
    EXPECT_EQ(rowsOf("FMBWNODOMIC", kRuc), 1);
    EXPECT_TRUE(form.closeRequested);
}

// --- The offer to save ---------------------------------------------------------

TEST_F(Exit, ARefusedSaveKeepsTheFormOpenWithItsChanges) {
    insertAssistantRows(db(), kOtherRuc);
    ASSERT_TRUE(openNew()); // no taxpayer chosen: the save refuses
    exchange.gsUbigeo = QStringLiteral("150101");
    form.AlgunCambio = true;
    messages.clear();
    messages.script({Answer::Yes});

    exitNow();

    EXPECT_TRUE(questionAsked());
    ASSERT_EQ(messages.shown().size(), 2U);
    EXPECT_EQ(messages.shown()[1].text, "Debe seleccionar un Contribuyente.");
    EXPECT_FALSE(form.closeRequested);
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_EQ(exchange.gsUbigeo, "150101");
    for (const char* table : kAssistantTables) {
        EXPECT_EQ(rowsOf(table, kOtherRuc), 1) << table;
    }
}

TEST_F(Exit, AnsweringYesLeavesTheClosingToTheSave) {
    insertHeader(db(), kRuc, "123456");
    ASSERT_TRUE(openStored());
    form.AlgunCambio = true;
    messages.clear();
    messages.script({Answer::Yes});

    exitNow();

    EXPECT_TRUE(questionAsked());
    // The form closes exactly when the save did not refuse.
    bool refused = false;
    for (const MessageBox& box : messages.shown()) {
        refused = refused || box.icon == Icon::Critical;
    }
    EXPECT_EQ(form.closeRequested, !refused);
    EXPECT_EQ(rowsOf("CAB", kRuc), 1);
}

TEST_F(Exit, AnsweringNoClosesWithoutSaving) {
    insertHeader(db(), kRuc, "123456");
    insertBox(db(), "100", "1000", kRuc);
    ASSERT_TRUE(openStored());
    const QStringList before = rows("SELECT * FROM DET ORDER BY rowid");
    form.AlgunCambio = true;
    messages.clear();
    messages.script({Answer::No});

    exitNow();

    EXPECT_TRUE(questionAsked());
    EXPECT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(rows("SELECT * FROM DET ORDER BY rowid"), before);
    EXPECT_EQ(header(kRuc), "0|123456");
    EXPECT_TRUE(form.closeRequested);
}

// A stored return whose tax the opening recalculates to another value than
// the one stored (here none was stored) is offered for saving; one storing
// the tax its income gives leaves without a question. Either way "No" keeps
// the stored rows.
TEST(ExitAfterOpening, OffersToSaveATaxTheOpeningRecalculated) {
    for (const auto& [stored113, asked] : {std::pair<const char*, bool>{nullptr, true},
                                           std::pair<const char*, bool>{"300", false}}) {
        SCOPED_TRACE(stored113 ? stored113 : "no tax stored");
        test::ReturnWorld world;
        installFrmQZNHandlers(world.form);
        world.exchange.gsUbigeo = QStringLiteral("150101");
        insertHeader(world.db(), kRuc, "123456");
        insertBox(world.db(), "100", "1000", kRuc);
        insertBox(world.db(), "807", "1", kRuc);
        if (stored113) {
            insertBox(world.db(), "113", stored113, kRuc);
        }
        ASSERT_TRUE(world.openStored());
        EXPECT_EQ(world.boxes.text(113), "300");
        const QStringList before = world.rows("SELECT * FROM DET ORDER BY rowid");
        world.messages.clear();
        world.messages.script({Answer::No});

        world.controls.raise(ctl::CmdCancelar, ControlEvent::Click);

        const std::vector<MessageBox>& shown = world.messages.shown();
        EXPECT_EQ(shown.size(), asked ? 1U : 0U);
        if (asked && !shown.empty()) {
            EXPECT_EQ(shown.front(), (MessageBox{kSaveChanges, world.form.caption, Buttons::YesNo,
                                                 Icon::Question, 0}));
        }
        EXPECT_EQ(world.rows("SELECT * FROM DET ORDER BY rowid"), before);
        EXPECT_TRUE(world.form.closeRequested);
    }
}

// --- A database moved or replaced while the form is open ----------------------

// What the exit writes cannot land in a database file taken from under the
// form, before the exit or while its write runs: the write tells where the
// file went, and where its commit went when it had written the file. Nothing
// is written into the file now at its path. A file moved away keeps the form
// open with what was typed: once the file is back, Salir again writes and
// closes. A file replaced by another closes the form, told once, rather than
// meet the same refusal at every press of Salir.
// How the file is taken, when, and whether the return is new (the placeholder
// of a new return; else a stored return whose box 113 was typed over).
using DisplacedExitCase = std::tuple<test::Displacement, test::Moment, bool>;

class ExitDisplaced : public Exit, public testing::WithParamInterface<DisplacedExitCase> {};

TEST_P(ExitDisplaced, TellsItAndClosesOnlyForAReplacedFile) {
    const auto [how, moment, newReturn] = GetParam();
    insertHeader(db(), kRuc, "123456");
    if (newReturn) {
        ASSERT_TRUE(openNew());
        chooseTaxpayer(controls, kOtherRuc);
        insertAssistantRows(db(), kOtherRuc);
    } else {
        // What the assistants stored at once is put back.
        insertBox(db(), "113", "1000", kRuc);
        exchange.giModo = 1;
        ASSERT_TRUE(openStored());
        boxes.setChangeHandler({});
        boxes.setText(113, "2,000");
        // An assistant's Aceptar since the opening, which leaving puts back.
        insertBox(db(), "510", "700", kRuc);
    }
    form.AlgunCambio = true;
    const QString path = db().path();
    const QStringList before = rows("SELECT * FROM CAB ORDER BY rowid");
    const int boxRowsBefore = rowsOf("DET", newReturn ? kOtherRuc : kRuc);
    messages.clear();
    messages.script({Answer::No});
    {
        const test::DisplacedDuringCommand displaced(path, how, moment);

        exitNow();

        ASSERT_TRUE(displaced.displaced());
    }

    QStringList told;
    for (const MessageBox& box : messages.shown()) {
        if (box.text != kSaveChanges) {
            told << box.text;
        }
    }
    EXPECT_EQ(told, QStringList{"Error Número : 3024\n" + test::toldText(path, how, moment)});
    EXPECT_TRUE(questionAsked());
    if (how == test::Displacement::Replaced) {
        EXPECT_TRUE(form.closeRequested);
        const auto atPath = db::Database::open(path, {200});
        EXPECT_EQ(atPath->scalar("SELECT count(*) FROM CAB").toInt(), before.size());
        EXPECT_EQ(atPath
                      ->scalar("SELECT count(*) FROM DET WHERE DOC_ID_D = ?",
                               {newReturn ? kOtherRuc : kRuc})
                      .toInt(),
                  boxRowsBefore);
        return;
    }
    // Moved: the form stays open with what was typed.
    EXPECT_FALSE(form.closeRequested);
    EXPECT_FALSE(QFileInfo::exists(path));
    if (!newReturn) {
        EXPECT_EQ(boxes.text(113), "2,000");
    }
    if (moment != test::Moment::AtCommit) {
        EXPECT_EQ(rows("SELECT * FROM CAB ORDER BY rowid"), before);
    }

    // The file put back, Salir writes and closes.
    ASSERT_TRUE(QFile::rename(test::displacedPath(path), path));
    messages.clear();
    messages.script({Answer::No});
    exitNow();
    for (const MessageBox& box : messages.shown()) {
        EXPECT_EQ(box.text, kSaveChanges); // nothing else to tell
    }
    EXPECT_TRUE(form.closeRequested);
    if (newReturn) {
        EXPECT_EQ(rowsOf("CAB", kOtherRuc), 0);
        EXPECT_EQ(rowsOf("DET", kOtherRuc), 0);
    } else {
        EXPECT_EQ(rows("SELECT * FROM CAB ORDER BY rowid"), before);
        EXPECT_EQ(rowsOf("DET", kRuc), 1);
    }
}

// "moved_while_writing_stored", ...
std::string displacedExitName(const testing::TestParamInfo<DisplacedExitCase>& info) {
    QString name = QString::fromLatin1(test::nameOf(std::get<0>(info.param))) + u' ' +
                   QString::fromLatin1(test::nameOf(std::get<1>(info.param))) +
                   (std::get<2>(info.param) ? QStringLiteral(" new") : QStringLiteral(" stored"));
    return name.replace(u' ', u'_').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitDisplaced,
    testing::Combine(testing::Values(test::Displacement::Moved, test::Displacement::Replaced),
                     testing::Values(test::Moment::BeforeCommand, test::Moment::WhileWriting,
                                     test::Moment::AtCommit),
                     testing::Bool()),
    displacedExitName);

// --- Box 113 of a stored return ----------------------------------------------

// Left without saving, a stored return keeps its header as the last save
// wrote it, also when box 113 on the screen is no longer the stored one: the
// header's state is the check of what that save stored, which leaving
// without saving does not change.
struct RemarkCase {
    const char* name;
    int giModo;
    const char* shown113;  // box 113 on the form
    const char* stored113; // "" for no stored row
    int tipoCont;          // OptTipoCont answer
    bool itfAlone;         // a rectification of the ITF alone
};

class ExitRemark : public Exit, public testing::WithParamInterface<RemarkCase> {};

TEST_P(ExitRemark, NeverMarksTheStoredHeader) {
    const RemarkCase& c = GetParam();
    insertHeader(db(), kRuc, "123456");
    if (*c.stored113 != '\0') {
        insertBox(db(), "113", c.stored113, kRuc);
    }
    exchange.giModo = c.giModo;
    ASSERT_TRUE(openStored());
    boxes.setChangeHandler({});
    boxes.setText(113, c.shown113);
    controls.option(ctl::OptTipoCont).preset(c.tipoCont);
    if (c.itfAlone) {
        controls.option(ctl::OptRectifica).preset(1);
        controls.check(ctl::ChkITF).preset(1);
        controls.check(ctl::ChkRenta).preset(0);
    }
    // The answers set above stand for the ones the return was opened with.
    form.takeEntriesAsStored();
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "answered No" : "unchanged");
        form.AlgunCambio = changed;
        form.closeRequested = false;
        messages.clear();
        messages.script({Answer::No});

        exitNow();

        EXPECT_EQ(questionAsked(), changed);
        EXPECT_EQ(header(kRuc), "0|123456");
        EXPECT_TRUE(form.closeRequested);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitRemark,
    testing::Values(RemarkCase{"Changed", 1, "2,000", "1000", 0, false},
                    RemarkCase{"SameValueShownWithSeparators", 1, "1,000", "1000", 0, false},
                    RemarkCase{"EmptyAndNotStored", 1, "", "", 0, false},
                    RemarkCase{"EmptiedAfterStored", 1, "", "1000", 0, false},
                    RemarkCase{"OpenedThroughNew", 0, "2,000", "1000", 0, false},
                    RemarkCase{"TotallyExonerated", 1, "2,000", "1000", 1, false},
                    RemarkCase{"RectificationOfTheItfAlone", 1, "2,000", "1000", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exit, ASentCopyIsNeitherMarkedNorCleared) {
    insertHeader(db(), kRuc, "123456");
    insertBox(db(), "113", "1000", kRuc);
    exchange.giModo = 1;
    ASSERT_TRUE(openSent("001", "0"));
    boxes.setChangeHandler({});
    boxes.setText(113, "2,000");
    form.AlgunCambio = false;

    exitNow();

    EXPECT_EQ(header(kRuc), "0|123456");
    EXPECT_EQ(rowsOf("DET", kRuc), 1);
    EXPECT_TRUE(form.closeRequested);
}

} // namespace
