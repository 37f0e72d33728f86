/*
 * Tests the dialog behind box 127 of the return. The user types boxes 202, 203 and 204, box 127
 * shows 202 minus the sum of 203 and 204, and accepting writes the boxes to DET for period 2006
 * and form 0QZN and hands back the total in parentheses. openBox queues the user's script and goes
 * through fAbreFormulario, returning the text handed back; make127 builds and shows the dialog
 * directly so a test can act on it and inspect it. boxRows, codes and header read DET and CAB
 * back, and storeBox seeds rows, so each test compares the stored state after the dialog has run.
 * Further cases cover a failure inside the save, a database file displaced mid-command, sent
 * returns and an abandoned new return.
 */
#include "details_fixture.h"
#include "displaced_database.h"
#include "form_dispatcher.h"
#include "placeholder_header.h"

namespace kvr::test {
namespace {

using details::DetailDialog;

// cmdAccion_0 accepts and cmdAccion_1 leaves. kTooMuch is the exact refusal text, leading space
// included.
const QString kAccept = QStringLiteral("cmdAccion_0");
const QString kPriorCreditLeave = QStringLiteral("cmdAccion_1");
const QString kTooMuch =
    QStringLiteral(" La casilla 202 no puede ser menor a la suma de la casilla 203 + 204.");

struct PriorYearCredit : DetailsFixture {
    // Opens box 127 as the return form does, the user doing `user`; the text
    // handed back.
    QString openBox(const std::function<void(DetailDialog&)>& user, int accion = 0,
                    const QString& box127 = QString(), const QString& ruc = kDeclarant,
                    bool historico = false, const QString& correl = QString()) {
        // The script is queued before the call, so it is waiting for the dialog that
        // fAbreFormulario opens.
        scripts.push_back(user);
        // dispatchResultText turns the call's result into the text handed back, such as (400).
        return dispatchResultText(fAbreFormulario(ruc, accion, "frmAnexo127", box127, "", historico,
                                                  correl, {}, app.services.util,
                                                  app.services.forms));
    }

    // sTotal is the box 127 text the dialog starts with, and it stays as a member while the dialog
    // is open. The dialog is shown before it is returned.
    std::unique_ptr<DetailDialog> make127(int accion, const QString& total = QString()) {
        auto dialog = make("frmSaldoFavorEjercAnt", {{"sRuc", kDeclarant},
                                                     {"iAccion", accion},
                                                     {"bHistorico", false},
                                                     {"sCorrel", ""},
                                                     {"sTotal", total}});
        dialog->showModal();
        return dialog;
    }

    // The DET rows of boxes 202 to 204 of the return: box, value, control code.
    QStringList boxRows() {
        QStringList rows;
        // val(Casilla) compares the box text as a number. Each row reads box=value/idcasilla;
        // cNumero is fetched but not included.
        db::Query q = db().query("SELECT Casilla, i_valor, idcasilla, cNumero FROM DET "
                                 "WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = '2006' "
                                 "AND FORMULARIO = '0QZN' AND val(Casilla) BETWEEN 202 AND 204 "
                                 "ORDER BY Casilla",
                                 {kDeclarant});
        while (q.next()) {
            rows << q.text(0) + u'=' + q.text(1) + u'/' + q.text(2);
        }
        return rows;
    }
    QStringList codes() {
        QStringList codes;
        // The control codes of every DET row of the declarant, across all forms and periods, in
        // box order.
        db::Query q =
            db().query("SELECT cNumero FROM DET WHERE DOC_ID_D = ? ORDER BY Casilla", {kDeclarant});
        while (q.next()) {
            codes << q.text(0);
        }
        return codes;
    }
    // The header of the return: "<none>", or its cNumero, fec_pro and estado.
    QString header() {
        db::Query q = db().query("SELECT cNumero, fec_pro, estado FROM CAB WHERE DOC_ID_D = ? "
                                 "AND TIP_DOC_D = 6 AND PERIODO = '2006' AND FORMULARIO = '0QZN'",
                                 {kDeclarant});
        if (!q.next()) {
            return "<none>";
        }
        QStringList columns;
        for (int i = 0; i < 3; ++i) {
            // A null column reads <null>, so the placeholder's missing date and state can be told
            // apart from empty text.
            columns << (q.value(i).isNull() ? QStringLiteral("<null>") : q.text(i));
        }
        return columns.join(u'|');
    }
    // Seeds one box row with idcasilla 01 and cNumero 123. When correl is given, the row also gets
    // the Correl column, which the HDET rows of a sent return use.
    void storeBox(const char* table, const char* box, const char* value,
                  const char* correl = nullptr) {
        if (correl) {
            db().execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                        "Correl, Casilla, i_valor, idcasilla, cNumero) "
                                        "VALUES (6, ?, '2006', '0QZN', ?, ?, ?, '01', '123')")
                             .arg(table),
                         {kDeclarant, correl, box, value});
        } else {
            db().execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                        "Casilla, i_valor, idcasilla, cNumero) "
                                        "VALUES (6, ?, '2006', '0QZN', ?, ?, '01', '123')")
                             .arg(table),
                         {kDeclarant, box, value});
        }
    }
};

// The user empties the three fields, types the values and clicks the button.
std::function<void(DetailDialog&)> typing(const QString& v202, const QString& v203,
                                          const QString& v204, const QString& button = kAccept) {
    return [=](DetailDialog& dialog) {
        for (const auto& [field, value] : {std::pair{QStringLiteral("TxtValor202"), v202},
                                           {QStringLiteral("TxtValor203"), v203},
                                           {QStringLiteral("TxtValor204"), v204}}) {
            // Each field is emptied first, so the typed value replaces whatever the dialog loaded
            // from stored boxes.
            dialog.controls().setFieldText(field, QString());
            typeInto(dialog, field, value);
        }
        click(dialog, button);
    };
}

// A new return: the boxes and the placeholder header are written at once,
// under the trimmed RUC; each row with its control code over the key, the box
// and the value.
TEST_F(PriorYearCredit, WritesTheBoxesWithTheirCodeAndThePlaceholderHeader) {
    // After the save only 202 and 203 remain, so the stored row of the box now left empty is
    // removed.
    storeBox("DET", "204", "9"); // an old value of a box now left empty
    // The RUC has two trailing spaces, yet the rows are still found under kDeclarant.
    const QString padded = QString::fromLatin1(kDeclarant) + "  ";
    // 1000 − 600 = 400, handed back as (400).
    EXPECT_EQ(openBox(typing("1000", "600", ""), 0, QString(), padded), "(400)");
    EXPECT_EQ(boxRows(), (QStringList{"202=1000/01", "203=600/01"}));
    const QStringList first = codes();
    ASSERT_EQ(first.size(), 2);
    for (const QString& code : first) {
        // Each code has six characters, none is 000000, and the two codes differ.
        EXPECT_EQ(code.size(), 6);
        EXPECT_NE(code, "000000");
    }
    EXPECT_NE(first[0], first[1]);
    // The placeholder header carries cNumero 0 and no date or state.
    EXPECT_EQ(header(), "0|<null>|<null>");

    // Accepted again unchanged (the stored values fill the fields): the same codes.
    EXPECT_EQ(openBox([](DetailDialog& d) { click(d, kAccept); }), "(400)");
    // Saving unchanged rows keeps their codes rather than giving them new ones.
    EXPECT_EQ(codes(), first);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(PriorYearCredit, AFailureBetweenTheWritesLeavesNothing) {
    // The trigger refuses only box 204, so the save fails after 202 and 203 could already have
    // been written. Neither those rows nor a header remain afterwards.
    db().execute("CREATE TRIGGER refuse204 BEFORE INSERT ON DET WHEN NEW.Casilla = '204' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto dialog = make127(0, "77");
    typing("1000", "600", "400")(*dialog);
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The failure is reported once, with the Error Número prefix.
    EXPECT_TRUE(messages[0].startsWith("Error Número : ")) << messages[0].toStdString();
    EXPECT_EQ(boxRows(), QStringList());
    EXPECT_EQ(header(), "<none>");
    // The dialog stays open and sTotal still holds the 77 it came with, so nothing is handed back.
    EXPECT_FALSE(dialog->closeRequested());
    EXPECT_EQ(dialog->member("sTotal").toString(), "77");
}

// The database file moved away or replaced while Aceptar writes the boxes,
// or while its commit writes the file: never told as done, nothing of it at
// the path, and the dialog stays open handing nothing back.
struct PriorYearCreditDuringDisplacement : PriorYearCredit,
                                           testing::WithParamInterface<DuringCommand> {};

TEST_P(PriorYearCreditDuringDisplacement, AceptarIsNeverToldAsDone) {
    // Each parameter names how the file is displaced and at which moment. The displacement is set
    // up on the database path before the user acts.
    const auto [how, moment] = GetParam();
    const auto dialog = make127(0, "77");
    const QString path = database.path();
    const DisplacedDuringCommand displaced(path, how, moment);

    typing("1000", "600", "400")(*dialog);

    ASSERT_TRUE(displaced.displaced());
    // Exactly one message is expected: error 3024, followed by the text toldText gives for this
    // way and moment.
    EXPECT_EQ(takeMessages(), QStringList{"Error Número : 3024\n" + toldText(path, how, moment)});
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_FALSE(dialog->closeRequested());
    EXPECT_EQ(dialog->member("sTotal").toString(), "77");
}

INSTANTIATE_TEST_SUITE_P(Displacements, PriorYearCreditDuringDisplacement, duringCommand(),
                         nameOfCase);

// A stored header with its own cNumero, date and state must come through unchanged both for a new
// return (accion 0) and for a stored one (accion 1).
TEST_F(PriorYearCredit, TouchesNoExistingHeader) {
    db().execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, fec_pro, estado, "
                 "cNumero) VALUES (6, ?, '2006', '0QZN', '15/03/2007', 1, '482913')",
                 {kDeclarant});
    // A new return meeting a stored header, and a stored return.
    for (const int accion : {0, 1}) {
        EXPECT_EQ(openBox(typing("5", "", ""), accion), "(5)");
        EXPECT_EQ(header(), "482913|15/03/2007|1") << accion;
    }
    db().execute("DELETE FROM CAB");
    // With no header present, a stored return writes its box but adds no placeholder header.
    EXPECT_EQ(openBox(typing("5", "", ""), 1), "(5)");
    EXPECT_EQ(header(), "<none>");
    EXPECT_EQ(boxRows(), QStringList{"202=5/01"});
}

// What box 127 shows while typing and what the dialog hands back.
TEST_F(PriorYearCredit, TotalAndResultText) {
    struct Case {
        const char* v202;
        const char* v203;
        const char* v204;
        const char* shown;
        const char* result;
        const char* message;
    };
    // The dialog opens as a stored return with (1,500) in box 127. 1000 − 600 − 400 = 0; amounts
    // show with comma separators and without leading zeros, and all-empty fields show and hand
    // back nothing. A refused save keeps the dialog open, so the script leaves by Salir, which
    // hands back the (1,500) the dialog came with, and 127 shows 0 instead of the negative
    // difference.
    const Case cases[] = {
        {"1000", "600", "400", "0", "(0)", ""},
        {"1500000", "", "", "1,500,000", "(1,500,000)", ""},
        {"00150", "", "", "150", "(150)", ""},
        {"", "", "", "", "", ""},
        // Refused: the total never shows below zero.
        {"1000", "600", "401", "0", "(1,500)", " La casilla"},
        {"", "5", "", "0", "(1,500)", " La casilla"},
    };
    for (const Case& c : cases) {
        // Accion 1 loads stored boxes, so DET is emptied before each case.
        db().execute("DELETE FROM DET");
        QString shown;
        const QString result = openBox(
            [&](DetailDialog& d) {
                typing(c.v202, c.v203, c.v204)(d);
                // Read straight after typing, before the dialog may close.
                shown = d.controls().field("TxtValor127").text;
                if (!d.closeRequested()) {
                    click(d, kPriorCreditLeave);
                }
            },
            1, "(1,500)");
        EXPECT_EQ(shown, c.shown) << c.v202 << "/" << c.v203 << "/" << c.v204;
        EXPECT_EQ(result, c.result) << c.v202 << "/" << c.v203 << "/" << c.v204;
        const QStringList messages = takeMessages();
        if (*c.message) {
            EXPECT_EQ(messages, QStringList{kTooMuch});
            // A refused save writes no boxes.
            EXPECT_EQ(boxRows(), QStringList());
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
    }
    // Typed with leading zeros, stored and shown again as a whole number.
    db().execute("DELETE FROM DET");
    // 00150 is stored as 150, and reopening shows 150 in both 202 and 127.
    openBox(typing("00150", "", ""));
    EXPECT_EQ(boxRows(), QStringList{"202=150/01"});
    const auto dialog = make127(1);
    EXPECT_EQ(dialog->controls().field("TxtValor202").text, "150");
    EXPECT_EQ(dialog->controls().field("TxtValor127").text, "150");
}

TEST_F(PriorYearCredit, SalirHandsBackTheValueInParentheses) {
    // Salir hands back the given value in parentheses with separators. 1500 and 1,500 become
    // (1,500), a value already in parentheses is kept, and an empty value stays empty.
    for (const auto& [given, back] :
         {std::pair{"", ""}, {"1500", "(1,500)"}, {"(1,500)", "(1,500)"}, {"1,500", "(1,500)"}}) {
        EXPECT_EQ(openBox([](DetailDialog& d) { click(d, kPriorCreditLeave); }, 1, given), back)
            << given;
    }
    // Leaving by Salir writes no boxes.
    EXPECT_EQ(boxRows(), QStringList());
}

// A sent return shows the boxes of its correlative and writes nothing.
TEST_F(PriorYearCredit, ASentReturnIsOnlyShown) {
    // Sent rows go in HDET: 800 and 300 under correlative 002, plus a 999 for 202 under 001 that
    // must not show.
    storeBox("HDET", "202", "800", "002");
    storeBox("HDET", "203", "300", "002");
    storeBox("HDET", "202", "999", "001");
    QString shown;
    bool locked = false;
    // With historico set and correlative 002, the fields show the boxes of 002, and 127 shows the
    // 500 that was given.
    const QString result = openBox(
        [&](DetailDialog& d) {
            shown = d.controls().field("TxtValor202").text + "," +
                    d.controls().field("TxtValor203").text + "," +
                    d.controls().field("TxtValor127").text;
            // Field 202 is locked, 204 is grey and the Aceptar frame is disabled.
            locked = d.controls().field("TxtValor202").locked &&
                     d.controls().field("TxtValor204").color == BoxColor::Grey &&
                     !d.controls().frame(kAccept).enabled;
            // Clicking Aceptar anyway does not close the dialog; only Salir leaves, handing back
            // (500).
            click(d, kAccept);
            EXPECT_FALSE(d.closeRequested());
            click(d, kPriorCreditLeave);
        },
        1, "500", kDeclarant, true, "002");
    EXPECT_EQ(shown, "800,300,500");
    EXPECT_TRUE(locked);
    EXPECT_EQ(result, "(500)");
    // Nothing goes to DET and no header is created.
    EXPECT_EQ(boxRows(), QStringList());
    EXPECT_EQ(header(), "<none>");
}

// A new return left without saving takes the placeholder and these boxes with it.
TEST_F(PriorYearCredit, AnAbandonedNewReturnRemovesThePlaceholderAndTheBoxes) {
    // Accion 0 writes the three boxes and a placeholder header. removePlaceholderHeader, given the
    // key of the return, removes both.
    openBox(typing("1000", "200", "300"), 0);
    EXPECT_EQ(boxRows().size(), 3);
    removePlaceholderHeader(db(), kDeclarant, "2006", "0QZN");
    EXPECT_EQ(header(), "<none>");
    EXPECT_EQ(boxRows(), QStringList());
}

} // namespace
} // namespace kvr::test
