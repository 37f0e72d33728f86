// The per-block worksheets of the mining and hydrocarbons annexes: the
// additions (27 amounts) and the deductions (8 amounts) of one annex row's
// block, kept as one working row of that block.
#include "assistants_fixture.h"
#include "form_dispatcher.h"

namespace kvr::test {

namespace {

using assistants::AssistantDialog;

// A worksheet as the tests see it: its dialog, its working table, the prefix of its amount columns
// (numbered from 1 and ending in "tot"), and how many amounts it has.
struct Sheet {
    const char* dialog;
    const char* table;
    const char* column;
    int amounts;
};
const Sheet kAdditions{"DetAdicionesMH", "TMPFQZNADMINH", "mto_adicion_", 27};
const Sheet kDeductions{"DetDeduccionesMH", "TMPFQZNDEMINH", "mto_deduc_", 8};
// Each test runs once for the additions and once for the deductions.
const std::vector<Sheet> kSheets{kAdditions, kDeductions};

// Fields are numbered from 0 while columns are numbered from 1. Typing in amount(2) fills column
// 3, as in "3=1500".
QString amount(int k) {
    return QStringLiteral("TxtMonto_%1").arg(k);
}

class BlockAssistants : public AssistantsFixture {
protected:
    // sCorrel is "001" only for a sent return. The tipo "M" gives the mining caption; "H" and ""
    // give hydrocarbons.
    std::unique_ptr<AssistantDialog> open(const Sheet& sheet, const QString& annex,
                                          const QString& block, const QString& tipo = "H",
                                          bool historico = false) {
        auto dialog = make<AssistantDialog>(sheet.dialog, {{"sRuc", kDeclarant},
                                                           {"bHistorico", historico},
                                                           {"sCorrel", historico ? "001" : ""},
                                                           {"sNumAnexo", annex},
                                                           {"sNumLote_Con", block},
                                                           {"sTipo", tipo}});
        dialog->showModal();
        return dialog;
    }

    // A working row with the amounts given by position (1-based) and its total.
    void storeRow(const Sheet& sheet, int annex, const QString& block,
                  const std::map<int, QString>& amounts, const QString& total) {
        QStringList columns{"tip_doc_d",  "doc_id_d",  "periodo",
                            "formulario", "nro_anexo", "num_conc_lote"};
        db::Params params{6, kDeclarant, "2006", "0QZN", annex, block};
        // Every amount column gets a value, and an amount not given is stored as empty text rather
        // than NULL. This matches the NULL check in rows().
        for (int k = 1; k <= sheet.amounts; ++k) {
            columns << QString(sheet.column) + QString::number(k);
            params.push_back(amounts.count(k) ? amounts.at(k) : QString());
        }
        columns << QString(sheet.column) + "tot"
                << "cnumero";
        params.push_back(total);
        // "ABCDEF" marks a row the dialog left alone. A row the dialog writes carries "000000"
        // instead.
        params.push_back("ABCDEF");
        // One "?" per column, so the params line up with the columns in order.
        db().execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(sheet.table, columns.join(u','), QStringList(columns.size(), "?").join(u',')),
            params);
    }

    // Each working row as "annex|block|k=amount ...|total|cnumero", the
    // empty amounts left out (and checked to be stored as "").
    QStringList rows(const Sheet& sheet) {
        QStringList out;
        // Rows are ordered by annex and then by block, so each case can state its expected rows as
        // a fixed list.
        db::Query q = db().query(QStringLiteral("SELECT * FROM %1 ORDER BY nro_anexo, "
                                                "num_conc_lote")
                                     .arg(sheet.table));
        while (q.next()) {
            QStringList filled;
            for (int k = 1; k <= sheet.amounts; ++k) {
                const QVariant value = q.value(QString(sheet.column) + QString::number(k));
                // NULL is rejected here, so a dialog that cleared an amount must store it as "".
                EXPECT_FALSE(value.isNull()) << "an empty amount is stored as empty text";
                if (!value.toString().isEmpty()) {
                    filled << QStringLiteral("%1=%2").arg(k).arg(value.toString());
                }
            }
            out << QStringList{q.value("nro_anexo").toString(), q.value("num_conc_lote").toString(),
                               filled.join(u' '), q.value(QString(sheet.column) + "tot").toString(),
                               q.value("cnumero").toString()}
                       .join(u'|');
        }
        return out;
    }
};

// The working row is the block's, whatever annex number it carries: the save
// numbers each table's annexes by place, so a block's row and its statement
// may carry different numbers once the return is opened again.
TEST_F(BlockAssistants, AcceptWritesOrDeletesTheRowOfItsBlockWhateverItsAnnex) {
    using Stored = std::vector<std::pair<int, std::map<int, QString>>>; // annex, amounts
    struct Case {
        const char* name;
        Stored stored;                // rows of block "L-7" before, in this order
        std::map<int, QString> typed; // box index -> text typed over it
        QString total;                // shown before Accept
        QString result;
        QStringList rows; // every working row afterwards
    };
    // "Two rows of the block" shows that only the first row, annex 2, is rewritten: 100 stored
    // plus 250 typed makes 350. The annex-3 row keeps its 105 and its "ABCDEF".
    const std::vector<Case> cases{
        {"nothing typed, no row", {}, {}, "", "", {"1|L-8|2=8|8|ABCDEF"}},
        {"one amount: a row under this annex",
         {},
         {{2, "1500"}},
         "1,500",
         "1500",
         {"1|L-7|3=1500|1500|000000", "1|L-8|2=8|8|ABCDEF"}},
        {"a zero keeps the row",
         {},
         {{0, "0"}},
         "0",
         "0",
         {"1|L-7|1=0|0|000000", "1|L-8|2=8|8|ABCDEF"}},
        {"the row under another annex is shown and rewritten there",
         {{2, {{1, "100"}}}},
         {{1, "250"}},
         "350",
         "350",
         {"1|L-8|2=8|8|ABCDEF", "2|L-7|1=100 2=250|350|000000"}},
        {"two rows of the block: the first takes the amounts",
         {{2, {{1, "100"}}}, {3, {{1, "9"}}}},
         {{1, "250"}},
         "350",
         "350",
         {"1|L-8|2=8|8|ABCDEF", "2|L-7|1=100 2=250|350|000000", "3|L-7|1=9|105|ABCDEF"}},
        {"every amount cleared: every row of the block goes",
         {{2, {{1, "100"}, {2, "5"}}}, {3, {{1, "9"}}}},
         {{0, ""}, {1, ""}},
         "",
         "",
         {"1|L-8|2=8|8|ABCDEF"}},
    };
    for (const Sheet& sheet : kSheets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sheet.dialog) + ": " + c.name);
            db().execute(QStringLiteral("DELETE FROM %1").arg(sheet.table));
            // A row of another block under the same annex. Every case expects it untouched.
            storeRow(sheet, 1, "L-8", {{2, "8"}}, "8"); // another block of this annex
            for (const auto& [annex, amounts] : c.stored) {
                storeRow(sheet, annex, "L-7", amounts, "105");
            }
            // The annex is passed as " 1 ". A row the dialog adds is stored under annex 1.
            auto a = open(sheet, " 1 ", "L-7");
            for (const auto& [k, text] : c.typed) {
                a->setText(amount(k), text);
            }
            // The total shows separators, as in "1,500", while the handed-back result, as in
            // "1500", has none.
            EXPECT_EQ(a->text("TxtTotal"), c.total);
            click(*a, "CmdGrabar");
            EXPECT_TRUE(a->closeRequested());
            EXPECT_EQ(a->member("sTotal").toString(), c.result);
            EXPECT_EQ(rows(sheet), c.rows);
        }
    }
    // No case may raise a message, not even the deletes.
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(BlockAssistants, TheStoredRowIsShownWithItsStoredTotal) {
    for (const Sheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.dialog);
        // Column 3 holds "-500". It shows as 500 in field 2, and an edit adds it as 500: 1,234,567
        // + 1 + 500 = 1,235,068.
        storeRow(sheet, 1, "C-1", {{1, "1234567"}, {3, "-500"}}, "1234999");
        // A second row of the same block, under annex 2. The annex-1 row stored before it is the
        // one the dialog loads.
        storeRow(sheet, 2, "C-1", {{1, "9"}}, "9");
        auto a = open(sheet, "1", "C-1", "M");
        EXPECT_EQ(a->text(amount(0)), "1,234,567");
        EXPECT_EQ(a->text(amount(1)), "");
        EXPECT_EQ(a->text(amount(2)), "500") << "shown without its sign";
        EXPECT_EQ(a->text("TxtTotal"), "1,234,999") << "the stored total, not the sum";
        a->setText(amount(1), "1");
        EXPECT_EQ(a->text("TxtTotal"), "1,235,068") << "an edit adds the amounts up again";

        // An empty block number finds no row to load.
        auto empty = open(sheet, "1", "", "M");
        EXPECT_EQ(empty->text(amount(0)), "") << "no block number loads nothing";
        EXPECT_EQ(empty->text("TxtTotal"), "");
        // The working table refuses an empty block number: told, nothing written.
        const QStringList before = rows(sheet);
        empty->setText(amount(0), "5");
        click(*empty, "CmdGrabar");
        const QStringList messages = takeMessages();
        ASSERT_EQ(messages.size(), 1);
        // Only the error number's prefix is checked. The save is refused and the dialog stays
        // open.
        EXPECT_TRUE(messages.first().startsWith("Error Número : 3315"));
        EXPECT_FALSE(empty->closeRequested());
        EXPECT_EQ(rows(sheet), before);
    }
}

TEST_F(BlockAssistants, CancelAndTheWindowsCloseHandBackTheStoredTotal) {
    struct Case {
        const char* name;
        bool stored;
        bool byWindow;
        QString result;
    };
    // After an edit, Cancel and the window's close both hand back the stored 2500, not the 9,001
    // shown. Without a row, nothing is handed back.
    const std::vector<Case> cases{
        {"Cancel after an edit", true, false, "2500"},
        {"the window closed after an edit", true, true, "2500"},
        {"Cancel with no row", false, false, ""},
    };
    for (const Sheet& sheet : kSheets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sheet.dialog) + ": " + c.name);
            db().execute(QStringLiteral("DELETE FROM %1").arg(sheet.table));
            if (c.stored) {
                storeRow(sheet, 4, "B-2", {{1, "2500"}}, "2500");
            }
            const QStringList before = rows(sheet);
            auto a = open(sheet, "4", "B-2");
            a->setText(amount(0), "9000");
            a->setText(amount(1), "1");
            EXPECT_EQ(a->text("TxtTotal"), "9,001");
            if (c.byWindow) {
                a->closeByWindow();
            } else {
                click(*a, "CmdCancelar");
            }
            EXPECT_TRUE(a->closeRequested());
            EXPECT_EQ(a->member("sTotal").toString(), c.result);
            // Neither way of leaving writes anything.
            EXPECT_EQ(rows(sheet), before);
        }
    }
}

TEST_F(BlockAssistants, ASentReturnIsShownReadOnlyAndCancelHandsBackItsTotal) {
    for (const Sheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.dialog);
        storeRow(sheet, 1, "L-1", {{2, "300"}}, "300");
        const QStringList before = rows(sheet);
        // With bHistorico true, the row is still read from the working table. Column 2's "300"
        // shows in field 1.
        auto a = open(sheet, "1", "L-1", "H", true);
        EXPECT_EQ(a->text(amount(1)), "300");
        EXPECT_TRUE(a->controls().field(amount(0)).locked);
        EXPECT_FALSE(a->controls().frame("CmdGrabar").visible);
        // accept() refuses even though the save button is hidden.
        EXPECT_FALSE(a->accept());
        click(*a, "CmdCancelar");
        EXPECT_EQ(a->member("sTotal").toString(), "300");
        EXPECT_EQ(rows(sheet), before);
    }
}

TEST_F(BlockAssistants, TheCaptionNamesTheIndustryAndTheAnnex) {
    // The industry follows the tipo, the worksheet follows the dialog, and the annex is shown as
    // it was passed.
    EXPECT_EQ(open(kAdditions, "3", "C-9", "M")->caption(),
              "Mineras - Asistente de Cálculo de Adiciones - Anexo 3");
    EXPECT_EQ(open(kDeductions, "12", "L-1", "H")->caption(),
              "Hidrocarburos - Asistente de Cálculo de Deducciones - Anexo 12");
    EXPECT_EQ(open(kDeductions, "2", "L-1", "")->caption(),
              "Hidrocarburos - Asistente de Cálculo de Deducciones - Anexo 2");
}

TEST_F(BlockAssistants, EnterTurnsTheAdditionsToTheirSecondPage) {
    auto a = open(kAdditions, "1", "L-1");
    ControlRegistry& c = a->controls();
    // Shows the visibility of the two frames, then the page, as in "10 1" for the first frame on
    // page 1.
    const auto page = [&c, &a] {
        return QStringLiteral("%1%2 %3")
            .arg(c.frame("fraAdicion01").visible)
            .arg(c.frame("fraAdicion02").visible)
            .arg(a->page());
    };
    const details::DialogPages& pages = a->layout().pages;
    EXPECT_EQ(pages.bar, "VScroll1");
    EXPECT_EQ(pages.minimum, 1);
    EXPECT_EQ(pages.maximum(), 2);
    // Fields 0 to 12 sit on page 1 and fields 13 to 26 on page 2.
    EXPECT_EQ(pages.pageOf(amount(12)), 1);
    EXPECT_EQ(pages.pageOf(amount(13)), 2);
    EXPECT_EQ(page(), "10 1");
    // A key the filter returns unchanged goes through as typed. A returned 0 swallows it, as it
    // does the letter 'x'.
    EXPECT_EQ(c.filterKey(amount(11), 13), 13) << "Enter moves on from any other box";
    EXPECT_EQ(c.takeFocusRequest(), "");
    EXPECT_EQ(c.filterKey(amount(12), '7'), '7');
    EXPECT_EQ(c.filterKey(amount(12), 'x'), 0);

    // Enter on the last box of page 1 is swallowed. It turns to page 2 and asks for the focus on
    // field 13.
    EXPECT_EQ(c.filterKey(amount(12), 13), 0);
    EXPECT_EQ(page(), "01 2");
    EXPECT_EQ(c.takeFocusRequest(), amount(13));

    // Enter on the last box of all is swallowed too, but the page does not change.
    EXPECT_EQ(c.filterKey(amount(26), 13), 0);
    EXPECT_EQ(page(), "01 2");
    EXPECT_EQ(c.takeFocusRequest(), amount(26)) << "already on the second page: the focus stays";

    // Turning back to page 1 asks for the focus on its first box.
    a->setPage(1);
    EXPECT_EQ(page(), "10 1");
    EXPECT_EQ(c.takeFocusRequest(), amount(0));

    auto d = open(kDeductions, "1", "L-1");
    EXPECT_EQ(d->controls().filterKey(amount(7), 13), 13) << "the deductions have one page";
}

TEST_F(BlockAssistants, TheAnnexDialogsOpenThemByKeyAndWriteTheTotalBack) {
    // Runs on the dialog that fAbreFormulario opens. It types 4200 in field 4, which is column 5,
    // and saves.
    scripts.push_back([](details::DetailDialog& dialog) {
        auto& a = dynamic_cast<AssistantDialog&>(dialog);
        a.controls().raise(amount(4), ControlEvent::GotFocus);
        typeInto(a, amount(4), "4200");
        a.controls().raise(amount(4), ControlEvent::LostFocus);
        click(a, "CmdGrabar");
    });
    const QVariant total =
        fAbreFormulario(kDeclarant, 1, "DetDeduccionesMH", "", "", false, "", {"5", "U-77", "M"},
                        app.services.util, app.services.forms);
    EXPECT_EQ(total.toString(), "4200");
    EXPECT_EQ(rows(kDeductions), QStringList{"5|U-77|5=4200|4200|000000"});
}

} // namespace

} // namespace kvr::test
