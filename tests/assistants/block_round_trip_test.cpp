// The additions and deductions of a mining concession or hydrocarbons block
// through a save and a reopening: typed in the assistant of the second of two
// statements, stored, found again by the block once the save has numbered
// each table's annexes by place, changed and stored again as one row.
#include "details_fixture.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_save.h"
#include "opening_fixture.h"
#include "register_assistants.h"
#include "return_control_names.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kvr::test {
namespace {

QString line(int n) {
    return QStringLiteral("TxtValor") + QString::number(n);
}

QString amount(int k) {
    return QStringLiteral("TxtMonto_%1").arg(k);
}

// What tells the two industries apart.
struct Industry {
    const char* name;
    const char* answerBox; // the stored answer "Si" of its question
    QLatin1StringView list;
    QString newButton;
    QString modifyButton;
    const char* table;
    const char* keyColumn;
    int additionsLine;
    int deductionsLine;
    int rateLine;
};
const Industry kMining{"mining",
                       "822",
                       ctl::grdMineria,
                       ctl::cmdMineria[0],
                       ctl::cmdMineria[1],
                       "FQZNMINERIA",
                       "nro_concesion",
                       17,
                       18,
                       24};
const Industry kHydrocarbons{"hydrocarbons",
                             "820",
                             ctl::grdHidrocarburos,
                             ctl::cmdHidrocarburos[0],
                             ctl::cmdHidrocarburos[1],
                             "FQZNHIDROCAR",
                             "nro_lote",
                             18,
                             19,
                             25};

// The additions or the deductions.
struct Itemised {
    const char* name;
    const char* table;
    const char* column;          // the amounts are <column>1, ...; the total <column>tot
    const char* statementColumn; // the statement's line of their total
    bool additions;
};
const Itemised kAdditions{"additions", "FQZNADMINH", "mto_adicion_", "mto_adiciones", true};
const Itemised kDeductions{"deductions", "FQZNDEMINH", "mto_deduc_", "mto_deduccione", false};

// One industry's statements with their additions or deductions, and the
// statements stored by each save: "annex|number|total of the itemised line".
struct Case {
    const Industry* industry;
    const Itemised* itemised;
    QStringList statementsSaved;   // after the first save
    QStringList statementsResaved; // after the second
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.industry->name << ' ' << c.itemised->name;
}

// A stored return of the taxpayer, not a rectification, with one industry
// answered "Si" and its list of statements empty; its industry assistants
// and statements are the real dialogs, each run by the next script.
class BlockRoundTrip : public testing::TestWithParam<Case> {
protected:
    BlockRoundTrip() {
        installFrmQZNHandlers(world.form);
        details::registerDetailDialogs(world.forms, services(), presenter());
        assistants::registerAssistants(world.forms, services(), presenter());
    }

    std::function<details::DetailServices()> services() {
        return [this] {
            details::DetailServices s{world.db(), world.messages, world.util, busy, world.forms};
            s.exchange = &world.exchange;
            s.clock = &clock;
            return s;
        };
    }
    details::DetailDialog::Presenter presenter() {
        return [this](details::DetailDialog& dialog) {
            ASSERT_LT(opened, scripts.size()) << "a dialog nobody expected";
            scripts[opened++](dialog);
        };
    }

    void storeReturn(const Industry& industry) {
        insertHeader(world.db(), kRuc, "0", 9);
        for (const char* casilla : {"805", "878", "822", "820"}) {
            insertBox(world.db(), casilla,
                      casilla == QLatin1String(industry.answerBox) ? "1" : "0");
        }
    }

    // Types into an amount of an assistant as the user does: the box taken,
    // the keys, the box left.
    static void typeAmount(details::DetailDialog& d, int k, const QString& text) {
        d.controls().raise(amount(k), ControlEvent::GotFocus);
        typeInto(d, amount(k), text);
        d.controls().raise(amount(k), ControlEvent::LostFocus);
    }

    bool save() { return FrmQZNSave(world.form).CmdGrabar_Click(); }

    // The statements: "annex|number|total of the itemised line".
    QStringList statements(const Industry& industry, const Itemised& itemised) {
        return world.rows(QStringLiteral("SELECT nro_anexo, %1, %2 FROM %3 ORDER BY nro_anexo")
                              .arg(QString::fromLatin1(industry.keyColumn),
                                   QString::fromLatin1(itemised.statementColumn),
                                   QString::fromLatin1(industry.table)));
    }
    // The itemised rows of a table: "annex|block|first amount|second amount|total".
    QStringList itemisedRows(const QString& table, const Itemised& itemised) {
        const QString c = QString::fromLatin1(itemised.column);
        return world.rows(QStringLiteral("SELECT nro_anexo, num_conc_lote, %1, %2, %3 FROM %4 "
                                         "ORDER BY nro_anexo, num_conc_lote")
                              .arg(c + u'1', c + u'2', c + QStringLiteral("tot"), table));
    }

    ReturnWorld world;
    NoBusyState busy;
    FixedClock clock{QDateTime(QDate(2007, 3, 15), QTime(10, 0))};
    std::vector<std::function<void(details::DetailDialog&)>> scripts;
    std::size_t opened = 0;
};

TEST_P(BlockRoundTrip, TheItemisedRowsOfABlockAreFoundAgainAfterASave) {
    const Case& c = GetParam();
    const Industry& industry = *c.industry;
    const bool mining = c.industry == &kMining;
    const QString first = mining ? "C001" : "L001";
    const QString second = mining ? "C002" : "L002";
    const int itemisedLine =
        c.itemised->additions ? industry.additionsLine : industry.deductionsLine;
    const QString table = QString::fromLatin1(c.itemised->table);
    storeReturn(industry);
    ASSERT_TRUE(world.openStored());
    world.messages.clear();

    // New: the first statement without itemised amounts, then the second,
    // whose line opens its assistant.
    scripts.push_back([&](details::DetailDialog& d) {
        typeValidStatement(d, first, industry.rateLine);
        click(d, "CmdGrabar");
        typeValidStatement(d, second, industry.rateLine);
        typeInto(d, line(itemisedLine), "\r");
        click(d, "CmdGrabar");
        click(d, "CmdCancelar");
    });
    scripts.push_back([](details::DetailDialog& d) {
        typeAmount(d, 0, "500");
        click(d, "CmdGrabar");
    });
    world.controls.raise(industry.newButton, ControlEvent::Click);
    ASSERT_EQ(opened, 2U);
    EXPECT_EQ(world.messages.shown().size(), 0U);

    ASSERT_TRUE(save());
    EXPECT_EQ(statements(industry, *c.itemised), c.statementsSaved);
    // Numbered by place in its own table: the block's row is annex 1.
    EXPECT_EQ(itemisedRows(table, *c.itemised), QStringList{"1|" + second + "|500||500"});

    // Reopened: Modificar on the second statement, Enter on its line.
    ASSERT_TRUE(world.openStored());
    QueryTableModel& list = world.form.list(industry.list);
    ASSERT_EQ(list.rowCount(), 2);
    list.setCurrentRow(1);
    QStringList shown; // the assistant's first amount and total as it opens
    scripts.push_back([&](details::DetailDialog& d) {
        EXPECT_EQ(d.controls().field(line(0)).text, second);
        typeInto(d, line(itemisedLine), "\r");
        click(d, "CmdGrabar");
    });
    scripts.push_back([&](details::DetailDialog& d) {
        shown << d.controls().field(amount(0)).text << d.controls().field("TxtTotal").text;
        typeAmount(d, 1, "100");
        click(d, "CmdGrabar");
    });
    world.controls.raise(industry.modifyButton, ControlEvent::Click);
    ASSERT_EQ(opened, 4U);
    EXPECT_EQ(shown, (QStringList{"500", "500"}));
    // One working row for the block.
    EXPECT_EQ(itemisedRows("TMP" + table, *c.itemised),
              QStringList{"1|" + second + "|500|100|600"});

    ASSERT_TRUE(save());
    EXPECT_EQ(statements(industry, *c.itemised), c.statementsResaved);
    EXPECT_EQ(itemisedRows(table, *c.itemised), QStringList{"1|" + second + "|500|100|600"});
}

INSTANTIATE_TEST_SUITE_P(
    IndustriesAndItems, BlockRoundTrip,
    testing::Values(
        Case{&kMining, &kAdditions, {"1|C001|", "2|C002|500"}, {"1|C001|", "2|C002|600"}},
        Case{&kMining, &kDeductions, {"1|C001|", "2|C002|-500"}, {"1|C001|", "2|C002|-600"}},
        Case{&kHydrocarbons, &kAdditions, {"1|L001|", "2|L002|500"}, {"1|L001|", "2|L002|600"}},
        Case{&kHydrocarbons, &kDeductions, {"1|L001|", "2|L002|-500"}, {"1|L001|", "2|L002|-600"}}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(info.param.industry->name) + "_" + info.param.itemised->name;
    });

} // namespace
} // namespace kvr::test
