#include "balance_account_item.h"
#include "details_fixture.h"
#include "displaced_database.h"

#include <array>

namespace kvr::test {
namespace {

using details::DetailDialog;

const QString kAccounts = QStringLiteral("cboCuentas");

// The fourteen boxes in the column order.
const QStringList kBoxes{"txtSaldoIni_0",        "txtSaldoIni_1",       "txtMovEjer_0",
                         "txtMovEjer_1",         "txtSumaMayor_0",      "txtSumaMayor_1",
                         "txtSaldo_0",           "txtSaldo_1",          "txtTransferCancela_0",
                         "txtTransferCancela_1", "txtCuentasBalance_0", "txtCuentasBalance_1",
                         "txtResultados_0",      "txtResultados_1"};
const QStringList kColumns{"saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h",
                           "suma_mayor_d", "suma_mayor_h", "saldo_deudor", "saldo_acreed",
                           "tran_cance_d", "tran_cance_h", "cuenta_bal_a", "cuenta_bal_p",
                           "result_nat_p", "result_nat_g"};

using Amounts = std::array<const char*, 14>;
const Amounts kEmpty{"", "", "", "", "", "", "", "", "", "", "", "", "", ""};

// A chart of four accounts (two balance-sheet, two results) and a working
// trial balance that also holds an account the chart does not have.
struct TrialBalanceEditor : DetailsFixture {
    TrialBalanceEditor() {
        db().execute("DELETE FROM FMBWBALCUEN");
        db().execute("DELETE FROM TMPFMBWBALANCE");
        for (const auto& [code, name, kind] : {std::tuple{"10", "CAJA Y BANCOS", "1"},
                                               {"12", "CLIENTES", "1"},
                                               {"60", "COMPRAS", "2"},
                                               {"70", "VENTAS", "2"}}) {
            db().execute("INSERT INTO FMBWBALCUEN (codigo, descrip, indica) VALUES (?, ?, ?)",
                         {code, name, kind});
        }
        for (const char* code : {"10", "12", "60", "70", "99"}) {
            db().execute("INSERT INTO TMPFMBWBALANCE (codigo, descrip) VALUES (?, ?)",
                         {code, QStringLiteral("CUENTA ") + code});
        }
    }

    void store(const QString& code, const Amounts& amounts) {
        for (int k = 0; k < 14; ++k) {
            db().execute(QStringLiteral("UPDATE TMPFMBWBALANCE SET %1 = ? WHERE codigo = ?")
                             .arg(kColumns[k]),
                         {QString::fromLatin1(amounts[static_cast<std::size_t>(k)]), code});
        }
    }

    std::unique_ptr<DetailDialog> open(const QString& code) {
        exchange.gsCodCuenta = code;
        auto dialog = make("frmDetalleBalance", {});
        dialog->showModal();
        return dialog;
    }

    // The stored amounts of an account; a Null column reads "<null>".
    QStringList stored(const QString& code) {
        QStringList values;
        db::Query q = db().query(QStringLiteral("SELECT %1 FROM TMPFMBWBALANCE WHERE codigo = ?")
                                     .arg(kColumns.join(", ")),
                                 {code});
        EXPECT_TRUE(q.next());
        for (int k = 0; k < 14; ++k) {
            values << (q.value(k).isNull() ? QStringLiteral("<null>") : q.value(k).toString());
        }
        return values;
    }
};

QStringList texts(const DetailDialog& dialog) {
    QStringList values;
    for (const QString& box : kBoxes) {
        values << dialog.controls().field(box).text;
    }
    return values;
}

QStringList listOf(const Amounts& amounts) {
    QStringList values;
    for (const char* a : amounts) {
        values << QString::fromLatin1(a);
    }
    return values;
}

// One character per pair: "T" typed (enabled, white), "-" locked on the button face.
QString states(const DetailDialog& dialog) {
    QString pairs;
    for (int k = 0; k < 14; k += 2) {
        const Box& a = dialog.controls().field(kBoxes[k]);
        const Box& b = dialog.controls().field(kBoxes[k + 1]);
        EXPECT_EQ(a.enabled, b.enabled);
        EXPECT_EQ(a.color, a.enabled ? BoxColor::White : BoxColor::Grey);
        pairs += a.enabled ? u'T' : u'-';
    }
    return pairs;
}

TEST(BalanceAccountItem, CarriesTheWholeRowAtFixedPositions) {
    ScriptedMessages messages;
    const cUtilitarios util(messages);
    QStringList amounts(14);
    amounts[3] = "1500";
    amounts[13] = "7";
    const QString item = details::balance_item::build(util, "10", "CAJA", amounts, "1");
    EXPECT_EQ(item.size(), 378);
    EXPECT_EQ(item.left(6), "10    ");
    EXPECT_EQ(item.mid(6, 4), "CAJA");
    // Slot k starts at position 89 + 20k (1-based).
    EXPECT_EQ(item.mid(88 + 20 * 3, 20), QString(16, u' ') + "1500");
    EXPECT_EQ(item.mid(88 + 20 * 13, 20).trimmed(), "7");
    EXPECT_EQ(item.right(10), QString(9, u' ') + "1");
    EXPECT_EQ(details::balance_item::amount(item, 3), "1500");
    EXPECT_EQ(details::balance_item::amount(item, 0), "");
    EXPECT_EQ(details::balance_item::kind(item), "1");
    EXPECT_EQ(details::balance_item::code(item), "10");

    QStringList other(14, "1");
    const QString rebuilt = details::balance_item::withAmounts(util, item, other);
    EXPECT_EQ(rebuilt.size(), 378);
    EXPECT_EQ(rebuilt.left(88), item.left(88));
    EXPECT_EQ(rebuilt.right(10), item.right(10));
    EXPECT_EQ(details::balance_item::amount(rebuilt, 3), "1");
}

// Selecting an account assigns its stored amounts in the column order, each
// box's rule firing at once, then applies the state of the account's kind.
TEST_F(TrialBalanceEditor, SelectingAnAccountFillsTheBoxesInColumnOrder) {
    struct Case {
        const char* code;
        Amounts stored;
        Amounts shown;
        const char* pairs;
    };
    const Case cases[] = {
        // A balance-sheet account stored as accepted: shown as stored.
        {"10",
         {"1000", "", "500", "300", "1500", "300", "1200", "0", "", "", "1200", "0", "", ""},
         {"1000", "", "500", "300", "1500", "300", "1200", "0", "", "", "1200", "0", "", ""},
         "TT--T--"},
        // Stale derived amounts: Sumas del Mayor and Cuentas de Balance keep
        // what is stored (they are assigned after the rules that wrote them),
        // Saldos follow the stored sums and transfers (the transfer assigned
        // after them reruns the balance), Resultados are emptied.
        {"12",
         {"100", "", "", "", "900", "", "5", "5", "50", "", "7", "7", "3", "3"},
         {"100", "", "", "", "900", "", "900", "0", "50", "", "7", "7", "", ""},
         "TT--T--"},
        // A results account: its opening balance is emptied and locked.
        {"60",
         {"400", "", "200", "900", "200", "900", "0", "700", "", "", "", "", "0", "700"},
         {"", "", "200", "900", "200", "900", "0", "700", "", "", "", "", "0", "700"},
         "-T--T--"},
        // An account the chart does not hold: everything emptied and locked.
        {"99",
         {"5", "6", "7", "8", "9", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         kEmpty,
         "-------"},
    };
    for (const Case& c : cases) {
        store(c.code, c.stored);
        const auto dialog = open(c.code);
        EXPECT_EQ(texts(*dialog), listOf(c.shown)) << c.code;
        EXPECT_EQ(states(*dialog), c.pairs) << c.code;
    }
}

// Typing runs the rules at each keystroke.
TEST_F(TrialBalanceEditor, TypingDerivesSumsBalancesAndTheirDistribution) {
    struct Case {
        const char* code;
        std::vector<std::pair<int, const char*>> typed; // box index, keys
        Amounts shown;
    };
    const Case cases[] = {
        {"10",
         {{0, "1000"}, {2, "500"}, {3, "300"}},
         {"1000", "", "500", "300", "1500", "300", "1200", "0", "", "", "1200", "0", "", ""}},
        // A credit balance after transfers is a liability.
        {"10",
         {{0, "1000"}, {2, "500"}, {3, "300"}, {8, "0"}, {9, "1500"}},
         {"1000", "", "500", "300", "1500", "300", "1200", "0", "0", "1500", "0", "300", "", ""}},
        // A results account: a credit balance is a gain.
        {"60",
         {{2, "200"}, {3, "900"}},
         {"", "", "200", "900", "200", "900", "0", "700", "", "", "", "", "0", "700"}},
        // Equal sums, no transfers.
        {"70",
         {{2, "100"}, {3, "100"}},
         {"", "", "100", "100", "100", "100", "0", "0", "", "", "", "", "0", "0"}},
        // No account selected: the sums are 0 and nothing else moves.
        {"XX", {{0, "55"}}, {"55", "", "", "", "0", "0", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const auto dialog = open(c.code);
        for (const auto& [k, keys] : c.typed) {
            typeInto(*dialog, kBoxes[k], keys);
        }
        EXPECT_EQ(texts(*dialog), listOf(c.shown)) << c.code;
    }
}

TEST_F(TrialBalanceEditor, AceptarWritesTheFourteenColumnsAndMovesOn) {
    const auto dialog = open("10");
    typeInto(*dialog, kBoxes[0], "007");
    typeInto(*dialog, kBoxes[2], "500");
    dialog->controls().takeFocusRequest();
    click(*dialog, "CmdGrabar");

    // Typed as typed, an empty box as the empty text (never Null).
    EXPECT_EQ(stored("10"),
              listOf({"007", "", "500", "", "507", "0", "507", "0", "", "", "507", "0", "", ""}));
    EXPECT_TRUE(takeMessages().isEmpty());
    const ComboState& accounts = dialog->controls().combo(kAccounts);
    EXPECT_EQ(accounts.listIndex(), 1);
    EXPECT_EQ(details::balance_item::code(accounts.text()), "12");
    // The accepted account's item carries its new amounts.
    EXPECT_EQ(details::balance_item::amount(accounts.items().at(0), 0), "007");
    // From a balance-sheet account to another: the opening balance takes the focus.
    EXPECT_EQ(dialog->controls().takeFocusRequest(), "txtSaldoIni_0");
    EXPECT_FALSE(dialog->closeRequested());
}

TEST_F(TrialBalanceEditor, AceptarOnTheLastAccountKeepsItSelected) {
    store("99", {"5", "6", "7", "8", "9", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    const auto dialog = open("99");
    click(*dialog, "CmdGrabar");
    EXPECT_EQ(stored("99"), listOf(kEmpty));
    EXPECT_EQ(dialog->controls().combo(kAccounts).listIndex(), 4);
    // Saved an account of no kind: the focus stays on the button.
    EXPECT_EQ(dialog->controls().takeFocusRequest(), "");
}

TEST_F(TrialBalanceEditor, AceptarWithoutAnAccountWritesNothing) {
    const auto dialog = open("XX");
    EXPECT_EQ(dialog->controls().combo(kAccounts).listIndex(), -1);
    EXPECT_EQ(states(*dialog), "TTTTTTT");
    typeInto(*dialog, kBoxes[0], "55");
    click(*dialog, "CmdGrabar");
    EXPECT_EQ(takeMessages(), QStringList{"Seleccione una cuenta."});
    for (const char* code : {"10", "12", "60", "70", "99"}) {
        EXPECT_EQ(stored(code), QStringList(14, "<null>")) << code;
    }
    EXPECT_FALSE(dialog->closeRequested());
}

TEST_F(TrialBalanceEditor, ARefusedWriteKeepsTheAccountOnShow) {
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON TMPFMBWBALANCE "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto dialog = open("10");
    typeInto(*dialog, kBoxes[0], "1");
    click(*dialog, "CmdGrabar");
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Error Número : ")) << messages[0].toStdString();
    EXPECT_EQ(dialog->controls().combo(kAccounts).listIndex(), 0);
    EXPECT_EQ(dialog->controls().field(kBoxes[0]).text, "1");
    EXPECT_EQ(details::balance_item::amount(dialog->controls().combo(kAccounts).text(), 0), "");
}

// The database file moved away or replaced while Aceptar writes the
// account, or while its commit writes the file: never told as done, nothing
// of it at the path, and the account stays on show with what was typed.
struct TrialBalanceEditorDuringDisplacement : TrialBalanceEditor,
                                              testing::WithParamInterface<DuringCommand> {};

TEST_P(TrialBalanceEditorDuringDisplacement, AceptarIsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    const auto dialog = open("10");
    typeInto(*dialog, kBoxes[0], "1");
    const QString path = database.path();
    const DisplacedDuringCommand displaced(path, how, moment);

    click(*dialog, "CmdGrabar");

    ASSERT_TRUE(displaced.displaced());
    EXPECT_EQ(takeMessages(), QStringList{"Error Número : 3024\n" + toldText(path, how, moment)});
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_EQ(dialog->controls().combo(kAccounts).listIndex(), 0);
    EXPECT_EQ(dialog->controls().field(kBoxes[0]).text, "1");
}

INSTANTIATE_TEST_SUITE_P(Displacements, TrialBalanceEditorDuringDisplacement, duringCommand(),
                         nameOfCase);

TEST_F(TrialBalanceEditor, SalirDropsWhatWasNotAccepted) {
    const auto dialog = open("10");
    typeInto(*dialog, kBoxes[0], "1000");
    click(*dialog, "cmdCerrar");
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(stored("10"), QStringList(14, "<null>"));
}

} // namespace
} // namespace kvr::test
