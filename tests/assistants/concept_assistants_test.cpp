// The additions (box 103) and deductions (box 105) assistants: one amount
// per concept kept as a box row, "Otros" filled from its credit list, the
// total handed back.
#include "box_rows_fixture.h"
#include "detail_list.h"
#include "frm_qzn_box_entry.h"
#include "frm_qzn_model.h"
#include "return_form_model.h"

namespace kvr::test {

namespace {

using assistants::AssistantDialog;
using details::DetailDialog;
using details::ListDialog;

// Opens the assistants straight from the registry rather than through the return form, and records
// which credit lists they open. Each dialog or list opened through the dispatcher consumes the
// next entry of scripts.
class ConceptAssistants : public BoxRowsFixture {
protected:
    // Opens a fresh return's assistant as an ordinary edit, with iAccion 1 unless a case asks
    // otherwise; it is not a sent copy and has no correlative.
    std::unique_ptr<AssistantDialog> open(const QString& dialog, int iAccion = 1) {
        return show(dialog, {{"sRuc", QString(kDeclarant)},
                             {"iAccion", iAccion},
                             {"bHistorico", false},
                             {"sCorrel", QString()}});
    }

    // The next credit list opened records the box it serves and leaves.
    void leaveNextList() {
        // Must be pushed after the assistant's own script: the list opens while that script is
        // running, so it takes the next entry in the queue.
        scripts.push_back([this](DetailDialog& list) {
            listsSeen << list.memberText("sCasilla");
            click(list, ListDialog::kLeave);
        });
    }
    // The sCasilla of each credit list opened, in order; cases that loop clear it themselves.
    QStringList listsSeen;
};

// Each TxtMonto_k stands for box 520+k: 0 is 520, 10 is 530, 13 is 533 and 26 is 546. Rows of
// other boxes (519, 547) survive the save, while the emptied 530 is removed. Otros adds up only
// the credits of box 546 (600 + 400 = 1,000), not those of 554, so the total is 1500 + 2500 + 1000
// = 5,000.
TEST_F(ConceptAssistants, Box103ThroughTheDispatcherWritesItsRowsAndHandsBackTheTotal) {
    addBoxRow("519", "77");  // another box
    addBoxRow("530", "900"); // a concept that is emptied
    addBoxRow("547", "5");   // a deduction
    addCredit("546", "1", "600");
    addCredit("546", "2", "400");
    addCredit("554", "3", "9999"); // the list of the deductions
    scripts.push_back([](DetailDialog& d) {
        EXPECT_EQ(d.controls().field("TxtMonto_10").text, "900");
        EXPECT_EQ(d.controls().field("TxtTotal").text, "900");
        typeAmount(d, "TxtMonto_0", "1500");
        typeAmount(d, "TxtMonto_10", "");
        typeAmount(d, "TxtMonto_13", "2500");
        typeInto(d, "TxtMonto_26", "\r");
        EXPECT_EQ(d.controls().field("TxtMonto_26").text, "1,000");
        EXPECT_EQ(d.controls().field("TxtTotal").text, "5,000");
        click(d, "CmdGrabar");
    });
    leaveNextList();
    // The handed-back total is the plain "5000", not the grouped text shown in the dialog.
    const QVariant total = openKey("frmAnexo103", 0, "1,200", "(300)");
    EXPECT_EQ(total, QVariant("5000"));
    EXPECT_EQ(listsSeen, QStringList{"546"});
    EXPECT_EQ(boxRows(), (QStringList{"519|77", "520|1500", "533|2500", "546|1000", "547|5"}));
    EXPECT_EQ(headers(), QStringList{QString(kDeclarant) + "|0"}) << "a return never saved";
}

// Enter (13) in box 103 of the return form opens the assistant. Its rows 544 (250) and 523
// (TxtMonto_3, 1750) add up to 2,000, which is written back into the box with grouping.
TEST_F(ConceptAssistants, TheReturnFormsBox103ShowsTheSumOfTheRowsWritten) {
    addBoxRow("544", "250");
    scripts.push_back([](DetailDialog& d) {
        typeAmount(d, "TxtMonto_3", "1750");
        click(d, "CmdGrabar");
    });
    FrmQZNModel form = returnFormModel({&db(), &app.messages, &app.services.util});
    form.sRuc = kDeclarant;
    form.iAccion = 1;
    FrmQZNBoxEntry entry{form, app.services.forms, app.services.util};
    entry.TxtValor_KeyPress(103, 13);
    EXPECT_EQ(opened, 1u);
    EXPECT_EQ(form.boxes().text(103), "2,000");
}

// An empty case and a zero case differ: nothing typed writes no row and hands back "", while a
// typed 0 writes "545|0" and hands back "0". For box 105 the fields start at 547, so TxtMonto_5 is
// box 552.
TEST_F(ConceptAssistants, AcceptStoresEachTypedConceptAndHandsBackThePlainTotal) {
    struct Case {
        const char* name;
        QString dialog;
        std::vector<std::pair<QString, QString>> typed;
        QString total;    // as shown
        QStringList rows; // casilla|i_valor
        QString result;
    };
    const std::vector<Case> cases{
        {"nothing typed", "FrmAnexo103", {}, "", {}, ""},
        {"two pages",
         "FrmAnexo103",
         {{"TxtMonto_0", "1500"}, {"TxtMonto_13", "2500"}},
         "4,000",
         {"520|1500", "533|2500"},
         "4000"},
        {"a zero", "FrmAnexo103", {{"TxtMonto_25", "0"}}, "0", {"545|0"}, "0"},
        {"deductions",
         "FrmAnexo105",
         {{"TxtMonto_0", "300"}, {"TxtMonto_5", "200"}},
         "500",
         {"547|300", "552|200"},
         "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DET is shared by the cases, so each one starts with no rows left over from the one
        // before.
        db().execute("DELETE FROM DET");
        auto a = open(c.dialog);
        EXPECT_EQ(a->text("TxtTotal"), "");
        for (const auto& [field, text] : c.typed) {
            typeAmount(*a, field, text);
        }
        EXPECT_EQ(a->text("TxtTotal"), c.total);
        click(*a, "CmdGrabar");
        EXPECT_TRUE(a->closeRequested());
        EXPECT_EQ(boxRows(), c.rows);
        EXPECT_EQ(a->member("sTotal").toString(), c.result);
    }
    EXPECT_EQ(headers(), QStringList()) << "a stored return keeps its header";
}

// Otros is locked and cyan, and only opens its credit list. Enter, a digit or Backspace open it; a
// letter or a dot opens nothing and leaves it empty. After a digit or Backspace the focus comes
// back to Otros, but after Enter no focus is requested. The list's credits become both Otros and
// the total.
TEST_F(ConceptAssistants, OtrosTakesNoKeyOfItsOwnButEnterADigitOrBackspaceOpenItsList) {
    struct Case {
        QString dialog;
        QString key;
        QString list; // the box of the list opened; "" for none
        QString focus;
    };
    const std::vector<Case> cases{
        {"FrmAnexo103", "\r", "546", ""},
        {"FrmAnexo103", "7", "546", "TxtMonto_26"},
        {"FrmAnexo103", "\b", "546", "TxtMonto_26"},
        {"FrmAnexo103", "a", "", ""},
        {"FrmAnexo105", "\r", "554", ""},
        {"FrmAnexo105", "0", "554", "TxtMonto_7"},
        {"FrmAnexo105", ".", "", ""},
    };
    addCredit("546", "1", "1234567");
    addCredit("554", "1", "45");
    for (const Case& c : cases) {
        SCOPED_TRACE((c.dialog + " '" + c.key + "'").toStdString());
        listsSeen.clear();
        auto a = open(c.dialog);
        const QString otros = c.dialog == "FrmAnexo103" ? "TxtMonto_26" : "TxtMonto_7";
        EXPECT_TRUE(a->controls().field(otros).locked);
        EXPECT_EQ(a->controls().field(otros).color, BoxColor::Cyan);
        // Clears any focus request left from opening, so the check below sees only the one the key
        // caused.
        a->controls().takeFocusRequest();
        leaveNextList();
        typeInto(*a, otros, c.key);
        EXPECT_EQ(listsSeen, c.list.isEmpty() ? QStringList() : QStringList{c.list});
        const QString shown = c.list == "546" ? "1,234,567" : c.list == "554" ? "45" : "";
        EXPECT_EQ(a->text(otros), shown);
        EXPECT_EQ(a->text("TxtTotal"), shown);
        EXPECT_EQ(a->controls().takeFocusRequest(), c.focus);
        // A key that opens no list leaves the leaveNextList script unused, so the queue and the
        // counter are reset for the next case.
        scripts.clear();
        opened = 0;
    }
}

// Cancel writes nothing unless Otros's list was opened. After that it stores the worksheet as it
// stands: for box 103 the emptied 521 goes, and 40 + 60 = 100. For box 105, TxtMonto_1 is box 548,
// so 521|8 stays and 40 + 25 = 65 is handed back.
TEST_F(ConceptAssistants, CancelStoresTheWorksheetOnlyOnceOtrosWasOpened) {
    struct Case {
        const char* name;
        QString key;
        bool openOtros;
        QStringList rows;
        QString result;
    };
    const std::vector<Case> cases{
        {"box 103 without its list", "frmAnexo103", false, {"521|8"}, ""},
        {"box 103 after its list", "frmAnexo103", true, {"520|40", "546|60"}, "100"},
        {"box 105 after its list", "frmAnexo105", true, {"521|8", "547|40", "554|25"}, "65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM DET");
        db().execute("DELETE FROM TMPFMBWCREDITOS");
        addBoxRow("521", "8");
        addCredit("546", "1", "60");
        addCredit("554", "1", "25");
        scripts.clear();
        opened = 0;
        // Capturing c by reference is fine here: the script runs inside openKey in the same
        // iteration.
        scripts.push_back([&c](DetailDialog& d) {
            typeAmount(d, "TxtMonto_1", ""); // box 521 or 548
            typeAmount(d, "TxtMonto_0", "40");
            if (c.openOtros) {
                const QString otros = c.key == "frmAnexo103" ? "TxtMonto_26" : "TxtMonto_7";
                typeInto(d, otros, "1");
            }
            click(d, "CmdCancelar");
            EXPECT_TRUE(d.closeRequested());
        });
        leaveNextList();
        EXPECT_EQ(openKey(c.key, 1), QVariant(c.result));
        EXPECT_EQ(boxRows(), c.rows);
        EXPECT_TRUE(takeMessages().isEmpty()) << "no question is asked";
    }
}

// A sent copy reads only HDET rows of its own correlative 002. It shows 3,000 and 500, totalling
// 3,500; copy 001, the DET row and the deduction 554 are left out. Every field is locked grey and
// Grabar is hidden. Its list still opens, carrying bHistorico and sCorrel, with New disabled; the
// result is "" and DET is untouched.
TEST_F(ConceptAssistants, ASentCopyShowsItsOwnRowsReadOnlyAndCancelWritesNothing) {
    addBoxRow("520", "11");
    addSentRow("001", "520", "22");
    addSentRow("002", "520", "3000");
    addSentRow("002", "546", "500");
    addSentRow("002", "554", "7"); // a deduction of that copy
    scripts.push_back([](DetailDialog& d) {
        auto& a = dynamic_cast<AssistantDialog&>(d);
        EXPECT_EQ(a.text("TxtMonto_0"), "3,000");
        EXPECT_EQ(a.text("TxtMonto_26"), "500");
        EXPECT_EQ(a.text("TxtTotal"), "3,500");
        for (int i = 0; i < 27; ++i) {
            const Box& box = a.controls().field(QString("TxtMonto_%1").arg(i));
            EXPECT_TRUE(box.locked);
            EXPECT_EQ(box.color, BoxColor::Grey);
        }
        EXPECT_FALSE(a.controls().frame("CmdGrabar").visible);
        EXPECT_TRUE(a.controls().frame("CmdCancelar").visible);
        typeInto(a, "TxtMonto_26", "\r"); // the list of the sent copy, read-only
        click(a, "CmdCancelar");
        EXPECT_TRUE(a.closeRequested());
    });
    scripts.push_back([this](DetailDialog& list) {
        EXPECT_TRUE(list.memberFlag("bHistorico"));
        EXPECT_EQ(list.memberText("sCorrel"), "002");
        EXPECT_FALSE(list.controls().frame(ListDialog::kNew).enabled);
        listsSeen << list.memberText("sCasilla");
        click(list, ListDialog::kLeave);
    });
    EXPECT_EQ(openKey("frmAnexo103", 1, {}, {}, {}, true, "002"), QVariant(""));
    EXPECT_EQ(listsSeen, QStringList{"546"});
    EXPECT_EQ(boxRows(), QStringList{"520|11"});
    EXPECT_EQ(headers(), QStringList());
}

// Box 103 has 29 rows: a heading, 27 concepts with Otros last on TxtMonto_26, and the total. Box
// 105 has 10 rows, covering its 8 concepts.
TEST_F(ConceptAssistants, TheWorksheetShowsEachConceptWithItsLegalBasis) {
    auto a = open("FrmAnexo103");
    EXPECT_EQ(a->caption(), "Asistente de Cálculo de Casilla 103");
    EXPECT_EQ(a->helpContext(), 1045);
    const auto& rows = a->layout().rows;
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows.front().caption, "Tipo de Adición");
    EXPECT_EQ(a->controls().field("lbl117_10").text, "      Monto");
    EXPECT_EQ(rows[1].caption,
              "Mayor depreciación como consecuencia de revaluaciones voluntarias.\nBase legal: "
              "inciso l) del Articulo 44 del TUO de la Ley del impuesto a la Renta");
    EXPECT_EQ(rows[26].caption, "Costos y/o Gastos pagados sin utilizar Medios de Pago. Base "
                                "Legal: artículo 8° de la Ley 28194");
    EXPECT_EQ(rows[27].caption, "Otros");
    EXPECT_EQ(rows[27].control, "TxtMonto_26");
    EXPECT_EQ(rows.back().caption, "Total Adiciones :");

    ControlRegistry& c = a->controls();
    c.raise("TxtMonto_4", ControlEvent::GotFocus);
    // While a field is focused it takes 10 characters, so of the 12 digits typed only 1234567890
    // remain. On leaving, the field grows to 16, leaving room for the grouped "1,234,567,890".
    EXPECT_EQ(c.field("TxtMonto_4").maxLength, 10);
    typeInto(*a, "TxtMonto_4", "123456789012");
    c.raise("TxtMonto_4", ControlEvent::LostFocus);
    EXPECT_EQ(a->text("TxtMonto_4"), "1,234,567,890");
    EXPECT_EQ(c.field("TxtMonto_4").maxLength, 16);
    c.raise("TxtMonto_26", ControlEvent::GotFocus);
    EXPECT_EQ(c.field("TxtMonto_26").maxLength, 13);

    auto d = open("FrmAnexo105");
    EXPECT_EQ(d->caption(), "Asistente de Cálculo de Casilla 105");
    ASSERT_EQ(d->layout().rows.size(), 10u);
    EXPECT_EQ(d->layout().rows.front().caption, "Tipo de Deducción");
    EXPECT_EQ(d->layout().rows[5].caption,
              "Dividendos Percibidos.\nArtículo 24-B del TUO de la Ley del Impuesto a la Renta");
    EXPECT_EQ(d->layout().rows.back().caption, "Total Deducciones :");
}

TEST_F(ConceptAssistants, Box103TurnsItsTwoPagesAndTheFocusFollowsThePageShown) {
    auto a = open("FrmAnexo103");
    ControlRegistry& c = a->controls();
    // The bar's value, then whether each page's frame is shown.
    const auto shown = [&a, &c] {
        return QStringLiteral("%1 %2%3")
            .arg(a->page())
            .arg(c.frame("fraAdicion01").visible)
            .arg(c.frame("fraAdicion02").visible);
    };
    const details::DialogPages& pages = a->layout().pages;
    EXPECT_EQ(pages.bar, "VScroll1");
    EXPECT_EQ(pages.minimum, 1);
    EXPECT_EQ(pages.maximum(), 2);
    // Fields 0 to 12 are on page 1 and 13 to 26 on page 2; page 0 means the total stands outside
    // both pages.
    EXPECT_EQ(pages.pageOf("TxtMonto_12"), 1);
    EXPECT_EQ(pages.pageOf("TxtMonto_13"), 2);
    EXPECT_EQ(pages.pageOf("TxtMonto_26"), 2);
    EXPECT_EQ(pages.pageOf("TxtTotal"), 0);
    EXPECT_EQ(shown(), "1 10");

    EXPECT_EQ(c.filterKey("TxtMonto_11", 13), 13);
    EXPECT_EQ(c.takeFocusRequest(), "") << "Enter moves on within the page";
    EXPECT_EQ(c.filterKey("TxtMonto_12", '7'), '7');
    EXPECT_EQ(c.filterKey("TxtMonto_12", 'x'), 0);
    EXPECT_EQ(shown(), "1 10");
    // Enter on the last field of page 1 turns to page 2 and sends the focus to its first field.
    c.filterKey("TxtMonto_12", 13);
    EXPECT_EQ(shown(), "2 01");
    EXPECT_EQ(c.takeFocusRequest(), "TxtMonto_13");

    a->setPage(2);
    EXPECT_EQ(c.takeFocusRequest(), "") << "the page already shown";
    // A page beyond the bar's maximum of 2 is ignored, and turning back to page 1 sends the focus
    // to TxtMonto_0.
    a->setPage(3);
    EXPECT_EQ(shown(), "2 01") << "beyond the bar";
    a->setPage(1);
    EXPECT_EQ(shown(), "1 10");
    EXPECT_EQ(c.takeFocusRequest(), "TxtMonto_0");

    // The focus sent to a field of the hidden page turns to it.
    c.requestFocus("TxtMonto_20");
    EXPECT_EQ(shown(), "2 01");
    EXPECT_EQ(c.takeFocusRequest(), "TxtMonto_20");
    c.requestFocus("CmdGrabar");
    EXPECT_EQ(shown(), "2 01") << "a control outside the pages turns nothing";

    // Box 105 has no pages, so Enter moves on as usual and no focus request is made.
    auto d = open("FrmAnexo105");
    EXPECT_TRUE(d->layout().pages.empty()) << "the deductions stand on one page";
    EXPECT_EQ(d->controls().filterKey("TxtMonto_6", 13), 13);
    EXPECT_EQ(d->controls().takeFocusRequest(), "");
}

} // namespace

} // namespace kvr::test
