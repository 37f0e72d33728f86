// The entry frame's behaviour, run over every declared entry dialog: whatever a
// dialog declares, these hold for it.
#include "db_schema.h"
#include "displaced_database.h"
#include "entry_dialogs.h"
#include "entry_samples.h"
#include "form_dispatcher.h"
#include "list_dialogs.h"
#include "row_mapping.h"

namespace kvr::test {
namespace {

using details::EntryDecl;
using details::EntryDialog;
using details::FieldKind;

// Finds the declaration by dialog name among entryDecls(). A sample naming no declared dialog
// throws, failing the test that asked.
const EntryDecl& declOf(const QString& dialog) {
    for (const EntryDecl* decl : details::entryDecls()) {
        if (decl->dialog == dialog) {
            return *decl;
        }
    }
    throw std::runtime_error("no declaration for " + dialog.toStdString());
}

// The dialogs whose Modify leaves them changed once the row is shown, so that
// their leave button asks even before a correction.
bool modifyStartsChanged(const QString& dialog) {
    return QStringList{"frmDetalleSocios", "frmPerdidasExtraord"}.contains(dialog);
}

// Parameterized by one EntrySample per entry dialog; decl() looks the declaration up again from
// the sample's dialog on each call.
class EntryFrame : public DetailsFixture, public ::testing::WithParamInterface<EntrySample> {
protected:
    const EntrySample& sample() const { return GetParam(); }
    const EntryDecl& decl() const { return declOf(sample().dialog); }

    // A sample may bring a seed for what its dialog needs; it runs on the fixture's database
    // before each test.
    void SetUp() override {
        if (sample().seed) {
            sample().seed(db());
        }
    }

    std::unique_ptr<EntryDialog> open(const Members& members) {
        auto dialog = make<EntryDialog>(sample().dialog, members);
        dialog->showModal();
        return dialog;
    }

    // Every row of the dialog's table, each as one text, in key order.
    QStringList tableRows() {
        QStringList rows;
        // Ordering by the first six columns makes the list comparable between calls.
        db::Query q = db().query("SELECT * FROM " + decl().table + " ORDER BY 1,2,3,4,5,6");
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i) {
                // Null is written as "<null>" so that it is told apart from an empty text.
                row << (q.value(i).isNull() ? "<null>" : q.text(i));
            }
            rows << row.join(u'|');
        }
        return rows;
    }

    // What each field shows, combos by their selected index.
    QStringList screen(const EntryDialog& dialog) {
        QStringList shown;
        for (const details::FieldDecl& field : decl().fields) {
            // Combos are compared by selected index, so -1 stands for nothing chosen.
            shown << (field.kind == FieldKind::Combo
                          ? QString::number(dialog.combo(field.name).listIndex())
                          : dialog.fieldText(field.name));
        }
        return shown;
    }

    // A saved valid new row, in a dialog left open.
    std::unique_ptr<EntryDialog> savedNewRow() {
        // Opens with the new-entry members, types the sample's valid values and saves. No message
        // is expected, so a check failing on the sample shows up here.
        auto dialog = open(sample().newMembers);
        sample().typeValid(*dialog);
        click(*dialog, decl().buttons.save);
        EXPECT_EQ(takeMessages(), QStringList());
        return dialog;
    }
};

TEST_P(EntryFrame, ANewSaveWritesOneRowClearsTheFieldsAndStaysOpen) {
    auto dialog = savedNewRow();
    EXPECT_EQ(tableRows().size(), 1);
    // Dialogs declared closeAfterNew take one row per opening and close, so the clearing checks
    // below do not apply to them.
    if (decl().mode.closeAfterNew) {
        EXPECT_TRUE(dialog->closeRequested()) << "one row per opening";
        return;
    }
    EXPECT_FALSE(dialog->closeRequested());
    EXPECT_FALSE(dialog->changed());
    const QStringList shown = screen(*dialog);
    for (std::size_t i = 0; i < decl().fields.size(); ++i) {
        const details::FieldDecl& field = decl().fields[i];
        // The default for a cleared field is -1 for a combo and the kind's empty text otherwise.
        // The sample's shownAfterClear overrides it for fields that show something after clearing,
        // and the last matching entry wins.
        QString expected =
            field.kind == FieldKind::Combo ? QStringLiteral("-1") : details::emptyText(field.kind);
        for (const auto& [name, text] : sample().shownAfterClear) {
            if (name == field.name) {
                expected = text;
            }
        }
        EXPECT_EQ(shown.at(static_cast<qsizetype>(i)), expected) << field.name.toStdString();
    }
    EXPECT_EQ(dialog->controls().takeFocusRequest(), decl().firstFocus);
    // The row's last column holds "000000" after a new save.
    EXPECT_TRUE(tableRows().first().endsWith("|000000"));

    click(*dialog, decl().buttons.leave);
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList()) << "a cleared dialog leaves without the question";
}

TEST_P(EntryFrame, ADuplicateNewRowWritesNothingAndKeepsTheEntries) {
    // Without newRowChecks a dialog cannot refuse a new row as a duplicate.
    if (decl().newRowChecks.empty()) {
        GTEST_SKIP() << "each new row takes the next number: there is no duplicate";
    }
    auto dialog = savedNewRow();
    if (decl().mode.closeAfterNew) {
        // The first dialog has closed, so the duplicate is typed into a second opening.
        dialog = open(sample().newMembers); // one row per opening: the next comes in another
    }
    const QStringList before = tableRows();
    sample().typeValid(*dialog);
    // Taken after typing, so the comparison below can show that a refusal leaves every field as
    // typed.
    const QStringList typed = screen(*dialog);
    click(*dialog, decl().buttons.save);
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(tableRows(), before);
    EXPECT_EQ(screen(*dialog), typed);
    EXPECT_FALSE(dialog->closeRequested());

    // Leave, Yes: the same refusal, and the dialog stays open.
    app.messages.script({Answer::Yes});
    click(*dialog, decl().buttons.leave);
    EXPECT_EQ(takeMessages().size(), 2); // the question, then the refusal
    EXPECT_EQ(tableRows(), before);
    EXPECT_FALSE(dialog->closeRequested());
}

// The database file moved away or replaced while a new row is written, or
// while its commit writes the file: Aceptar is never told as done. It tells
// 3024 with where the file went, nothing of it is at the path, and the
// dialog stays open with what was typed.
TEST_P(EntryFrame, ANewSaveOnADatabaseTakenAwayIsNeverToldDone) {
    const QString path = database.path();
    // Two displacements by two moments give four cases, each in a fresh dialog.
    for (const Displacement how : {Displacement::Moved, Displacement::Replaced}) {
        for (const Moment moment : {Moment::WhileWriting, Moment::AtCommit}) {
            SCOPED_TRACE(std::string(nameOf(how)) + ", " + nameOf(moment));
            // The highest rowid before the case (0 on an empty table), so that rows written during
            // the case can be deleted after it.
            const qlonglong lastRow =
                db().scalar("SELECT coalesce(max(rowid), 0) FROM " + decl().table).toLongLong();
            auto dialog = open(sample().newMembers);
            sample().typeValid(*dialog);
            const QStringList typed = screen(*dialog);
            {
                const DisplacedDuringCommand displaced(path, how, moment);

                click(*dialog, decl().buttons.save);

                EXPECT_TRUE(displaced.displaced());
                // Exactly one message: the error number, then toldText's account of where the file
                // went.
                EXPECT_EQ(takeMessages(),
                          QStringList{"Error Número : 3024\n" + toldText(path, how, moment)});
                EXPECT_TRUE(displaced.filesAsExpected());
                EXPECT_FALSE(dialog->closeRequested());
                EXPECT_EQ(screen(*dialog), typed);
                // Puts the database file back at its path inside the block, so the clean-up delete
                // below reaches it.
                displaced.putBack();
            }
            // The row a commit took with the file, gone before the next case.
            db().execute("DELETE FROM " + decl().table + " WHERE rowid > ?", {lastRow});
        }
    }
}

TEST_P(EntryFrame, ModifyLocksTheKeyUpdatesTheLoadedRowAndCloses) {
    // Without loadMember there are no members to open a Modify with, so the test is skipped.
    if (decl().mode.loadMember.isEmpty()) {
        GTEST_SKIP() << "the row to modify is handed over by the return form, not by a member";
    }
    savedNewRow();
    auto dialog = open(sample().modifyMembers);
    EXPECT_EQ(dialog->changed(), modifyStartsChanged(decl().dialog));
    // Each key field must be locked. A combo's enabled flag is read through combo(), and other
    // fields' through controls().field().
    for (const QString& key : details::keyFieldsOf(decl())) {
        const bool enabled = dialog->controls().definition(key)->kind == ControlKind::ComboBox
                                 ? dialog->combo(key).enabled
                                 : dialog->controls().field(key).enabled;
        EXPECT_FALSE(enabled) << key.toStdString();
    }
    const QStringList before = tableRows();
    typeInto(*dialog, sample().editableField, sample().editText);
    click(*dialog, decl().buttons.save);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(dialog->closeRequested());
    // Still one row: Modify updated the saved row rather than adding one, and its content changed.
    ASSERT_EQ(tableRows().size(), 1);
    EXPECT_NE(tableRows(), before);
}

TEST_P(EntryFrame, ModifyOfARowThatIsGoneReportsItAndStaysOpen) {
    if (decl().mode.loadMember.isEmpty()) {
        GTEST_SKIP() << "the row to modify is handed over by the return form, not by a member";
    }
    savedNewRow();
    auto dialog = open(sample().modifyMembers);
    // The row is removed after the dialog has loaded it, so the save finds nothing to update.
    db().execute("DELETE FROM " + decl().table);
    typeInto(*dialog, sample().editableField, sample().editText);
    click(*dialog, decl().buttons.save);
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_FALSE(dialog->closeRequested());
    EXPECT_EQ(tableRows(), QStringList()) << "nothing is inserted in its place";
}

TEST_P(EntryFrame, LeavingAnUntouchedDialogAsksNothing) {
    std::vector<Members> openings{sample().newMembers};
    // Modify openings are added only for dialogs that open unchanged; the others are covered by
    // the next test.
    if (!decl().mode.loadMember.isEmpty() && !modifyStartsChanged(decl().dialog)) {
        openings.push_back(sample().modifyMembers);
    }
    for (const Members& members : openings) {
        auto dialog = open(members);
        click(*dialog, decl().buttons.leave);
        EXPECT_TRUE(dialog->closeRequested());
        EXPECT_EQ(takeMessages(), QStringList());
    }
}

TEST_P(EntryFrame, LeavingAnUntouchedModifyAsksWhereTheRowShownCountsAsAChange) {
    if (!modifyStartsChanged(decl().dialog)) {
        GTEST_SKIP() << "an untouched Modify closes without a question";
    }
    savedNewRow();
    const QStringList before = tableRows();
    auto dialog = open(sample().modifyMembers);
    // The leave button gets Cancel and stays open. The window close box gets No and closes. Both
    // show the declared question, and nothing is written.
    app.messages.script({Answer::Cancel, Answer::No});
    click(*dialog, decl().buttons.leave);
    EXPECT_FALSE(dialog->closeRequested());
    dialog->closeByWindow(); // the close box asks the same way
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_EQ(takeMessages(), (QStringList{decl().leaveQuestion, decl().leaveQuestion}));
    EXPECT_EQ(tableRows(), before);

    // A Modify whose row is gone shows nothing, so nothing has changed.
    db().execute("DELETE FROM " + decl().table);
    auto empty = open(sample().modifyMembers);
    EXPECT_FALSE(empty->changed());
    click(*empty, decl().buttons.leave);
    EXPECT_TRUE(empty->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_P(EntryFrame, LeaveCancelStaysAndNoClosesWithoutWriting) {
    auto dialog = open(sample().newMembers);
    sample().typeValid(*dialog);
    // Guards the premise: typing the valid sample must mark the dialog changed, or the leave would
    // not ask.
    ASSERT_TRUE(dialog->changed());
    app.messages.script({Answer::Cancel, Answer::No});
    click(*dialog, decl().buttons.leave);
    EXPECT_FALSE(dialog->closeRequested());
    click(*dialog, decl().buttons.leave);
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_EQ(takeMessages(), (QStringList{decl().leaveQuestion, decl().leaveQuestion}));
    EXPECT_EQ(tableRows(), QStringList());
}

// What a declaration names exists: the members its opener sets, the fields
// its checks focus, the columns of its table.
TEST_P(EntryFrame, TheDeclarationNamesWhatExists) {
    const EntryDecl& d = decl();
    bool opened = false;
    // Each dispatcher row that opens this dialog must pass only members the protocol declares,
    // with the same type, and at least one such row must exist.
    for (const DispatchRow& row : dispatcherRows()) {
        if (row.dialog != d.dialog) {
            continue;
        }
        opened = true;
        for (const MemberDecl& member : row.members) {
            const MemberDecl* declared = d.protocol.member(member.name);
            ASSERT_TRUE(declared) << member.name.toStdString();
            EXPECT_EQ(declared->type, member.type) << member.name.toStdString();
        }
    }
    EXPECT_TRUE(opened) << "some key opens it";

    auto dialog = open(sample().newMembers);
    // A name counts as a control when the dialog's controls define it; the returned pointer is
    // tested as a truth value.
    const auto isField = [&](const QString& name) { return dialog->controls().definition(name); };
    for (const details::EntryCheck& check : d.checks) {
        // An empty focus is allowed for a check that moves the focus nowhere.
        EXPECT_TRUE(check.focus.isEmpty() || isField(check.focus)) << check.focus.toStdString();
    }
    EXPECT_TRUE(isField(d.firstFocus));
    for (const QString& key : details::keyFieldsOf(d)) {
        EXPECT_TRUE(isField(key)) << key.toStdString();
    }
    // A loadMember must be a protocol member and not a control name.
    EXPECT_TRUE(d.mode.loadMember.isEmpty() ||
                (isField(d.mode.loadMember) == nullptr && d.protocol.member(d.mode.loadMember)));

    QStringList columns;
    for (const db::ColumnInfo& info : db::columnsOf(db(), d.table)) {
        columns << info.name.toLower();
    }
    // Typed first so the value lists below are built from a filled dialog.
    sample().typeValid(*dialog);
    QStringList named = details::keyColumnsOf(d);
    for (const auto& values :
         {details::screenKeyOf(*dialog), details::valuesOf(*dialog), details::loadKeyOf(*dialog)}) {
        for (const details::ColumnValue& c : values) {
            named << c.column;
        }
    }
    // The table's columns are compared without case against every column named by the keys, the
    // screen key, the values and the load key.
    for (const QString& column : named) {
        EXPECT_TRUE(columns.contains(column.toLower())) << column.toStdString();
    }
}

// The test names are the dialog names, which gtest requires to be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryDeclaredEntry, EntryFrame, ::testing::ValuesIn(entrySamples()),
                         [](const ::testing::TestParamInfo<EntrySample>& info) {
                             return info.param.dialog.toStdString();
                         });

// What a list declares exists: its opener's members, the columns it shows,
// sums and deletes by, its total control and the entry dialog it opens.
class ListFrame : public DetailsFixture,
                  public ::testing::WithParamInterface<const details::ListDecl*> {};

TEST_P(ListFrame, TheDeclarationNamesWhatExists) {
    const details::ListDecl& d = *GetParam();
    QStringList columns;
    for (const db::ColumnInfo& info : db::columnsOf(db(), d.table)) {
        columns << info.name.toLower();
    }
    // The columns named by the delete key and the shown columns, plus the sum column when the list
    // totals a sum.
    QStringList named = d.deleteKey;
    for (const details::ListColumn& column : d.columns) {
        named << column.field;
    }
    if (d.total == details::ListTotal::Sum) {
        named << d.sumColumn;
    }
    for (const QString& column : named) {
        EXPECT_TRUE(columns.contains(column.toLower())) << column.toStdString();
    }

    const auto row = std::find_if(dispatcherRows().begin(), dispatcherRows().end(),
                                  [&](const DispatchRow& r) { return r.dialog == d.dialog; });
    ASSERT_NE(row, dispatcherRows().end());
    for (const MemberDecl& member : row->members) {
        EXPECT_TRUE(d.protocol.member(member.name)) << member.name.toStdString();
    }
    // A two-label result names two fixed labels; any other names the dispatcher row's single
    // result member. Each must be a protocol result or member.
    const QStringList results = row->result == DispatchResult::TwoLabels
                                    ? QStringList{"lblTotalGastoCosto", "lblTotMtoRet"}
                                    : QStringList{row->resultMember};
    for (const QString& result : results) {
        EXPECT_TRUE(d.protocol.result(result) || d.protocol.member(result)) << result.toStdString();
    }
    // The list's entry key must lead to a dialog the forms service knows.
    EXPECT_TRUE(app.services.forms.has(dialogOfKey(d.entry.key))) << d.entry.key.toStdString();

    // Opened with sRuc alone and not shown; only its controls are looked up.
    auto list = make<details::ListDialog>(d.dialog, {{"sRuc", kDeclarant}});
    EXPECT_TRUE(list->controls().definition(d.totalControl));
    EXPECT_TRUE(list->grid(details::ListDialog::kGrid));
}

INSTANTIATE_TEST_SUITE_P(EveryDeclaredList, ListFrame, ::testing::ValuesIn(details::listDecls()),
                         [](const ::testing::TestParamInfo<const details::ListDecl*>& info) {
                             return info.param->dialog.toStdString();
                         });

// Without this, an entry declared but never sampled would run none of the EntryFrame tests and
// pass unnoticed.
TEST(EntryFrameCoverage, EveryDeclaredEntryHasASample) {
    QStringList sampled;
    for (const EntrySample& s : entrySamples()) {
        sampled << s.dialog;
    }
    for (const EntryDecl* decl : details::entryDecls()) {
        EXPECT_TRUE(sampled.contains(decl->dialog)) << decl->dialog.toStdString();
    }
}

} // namespace
} // namespace kvr::test
