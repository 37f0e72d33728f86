// The frame of the box assistants over a small declared worksheet: two
// amounts of boxes 881 and 882 and their total.
#include "assistants_fixture.h"
#include "box_cells.h"
#include "detail_form.h"
#include "displaced_database.h"
#include "vb_format.h"

#include "error.h"

namespace kvr::test {

namespace {

using assistants::AssistantDecl;
using assistants::AssistantDialog;

// Name under which the worksheet is registered and under which open() builds the dialog.
const QString kDialog = QStringLiteral("FrmPruebaAsistente");
// The one range of boxes that load reads and write deletes. A box's field is found by subtracting
// 881, so box 882 shows in TxtMonto_1.
const details::BoxRanges kBoxes{{881, 882}};

// A worksheet that fails while writing when its first amount is 666.
const AssistantDecl& worksheet() {
    // Built once by the lambda on the first call. Every fixture then registers this same
    // declaration.
    static const AssistantDecl decl = [] {
        AssistantDecl d;
        d.dialog = kDialog;
        // Four members go in, matching what open() passes, and sTotal comes back. The result step
        // fills sTotal.
        d.protocol = FormProtocol{{{"sRuc", MemberType::Text},
                                   {"iAccion", MemberType::Integer},
                                   {"bHistorico", MemberType::Boolean},
                                   {"sCorrel", MemberType::Text}},
                                  {{"sTotal", MemberType::Text}}};
        d.caption = QStringLiteral("Prueba");
        // Both amounts get the same amount control, so TxtMonto_1 behaves as the first test shows
        // for TxtMonto_0: plain digits in focus, separators out of it, ten digits at most.
        d.amounts = assistants::amountFields({"TxtMonto_0", "TxtMonto_1"});
        for (const auto& field : d.amounts) {
            d.controls.push_back(assistants::amountControl(field));
        }
        // The total's widest figure is the sum of two ten-digit amounts at their largest:
        // 9,999,999,999 + 9,999,999,999 = 19,999,999,998.
        d.controls.push_back(assistants::totalControl("TxtTotal", "19,999,999,998"));
        d.layout.rows = {{"881", "TxtMonto_0"}, {"882", "TxtMonto_1"}, {"Total", "TxtTotal"}};
        // Reads the stored cells of boxes 881 and 882 for the dialog's key. When the dialog shows
        // a sent copy, the history correlative is passed, and the sent-copy test reads box 881
        // from HDET that way.
        d.load = [](AssistantDialog& a) {
            const auto cells =
                details::readBoxCells(a.services().db, a.key(), kBoxes, a.historyCorrel());
            for (const auto& [box, value] : cells) {
                a.showAmount(QStringLiteral("TxtMonto_%1").arg(box - 881), value);
            }
        };
        // Adds both amounts and shows the sum with thousands separators. Typing 1234567890 with
        // the other field empty shows "1,234,567,890".
        d.recalc = [](AssistantDialog& a) {
            a.setText("TxtTotal", vb::Format(a.amount("TxtMonto_0") + a.amount("TxtMonto_1"),
                                             QStringLiteral("#,###,###,##0")));
        };
        // The old rows are deleted before the 666 check throws. The failure test can then see that
        // the frame puts those deleted rows back. writeBoxCell skips a field with no value, so an
        // empty field leaves no row.
        d.write = [](AssistantDialog& a) {
            details::deleteBoxCells(a.services().db, a.key(), kBoxes);
            if (a.amount("TxtMonto_0") == 666) {
                throw Error(3022, QStringLiteral("disco lleno"));
            }
            for (int i = 0; i < 2; ++i) {
                details::writeBoxCell(a.services().db, a.key(), QString::number(881 + i),
                                      a.text(QStringLiteral("TxtMonto_%1").arg(i)));
            }
        };
        // Only reached on a completed write. The displacement test expects sTotal still empty when
        // the write never finishes.
        d.result = [](AssistantDialog& a) { a.setResult("sTotal", a.text("TxtTotal")); };
        return d;
    }();
    return decl;
}

class AssistantFrame : public AssistantsFixture {
protected:
    // Registers the worksheet with the fixture's own services and presenter. That lets
    // make<AssistantDialog>(kDialog) find it.
    AssistantFrame() {
        assistants::registerDeclared(app.services.forms, worksheet(), servicesFactory(),
                                     presenter());
    }

    // The RUC is padded with two spaces so that boxRows can check it is stored trimmed.
    std::unique_ptr<AssistantDialog> open(int accion, bool historico = false,
                                          const QString& correl = QString()) {
        auto dialog = make<AssistantDialog>(kDialog, {{"sRuc", QString(kDeclarant) + "  "},
                                                      {"iAccion", accion},
                                                      {"bHistorico", historico},
                                                      {"sCorrel", correl}});
        dialog->showModal();
        return dialog;
    }

    // The return's box rows as "casilla|i_valor|idcasilla|cNumero".
    QStringList boxRows(const QString& table = "DET") {
        QStringList rows;
        // Doc_id_d is read only to be checked against the declarant. It is left out of the row
        // text.
        db::Query q = db().query("SELECT Casilla, i_valor, idcasilla, cNumero, Doc_id_d FROM " +
                                 table + " ORDER BY Casilla");
        while (q.next()) {
            EXPECT_EQ(q.text(4), kDeclarant) << "the RUC is stored trimmed";
            rows << QStringList{q.text(0), q.text(1), q.text(2), q.text(3)}.join(u'|');
        }
        return rows;
    }
};

TEST_F(AssistantFrame, AnAmountFieldShowsPlainDigitsInFocusAndSeparatorsOutOfIt) {
    auto a = open(1);
    ControlRegistry& c = a->controls();
    c.raise("TxtMonto_0", ControlEvent::GotFocus);
    // The letters, the minus, the point and the carriage return are dropped. Digits are kept up to
    // ten, so the trailing "0123" never enters the field.
    typeInto(*a, "TxtMonto_0", "12a34-5.67\r890123");
    EXPECT_EQ(a->text("TxtMonto_0"), "1234567890") << "digits only, ten at most";
    EXPECT_EQ(a->text("TxtTotal"), "1,234,567,890");
    c.raise("TxtMonto_0", ControlEvent::LostFocus);
    EXPECT_EQ(a->text("TxtMonto_0"), "1,234,567,890");
    c.raise("TxtMonto_0", ControlEvent::GotFocus);
    EXPECT_EQ(a->text("TxtMonto_0"), "1234567890");
    // The ten-digit cap is also the field's own maximum length, not only a filter on typed keys.
    EXPECT_EQ(c.field("TxtMonto_0").maxLength, 10);
    c.raise("TxtMonto_1", ControlEvent::LostFocus);
    EXPECT_EQ(a->text("TxtMonto_1"), "") << "an empty field stays empty";
    // Both the amount field and the total refuse a pasted text.
    EXPECT_TRUE(a->pasteGuarded("TxtMonto_0"));
    EXPECT_TRUE(a->pasteGuarded("TxtTotal"));
}

TEST_F(AssistantFrame, AcceptWritesTheBoxRowsHandsTheTotalBackAndCloses) {
    struct Case {
        const char* name;
        QString first;
        QString second;
        QStringList rows; // casilla|i_valor|idcasilla
    };
    // "1,234" is stored as 1234 without separators. A "0" still gets a row, while an empty field
    // gets none. Every row carries idcasilla "01".
    const std::vector<Case> cases{
        {"both typed", "1,234", "0", {"881|1234|01", "882|0|01"}},
        {"an empty field has no row", "", "7", {"882|7|01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty DET, so it sees only the rows it wrote.
        db().execute("DELETE FROM DET");
        auto a = open(1);
        a->setText("TxtMonto_0", c.first);
        a->setText("TxtMonto_1", c.second);
        click(*a, "CmdGrabar");
        EXPECT_TRUE(a->closeRequested());
        QStringList rows;
        for (const QString& row : boxRows()) {
            const QStringList parts = row.split(u'|');
            // The control code is computed, so only its length of six is checked.
            EXPECT_EQ(parts.at(3).size(), 6) << "a computed control code";
            rows << parts.mid(0, 3).join(u'|');
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(a->member("sTotal").toString(),
                  vb::Format(assistants::wholeAmount(c.first) + assistants::wholeAmount(c.second),
                             "#,###,###,##0"));
    }
    // Accept with iAccion 1 writes no CAB row at all.
    EXPECT_EQ(headers(), QStringList()) << "a stored return (iAccion 1) gets no header";
}

// With iAccion 0 and no header, Accept writes one whose cNumero is "0".
TEST_F(AssistantFrame, AReturnNeverSavedGetsAPlaceholderHeaderOnlyWhenItHasNone) {
    auto a = open(0);
    a->setText("TxtMonto_0", "5");
    click(*a, "CmdGrabar");
    EXPECT_EQ(headers(), QStringList{QString(kDeclarant) + "|0"});

    // The header the return form wrote when it saved the new return stays.
    db().execute("UPDATE CAB SET cNumero = '123456'");
    // A second save of the same return, now numbered, must not add a second header or renumber the
    // existing one.
    auto again = open(0);
    again->setText("TxtMonto_0", "6");
    click(*again, "CmdGrabar");
    EXPECT_EQ(headers(), QStringList{QString(kDeclarant) + "|123456"});
}

// A first successful save stores box 881 with 1. These are the rows the failing save must leave as
// they were.
TEST_F(AssistantFrame, AFailedWriteIsReportedUndoneAndTheDialogStaysOpen) {
    auto a = open(0);
    a->setText("TxtMonto_0", "1");
    click(*a, "CmdGrabar");
    const QStringList stored = boxRows();

    auto failing = open(0);
    // With no header, the failing save would also write a placeholder. The test then proves that
    // header is rolled back too.
    db().execute("DELETE FROM CAB");
    failing->setText("TxtMonto_0", "666");
    click(*failing, "CmdGrabar");
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_FALSE(failing->closeRequested());
    // The dialog keeps what was typed, so the person can correct it and try again.
    EXPECT_EQ(failing->text("TxtMonto_0"), "666");
    EXPECT_EQ(boxRows(), stored) << "the rows deleted before the failure are back";
    EXPECT_EQ(headers(), QStringList()) << "no placeholder is left behind";
}

// The database file moved away or replaced while Aceptar writes the box
// rows (and the placeholder header of a return never saved), or while its
// commit writes the file: never told as done, nothing of it at the path, and
// the assistant stays open with what was typed, handing nothing back.
struct AssistantFrameDuringDisplacement : AssistantFrame,
                                          testing::WithParamInterface<DuringCommand> {};

TEST_P(AssistantFrameDuringDisplacement, AceptarIsNeverToldAsDone) {
    // Each case pairs how the file is displaced with the moment of the command at which it
    // happens.
    const auto [how, moment] = GetParam();
    auto a = open(0);
    a->setText("TxtMonto_0", "5");
    const QString path = database.path();
    // Armed before the click, so the displacement strikes during the write or its commit.
    const DisplacedDuringCommand displaced(path, how, moment);

    click(*a, "CmdGrabar");

    ASSERT_TRUE(displaced.displaced());
    // One message only: the error number followed by the text that tells the path, the way and the
    // moment of the displacement.
    EXPECT_EQ(takeMessages(), QStringList{"Error Número : 3024\n" + toldText(path, how, moment)});
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_FALSE(a->closeRequested());
    EXPECT_EQ(a->text("TxtMonto_0"), "5");
    // The result step never ran, so nothing is handed back.
    EXPECT_TRUE(a->member("sTotal").toString().isEmpty());
}

// Cases come from duringCommand() and are named by nameOfCase, one test per way and moment.
INSTANTIATE_TEST_SUITE_P(Displacements, AssistantFrameDuringDisplacement, duringCommand(),
                         nameOfCase);

TEST_F(AssistantFrame, ASentCopyIsShownReadOnlyAndNothingIsWritten) {
    // A sent copy under correlative 002. Opening with bHistorico true and that correlative reads
    // its boxes from HDET instead of DET.
    db().execute("INSERT INTO HDET (TIP_DOC_D, Doc_id_d, periodo, Formulario, Correl, Casilla, "
                 "i_valor, idcasilla, cNumero) VALUES (6, ?, '2006', '0QZN', '002', '881', "
                 "'4500', '01', '000000')",
                 {QString(kDeclarant)});
    auto a = open(1, true, "002");
    EXPECT_EQ(a->text("TxtMonto_0"), "4,500");
    EXPECT_EQ(a->text("TxtTotal"), "4,500");
    EXPECT_TRUE(a->controls().field("TxtMonto_0").locked);
    EXPECT_FALSE(a->controls().frame("CmdGrabar").visible);
    // accept() refuses in a sent copy even though its button is hidden.
    EXPECT_FALSE(a->accept());
    click(*a, "CmdCancelar");
    EXPECT_TRUE(a->closeRequested());
    // Cancel on a sent copy writes neither box rows nor a header.
    EXPECT_EQ(boxRows(), QStringList());
    EXPECT_EQ(headers(), QStringList());
}

TEST_F(AssistantFrame, TheBoxWriterUpdatesAnExistingRowAndSkipsNoValue) {
    const details::DeclarationKey key{kDeclarant, "2006", "0QZN"};
    // The second write to box 881 updates the same row, storing "1,300" as 1300. Blank text and a
    // mask of underscores count as no value: the write returns false and adds no row.
    EXPECT_TRUE(details::writeBoxCell(db(), key, "881", "12"));
    EXPECT_TRUE(details::writeBoxCell(db(), key, "881", "1,300"));
    EXPECT_FALSE(details::writeBoxCell(db(), key, "882", "   "));
    EXPECT_FALSE(details::writeBoxCell(db(), key, "882", "________"));
    const QStringList rows = boxRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith("881|1300|01|"));
}

} // namespace

} // namespace kvr::test
