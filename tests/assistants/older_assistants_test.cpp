// The two older dialogs: the foreign-investment row editor and the
// prior-year loss dialog, both reached by their class names only.
#include "assistants_fixture.h"
#include "entry_frame.h"
#include "entry_test_helpers.h"
#include "form_dispatcher.h"

namespace kvr::test {

namespace {

using details::EntryDialog;

// Country code that the tests expect to be described as "ESTADOS UNIDOS" in lblPais.
constexpr auto kUsa = "9249";
constexpr auto kAccept = "cmdAccion_0";
constexpr auto kLeave = "cmdAccion_1";
// The question the dialog asks before leaving with typed changes; Yes, No and Cancel are scripted
// against it below.
constexpr auto kQuestion = "¿El formulario ha sido modificado, desea guardar los cambios?";

// Types into a field as the user does: entering it, the keys, leaving it.
void enter(details::DetailDialog& dialog, const QString& field, const QString& text) {
    // Raising GotFocus before typing and LostFocus after lets the dialog's handlers run. The tests
    // show formatting, such as "25" becoming "25.00", happening when the field is left.
    dialog.controls().raise(field, ControlEvent::GotFocus);
    typeInto(dialog, field, text);
    dialog.controls().raise(field, ControlEvent::LostFocus);
}

class ForeignInvestment : public AssistantsFixture {
protected:
    // Seeds the countries so cboPais offers 9023, 9097 and 9249.
    ForeignInvestment() { seedCountries(db()); }

    // iAccion 0 adds a row and 1 modifies the row named by key. The key holds company, country,
    // link and operation in that order and must have four entries, since at() is used.
    std::unique_ptr<EntryDialog> open(int accion, const QStringList& key = {"", "", "", ""}) {
        auto entry = make<EntryDialog>("frmInverExtranjero", {{"sRuc", kDeclarant},
                                                              {"iAccion", accion},
                                                              {"bHistorico", false},
                                                              {"sCorrel", ""},
                                                              {"sEmpresa", key.at(0)},
                                                              {"sPais", key.at(1)},
                                                              {"sVinculo", key.at(2)},
                                                              {"sOperacion", key.at(3)}});
        entry->showModal();
        return entry;
    }

    // Fills every field of a row as the user does.
    void fill(EntryDialog& e, const QString& name, const QString& link, const QString& percent,
              const QString& operation, const QString& balance) {
        // Countries are chosen by their four-character leading code; the link and operation lists
        // use the helper's default length.
        enter(e, "TxtBeneficiario", name);
        chooseLeading(e, "cboPais", kUsa, 4);
        chooseLeading(e, "cboVinculacion", link);
        enter(e, "txtPorcentaje", percent);
        chooseLeading(e, "cboTipoOper", operation);
        enter(e, "txtSaldo", balance);
    }

    // Each row as "name|country|link|operation|percentage|balance|semana|cnumero";
    // a percentage never written shows as "<null>".
    QStringList rows() {
        QStringList out;
        // Sorted by name, then link, so tests that expect several rows compare them in a fixed
        // order.
        db::Query q = db().query("SELECT des_emp_ext, cod_pais, cod_vinc, tipo_oper, mto_porc, "
                                 "mto_saldo, Semana, cNumero, TIP_DOC_D FROM TMPFMBWINVEXT "
                                 "WHERE Doc_id_d = ? AND periodo = '2006' AND Formulario = '0QZN' "
                                 "ORDER BY des_emp_ext, cod_vinc",
                                 {kDeclarant});
        while (q.next()) {
            // Every row must carry document type 6.
            EXPECT_EQ(q.text(8), "6");
            // A NULL percentage becomes "<null>", so an unwritten percentage differs from an empty
            // one, which reads back as "".
            out << QStringList{q.text(0),
                               q.text(1),
                               q.text(2),
                               q.text(3),
                               q.isNull("mto_porc") ? "<null>" : q.text(4),
                               q.text(5),
                               q.text(6),
                               q.text(7)}
                       .join(u'|');
        }
        return out;
    }

    // Writes a row directly with kUsa, operation '05', balance text '1,500' and Semana 0. The
    // modify test passes "" as percent and expects that row to read back with an empty field, not
    // "<null>".
    void storeRow(const QString& name, const QString& link, const QString& percent) {
        db().execute("INSERT INTO TMPFMBWINVEXT (TIP_DOC_D, Doc_id_d, periodo, Formulario, Semana, "
                     "des_emp_ext, cod_pais, cod_vinc, tipo_oper, mto_porc, mto_saldo, cNumero) "
                     "VALUES (6, ?, '2006', '0QZN', 0, ?, ?, ?, '05', ?, '1,500', '000000')",
                     {kDeclarant, name, kUsa, link, percent});
    }
};

TEST_F(ForeignInvestment, AddModeStoresTheRowAndEmptiesTheDialogForTheNext) {
    auto e = open(0);
    EXPECT_EQ(e->caption(), "Inversiones en el Extranjero");
    fill(*e, "ACME HOLDINGS", "02", "25", "05", "1500");
    // The balance is shown with a separator and the percentage with two decimals, but the row is
    // stored with "1500" as plain digits.
    EXPECT_EQ(e->fieldText("lblPais"), "ESTADOS UNIDOS");
    EXPECT_EQ(e->fieldText("txtPorcentaje"), "25.00");
    EXPECT_EQ(e->fieldText("txtSaldo"), "1,500");
    click(*e, kAccept);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(rows(), QStringList{"ACME HOLDINGS|9249|02|05|25.00|1500|0|000000"})
        << "the balance as plain digits";
    // In add mode an accepted row leaves the dialog open, empties every field, clears all three
    // lists to -1 and asks for focus on the name.
    EXPECT_FALSE(e->closeRequested());
    for (const char* field : {"TxtBeneficiario", "lblPais", "txtDescVinc", "txtPorcentaje",
                              "txtDesTipoOper", "txtSaldo"}) {
        EXPECT_EQ(e->fieldText(field), "") << field;
    }
    for (const char* list : {"cboPais", "cboVinculacion", "cboTipoOper"}) {
        EXPECT_EQ(e->combo(list).listIndex(), -1) << list;
    }
    EXPECT_EQ(e->controls().takeFocusRequest(), "TxtBeneficiario");

    // The same key again: refused, nothing written, the fields kept.
    fill(*e, "ACME HOLDINGS", "02", "30", "05", "99");
    click(*e, kAccept);
    EXPECT_EQ(takeMessages(), QStringList{"Ya se registró esta información"});
    EXPECT_EQ(e->fieldText("txtSaldo"), "99");
    EXPECT_EQ(rows().size(), 1);
}

// Choosing link 01 empties the percentage, disables it and turns it grey; choosing 02 enables it
// again. A row saved with link 01 stores NULL as its percentage.
TEST_F(ForeignInvestment, OnlyALinkBySharesCarriesAPercentage) {
    auto e = open(0);
    const Box& percent = e->controls().field("txtPorcentaje");
    enter(*e, "txtPorcentaje", "40");
    chooseLeading(*e, "cboVinculacion", "01");
    EXPECT_EQ(e->fieldText("txtPorcentaje"), "");
    EXPECT_FALSE(percent.enabled);
    EXPECT_EQ(percent.color, BoxColor::Grey);
    EXPECT_EQ(e->fieldText("txtDescVinc"),
              "SUCURSALES, AGENCIAS O ESTABLECIMIENTOS PERMANENTES U OFICINAS DE REP")
        << "69 characters of the description";
    chooseLeading(*e, "cboVinculacion", "02");
    EXPECT_TRUE(percent.enabled);
    EXPECT_EQ(percent.color, BoxColor::White);
    // Link 01 is chosen again so the row below is saved without a percentage.
    chooseLeading(*e, "cboVinculacion", "01");

    enter(*e, "TxtBeneficiario", "SUCURSAL LIMA");
    chooseLeading(*e, "cboPais", kUsa, 4);
    chooseLeading(*e, "cboTipoOper", "07");
    EXPECT_EQ(e->fieldText("txtDesTipoOper"), "COMPRA DE VEHICULOS, AERONAVES");
    enter(*e, "txtSaldo", "800");
    click(*e, kAccept);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(rows(), QStringList{"SUCURSAL LIMA|9249|01|07|<null>|800|0|000000"});
    EXPECT_FALSE(percent.enabled) << "it keeps its state until a link type is chosen again";
}

// Each case starts from a valid row, breaks one thing and expects just that rule's message, focus
// on its field and the dialog still open.
TEST_F(ForeignInvestment, TheRulesAreCheckedInOrderWithTheFocusOnTheirField) {
    struct Case {
        const char* name;
        std::function<void(ForeignInvestment&, EntryDialog&)> change;
        const char* message;
        const char* focus;
    };
    // Sets the list index straight to -1 without raising any control event.
    const auto clear = [](const char* list) {
        return [list](ForeignInvestment&, EntryDialog& e) {
            e.controls().combo(list).setListIndex(-1);
        };
    };
    // Empties the field first, so the typed text replaces the value from fill instead of being
    // added to it.
    const auto type = [](const char* field, const char* text) {
        return [field, text](ForeignInvestment&, EntryDialog& e) {
            e.setFieldText(field, "");
            enter(e, field, text);
        };
    };
    const std::vector<Case> cases{
        {"no name", type("TxtBeneficiario", "   "), "Ingrese el beneficiario.", "TxtBeneficiario"},
        {"no country", clear("cboPais"), "Seleccione el País.", "cboPais"},
        {"no link", clear("cboVinculacion"), "Seleccione la vinculación.", "cboVinculacion"},
        {"no percentage", type("txtPorcentaje", ""), "Ingrese el porcentaje.", "txtPorcentaje"},
        {"no operation", clear("cboTipoOper"), "Seleccione el tipo de operación.", "cboTipoOper"},
        {"no balance", type("txtSaldo", ""), "Debe registrar el Saldo .", "txtSaldo"},
        {"a zero balance", type("txtSaldo", "0"), "El Saldo debe ser mayor a 0.", "txtSaldo"},
        {"a zero percentage", type("txtPorcentaje", "0"),
         "El porcentaje debe ser mayor que 0 y menor o igual a 100%.", "txtPorcentaje"},
        {"a point alone", type("txtPorcentaje", "."),
         "El porcentaje debe ser mayor que 0 y menor o igual a 100%.", "txtPorcentaje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = open(0);
        fill(*e, "BETA SA", "02", "10", "01", "700");
        c.change(*this, *e);
        // Drops focus requests left over from filling, so only the one made by the failing rule is
        // compared.
        e->controls().takeFocusRequest();
        click(*e, kAccept);
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(e->controls().takeFocusRequest(), c.focus);
        EXPECT_FALSE(e->closeRequested());
    }
    // No case passed the rules, so nothing was written.
    EXPECT_EQ(rows(), QStringList());
}

// The value is checked once the field is left: 150 and 1234 show as 100.00, "12.5.3" as 12.53,
// "12.345" as 12.35, and letters and % are dropped, so "1a2%" shows 12.00.
TEST_F(ForeignInvestment, ThePercentageTakesThreeDigitsAPointAndTwoDecimalsUpTo100) {
    struct Case {
        const char* typed;
        const char* shown; // once left
    };
    const std::vector<Case> cases{
        {"150", "100.00"}, {"1234", "100.00"},  {"12.5.3", "12.53"},
        {"7", "7.00"},     {"12.345", "12.35"}, {"1a2%", "12.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto e = open(0);
        enter(*e, "txtPorcentaje", c.typed);
        EXPECT_EQ(e->fieldText("txtPorcentaje"), c.shown);
    }
}

// Accented letters become plain ones and & , . are dropped. Blanks are trimmed only at the ends,
// so the space on each side of the dropped & leaves two blanks between Nandu and Co.
TEST_F(ForeignInvestment, TheNameTakesPlainLettersDigitsAndBlanksTrimmedOnceLeft) {
    auto e = open(0);
    enter(*e, "TxtBeneficiario", "  Ñandú & Co. 2, S.A.  ");
    EXPECT_EQ(e->fieldText("TxtBeneficiario"), "Nandu  Co 2 SA");
    EXPECT_TRUE(e->pasteGuarded("TxtBeneficiario"));
    EXPECT_TRUE(e->pasteGuarded("txtSaldo"));
}

TEST_F(ForeignInvestment, TheListsOfferTheirCatalogues) {
    // An operation type whose flag at Funcion character 71 is not "1".
    db().execute("INSERT INTO PARAM VALUES ('919', '08', ?, '000')",
                 {QString("ARRENDAMIENTO").leftJustified(69) + "10"});
    // The added 08 operation must not appear in cboTipoOper's expected codes.
    auto e = open(0);
    // Takes each item's leading code, trimmed, to compare the catalogues without their
    // descriptions.
    const auto codes = [&e](const char* list, int length) {
        QStringList out;
        for (const QString& item : e->combo(list).items()) {
            out << item.left(length).trimmed();
        }
        return out;
    };
    EXPECT_EQ(codes("cboPais", 4), (QStringList{"9023", "9097", "9249"}));
    EXPECT_EQ(codes("cboVinculacion", 2),
              (QStringList{"01", "02", "03", "04", "05", "06", "07", "99"}));
    EXPECT_EQ(codes("cboTipoOper", 2),
              (QStringList{"01", "02", "03", "04", "05", "06", "07", "99"}));
    EXPECT_EQ(e->combo("cboPais").dropWidth, 60);
    EXPECT_EQ(e->combo("cboVinculacion").dropWidth, 70);
    EXPECT_EQ(e->combo("cboTipoOper").dropWidth, 45);
}

// A name and lists alone do not make the dialog ask. Once a balance is typed: Cancel keeps it
// open, Yes tries to save and stops at the first rule, and No closes it without writing anything.
TEST_F(ForeignInvestment, LeavingAsksOnlyAfterThePercentageOrTheBalanceWasTyped) {
    auto quiet = open(0);
    enter(*quiet, "TxtBeneficiario", "GAMMA");
    chooseLeading(*quiet, "cboPais", kUsa, 4);
    chooseLeading(*quiet, "cboVinculacion", "03");
    click(*quiet, kLeave);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(quiet->closeRequested());

    auto e = open(0);
    enter(*e, "txtSaldo", "300");
    app.messages.script({Answer::Cancel});
    click(*e, kLeave);
    EXPECT_EQ(takeMessages(), QStringList{kQuestion});
    EXPECT_FALSE(e->closeRequested());

    app.messages.script({Answer::Yes});
    click(*e, kLeave);
    EXPECT_EQ(takeMessages(), (QStringList{kQuestion, "Ingrese el beneficiario."}));
    EXPECT_FALSE(e->closeRequested());

    app.messages.script({Answer::No});
    click(*e, kLeave);
    EXPECT_TRUE(e->closeRequested());
    EXPECT_EQ(rows(), QStringList());
}

TEST_F(ForeignInvestment, ModifyShowsTheRowWithItsKeyLockedAndUpdatesItOnly) {
    // Two rows share the name and differ only by link; the key below opens the one with link 02.
    storeRow("DELTA CORP", "02", "12.50");
    storeRow("DELTA CORP", "03", "");
    auto e = open(1, {"DELTA CORP", kUsa, "02", "05"});
    EXPECT_EQ(e->fieldText("TxtBeneficiario"), "DELTA CORP");
    EXPECT_EQ(e->fieldText("lblPais"), "ESTADOS UNIDOS");
    EXPECT_EQ(e->fieldText("txtDesTipoOper").trimmed(), "COMPRA DE ACCIONES");
    EXPECT_EQ(e->fieldText("txtPorcentaje"), "12.50");
    EXPECT_EQ(e->fieldText("txtSaldo"), "1,500");
    // The key fields and all three lists are locked in modify mode.
    EXPECT_FALSE(e->controls().field("TxtBeneficiario").enabled);
    for (const char* list : {"cboPais", "cboVinculacion", "cboTipoOper"}) {
        EXPECT_FALSE(e->combo(list).enabled) << list;
    }
    e->setFieldText("txtPorcentaje", "");
    // enter does not empty the field, so the typed 2 follows the existing digits: 1500 and 2 give
    // 15002, shown as 15,002.
    enter(*e, "txtSaldo", "2");
    EXPECT_EQ(e->fieldText("txtSaldo"), "15,002");
    click(*e, kAccept);
    EXPECT_EQ(takeMessages(), QStringList{"Ingrese el porcentaje."});
    enter(*e, "txtPorcentaje", "20");
    click(*e, kAccept);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(e->closeRequested());
    // Only the link 02 row changes; the link 03 row keeps its text balance and empty percentage.
    EXPECT_EQ(rows(), (QStringList{"DELTA CORP|9249|02|05|20.00|15002|0|000000",
                                   "DELTA CORP|9249|03|05||1,500|0|000000"}));
}

// Without its table the dialog reports one message beginning with the error number shown below and
// asks to close.
TEST_F(ForeignInvestment, ADatabaseWithoutItsTableIsToldAndTheDialogCloses) {
    db().execute("DROP TABLE TMPFMBWINVEXT");
    auto e = open(0);
    EXPECT_TRUE(e->closeRequested());
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Error Número : 3078"))
        << messages.first().toStdString();
}

// Both dialogs are registered with the form service but have no dispatcher key, so fAbreFormulario
// returns an invalid result and nothing is shown.
TEST_F(ForeignInvestment, BothOlderDialogsAreReachedByTheirClassNamesOnly) {
    for (const char* dialog : {"frmInverExtranjero", "frmPerdidaEjercAnt"}) {
        SCOPED_TRACE(dialog);
        EXPECT_TRUE(app.services.forms.has(dialog));
        EXPECT_FALSE(dispatcherKeys().contains(dialog));
        EXPECT_FALSE(fAbreFormulario(kDeclarant, 0, dialog, "", "", false, "", {"", "", "", ""},
                                     app.services.util, app.services.forms)
                         .isValid());
    }
    EXPECT_EQ(opened, 0u) << "nothing was shown";
}

class PriorYearLoss : public AssistantsFixture {
protected:
    // Opens with no members, so the dialog takes its mode from the exchange fields the last test
    // sets.
    std::unique_ptr<details::DetailDialog> open() {
        auto dialog = make<details::DetailDialog>("frmPerdidaEjercAnt", {});
        dialog->showModal();
        return dialog;
    }
};

// Four digits from 1950 to 2006 are accepted. 1949, 0000 and 2007 are refused, with focus kept on
// the year. "20" has fewer than four digits and is not checked. Either way the text stays as
// typed, padded with '_' by the mask.
TEST_F(PriorYearLoss, AYearIsCheckedOnceItsFourDigitsAreTyped) {
    struct Case {
        const char* digits;
        bool refused;
    };
    const std::vector<Case> cases{{"1950", false}, {"2006", false}, {"1949", true},
                                  {"0000", true},  {"2007", true},  {"20", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        auto d = open();
        EXPECT_EQ(d->caption(), "Pérdida tributaria compensable de Ejercicios anteriores");
        EXPECT_EQ(d->controls().takeFocusRequest(), "MkeAnho");
        typeDate(*d, "MkeAnho", c.digits);
        EXPECT_EQ(takeMessages(), c.refused ? QStringList{"El año no es válido."} : QStringList());
        EXPECT_EQ(d->controls().takeFocusRequest(), c.refused ? "MkeAnho" : "");
        EXPECT_EQ(d->controls().field("MkeAnho").text, QString(c.digits).leftJustified(4, u'_'))
            << "the year stays as typed";
    }
}

// The amount takes 12 characters while typing and 15 once formatted. On leaving, letters are
// dropped and a separator is added ("1500x" shows "1,500"); focus removes the separator again.
TEST_F(PriorYearLoss, TheAmountIsAnAmountFieldAndTheButtonsDoNothing) {
    auto d = open();
    ControlRegistry& c = d->controls();
    EXPECT_EQ(c.field("txtImporte").maxLength, 12);
    enter(*d, "txtImporte", "1500x");
    EXPECT_EQ(c.field("txtImporte").text, "1,500");
    EXPECT_EQ(c.field("txtImporte").maxLength, 15) << "once left";
    c.raise("txtImporte", ControlEvent::GotFocus);
    EXPECT_EQ(c.field("txtImporte").text, "1500");
    EXPECT_EQ(c.field("txtImporte").maxLength, 15);
    EXPECT_TRUE(d->pasteGuarded("txtImporte"));

    typeDate(*d, "MkeAnho", "2003");
    // Neither button closes the dialog, changes the fields or shows a message.
    click(*d, kAccept);
    click(*d, kLeave);
    EXPECT_FALSE(d->closeRequested());
    EXPECT_EQ(c.field("MkeAnho").text, "2003");
    EXPECT_EQ(c.field("txtImporte").text, "1500");
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(PriorYearLoss, ModeOneShowsTheGivenEntryWithTheYearLocked) {
    struct Case {
        const char* year;
        const char* amount;
        const char* yearShown;
        const char* amountShown;
    };
    const std::vector<Case> cases{
        {"2004", "1,500", "2004", "1500"},
        {"2010", "", "2010", ""}, // out of range, shown as given: it cannot be corrected
        {"98", "7", "98__", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // Mode "1" takes the year from gsNoDomTipoDoc and the amount from gsNoDomNumDoc. It locks
        // the year, shows the amount without its separator and asks for focus on the amount, so
        // "98" shows as "98__" without being checked.
        exchange.gsModoPerdida = "1";
        exchange.gsNoDomTipoDoc = c.year;
        exchange.gsNoDomNumDoc = c.amount;
        auto d = open();
        const ControlRegistry& controls = d->controls();
        EXPECT_FALSE(controls.field("MkeAnho").enabled);
        EXPECT_EQ(controls.field("MkeAnho").text, c.yearShown);
        EXPECT_EQ(controls.field("txtImporte").text, c.amountShown);
        EXPECT_EQ(d->controls().takeFocusRequest(), "txtImporte");
        EXPECT_EQ(takeMessages(), QStringList());
    }
}

} // namespace

} // namespace kvr::test
