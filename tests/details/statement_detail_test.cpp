// The counterparties behind the financial-statement boxes: the box's list,
// opened by the return form's key, and the entry of one counterparty.
#include "detail_list.h"
#include "entry_frame.h"
#include "entry_samples.h"
#include "entry_test_helpers.h"
#include "form_dispatcher.h"
#include "recording_form.h"
#include "uit.h"

namespace kvr::test {

namespace {

constexpr auto kOtherRuc = "20999999991";
constexpr auto kTitle301 = "Ingrese el Detalle de Clientes : ";

// Entry dialog for one counterparty of a financial-statement box; `kList` is the list of a box's
// counterparties that opens it.
const QString kStatementDetailEntry = QStringLiteral("frmAsisCasillasEFIng");
const QString kList = QStringLiteral("frmAsisCasillasEF");

// Members in the order the entry dialog receives them. `sTipoDoc` and `sNumDoc` carry the key of
// the row to modify and are left empty for a new row.
Members entryMembers(int accion, const QString& casilla, const QString& tipo = {},
                     const QString& numero = {}) {
    return {{"sRuc", kDeclarant}, {"iAccion", accion}, {"sCasilla", casilla}, {"bHistorico", false},
            {"sCorrel", ""},      {"sTipoDoc", tipo},  {"sNumDoc", numero}};
}

} // namespace

// Gives the shared entry samples a single case: the entry opened new and opened to modify an RUC
// row of box 301. Its fill step types a full counterparty with a balance of 15000.
std::vector<EntrySample> statementDetailSamples() {
    return {
        {kStatementDetailEntry,
         entryMembers(1, "301"),
         entryMembers(2, "301", "6", kCompany),
         {},
         [](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumento", "06");
             typeInto(d, "txtNumDoc", kCompany);
             typeInto(d, "TxtRazon", "EMPRESA UNO");
             typeInto(d, "txtSaldo", "15000");
         },
         "txtSaldo",
         "7"},
    };
}

namespace {

using details::EntryDialog;
using details::ListDialog;

class StatementDetail : public DetailsFixture {
protected:
    // Records the forms a recording form stands in for: the names created, the members they
    // received, and how many were shown.
    FormLog log;

    std::unique_ptr<EntryDialog> openEntry(const Members& members) {
        auto dialog = make<EntryDialog>(kStatementDetailEntry, members);
        dialog->showModal();
        return dialog;
    }

    // `historico` true opens the list for a return already sent. `sCorrel` `"4"` is what the list
    // passes on to the entries it opens.
    std::unique_ptr<ListDialog> openList(const QString& casilla, bool historico = false) {
        auto list = make<ListDialog>(kList, {{"sRuc", kDeclarant},
                                             {"iAccion", 1},
                                             {"sCasilla", casilla},
                                             {"sTitulo", "Ingrese el Detalle : "},
                                             {"bHistorico", historico},
                                             {"sCorrel", "4"}});
        list->showModal();
        return list;
    }

    // Writes a row directly into `TMPFMBWCASEF`, bypassing any dialog check. Each row has
    // `tipo_des` `'0'`, the name `CLIENTE` and `cnumero` `'000000'`. `ruc` lets a row belong to
    // another taxpayer's return.
    void addRow(const QString& casilla, int tipo, const QString& numero, const QString& saldo,
                const QString& ruc = kDeclarant) {
        db().execute("INSERT INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, "
                     "casilla, tipo_doc, nro_doc, tipo_des, des_nom_razon, des_razon, saldo, "
                     "cnumero) VALUES (6, ?, '2006', '0QZN', 0, ?, ?, ?, '0', 'CLIENTE', "
                     "'CLIENTE', ?, '000000')",
                     {ruc, casilla, tipo, numero, saldo});
    }

    // The rows of the table as "casilla|tipo_doc|nro_doc|tipo_des|des_nom_razon|saldo".
    QStringList rows() {
        // Null columns come out as `"<null>"`, so a null can be told apart from an empty string in
        // the expected rows.
        QStringList out;
        db::Query q = db().query("SELECT casilla, tipo_doc, nro_doc, tipo_des, des_nom_razon, "
                                 "saldo FROM TMPFMBWCASEF ORDER BY rowid");
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 6; ++i) {
                row << (q.value(i).isNull() ? "<null>" : q.text(i));
            }
            out << row.join(u'|');
        }
        return out;
    }

    // The name fields depend on the chosen type. A visible and editable razón field gets a company
    // name. A hidden one means surname and first name are typed instead. A visible but locked one,
    // as with the consolidated type, is left alone.
    void typeCounterparty(details::DetailDialog& d, const QString& type, const QString& number,
                          const QString& saldo) {
        chooseLeading(d, "cboDocumento", type);
        typeInto(d, "txtNumDoc", number);
        const Box& razon = d.controls().field("TxtRazon");
        if (razon.visible && razon.enabled) {
            typeInto(d, "TxtRazon", "EMPRESA UNO");
        } else if (!razon.visible) {
            typeInto(d, "TxtApePat", "PEREZ");
            typeInto(d, "txtNombre1", "JUAN");
        }
        typeInto(d, "txtSaldo", saldo);
    }
};

// ---- The list, opened as the return form opens it ----

TEST_F(StatementDetail, Box301ComesBackAsTheSumOfItsOwnRows) {
    // Only the two rows of box 301 for the declarant count, so the total is 10000 + 2845 = 12845.
    addRow("301", 6, kCompany, "10000");
    addRow("301", 1, "12345678", "2845");
    addRow("303", 6, kCompany, "5000");            // another box
    addRow("301", 6, kCompany, "7000", kOtherRuc); // another taxpayer's return
    // Runs when the dispatcher shows the list: it checks the box-specific caption, frame title,
    // total caption and help context, then leaves.
    scripts.push_back([](details::DetailDialog& list) {
        EXPECT_EQ(list.caption(), "Asistente de la Casilla 301");
        EXPECT_EQ(list.layout().frameCaption, kTitle301);
        EXPECT_EQ(list.layout().rows[1].caption, "Total Casilla 301 : ");
        EXPECT_EQ(list.helpContext(), 1035);
        EXPECT_EQ(list.grid(ListDialog::kGrid)->rowCount(), 2);
        click(list, ListDialog::kLeave);
    });
    // `fAbreFormulario` opens the list through the dispatcher by its lower-case name, with the box
    // and title as arguments, and hands back the list's total.
    const QVariant total =
        fAbreFormulario(kDeclarant, 1, "frasiscasillasef", "", "", false, "", {"301", kTitle301},
                        app.services.util, app.services.forms);
    EXPECT_EQ(dispatchResultText(total), "12,845");
    EXPECT_EQ(opened, 1u);
}

TEST_F(StatementDetail, AnEmptyBoxHandsBackNothing) {
    auto list = openList("335");
    // An empty box shows no total at all, not 0, and its leave hands back an empty `TxtTotalImp`.
    EXPECT_EQ(list->totalText(), "");
    EXPECT_EQ(list->helpContext(), 1040);
    click(*list, ListDialog::kLeave);
    EXPECT_EQ(list->member("TxtTotalImp"), QVariant(""));
}

TEST_F(StatementDetail, TheGridNamesTheTypesOfferedForACounterpartyAndGroupsTheBalance) {
    addRow("304", 6, kCompany, "1234567");
    addRow("304", 99, "000000000000", "500");
    // The imported row's type has no description in the grid but still counts in the total:
    // 1234567 + 500 + 3 = 1235070.
    addRow("304", 5, "A1", "3"); // a type not offered for a counterparty (imported)
    auto list = openList("304");
    const QueryTableModel* grid = list->grid(ListDialog::kGrid);
    // The five key and code columns are hidden. Column 5 shows the type's description, and column
    // 8 the balance with thousands separators.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(grid->column(i).visible) << i;
    }
    EXPECT_EQ(grid->displayText(0, 5).trimmed(), "RUC");
    EXPECT_EQ(grid->displayText(1, 5).trimmed(), "CONSOLIDAD");
    EXPECT_EQ(grid->displayText(2, 5), "");
    EXPECT_EQ(grid->displayText(0, 8), "1,234,567");
    EXPECT_EQ(list->totalText(), "1,235,070");
}

TEST_F(StatementDetail, NewAndModifyOpenTheEntryWithTheBoxAndTheStoredKey) {
    addRow("337", 1, "12345678", "20000");
    addRecordingForm(app.services.forms, log, kStatementDetailEntry);
    auto list = openList("337");
    click(*list, ListDialog::kNew);
    click(*list, ListDialog::kModify);
    std::vector<std::pair<QString, QVariant>> expected;
    // New passes an empty type and number; Modify passes the stored key of the selected row, type
    // 1 and number 12345678, with the same box and `sCorrel` both times.
    for (const auto& [tipo, numero, accion] :
         {std::tuple{"", "", 1}, std::tuple{"1", "12345678", 2}}) {
        expected.insert(expected.end(), {{"sRuc", kDeclarant},
                                         {"iAccion", accion},
                                         {"sCasilla", "337"},
                                         {"bHistorico", false},
                                         {"sCorrel", "4"},
                                         {"sTipoDoc", tipo},
                                         {"sNumDoc", numero}});
    }
    ASSERT_EQ(log.members.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.members[i].first, expected[i].first) << i;
        EXPECT_EQ(log.members[i].second.toString(), expected[i].second.toString()) << i;
    }
}

TEST_F(StatementDetail, DeletingAnImportedRowBindsItsStoredKey) {
    // Only the selected first row must go. Its number contains quotes that would match every row
    // if they were read as part of the delete condition rather than as the stored value.
    addRow("301", 0, "X' OR '1'='1", "20000");
    addRow("301", 0, "X", "30000");
    auto list = openList("301");
    app.messages.script({Answer::Yes});
    click(*list, ListDialog::kDelete);
    EXPECT_EQ(rows(), QStringList{"301|0|X|0|CLIENTE|30000"});
    EXPECT_EQ(list->totalText(), "30,000");
}

// ---- Import ----

TEST_F(StatementDetail, ImportOpensTheImportDialogWithTheBoxAndTheRuc) {
    addRecordingForm(app.services.forms, log, "frmImportarCasEF", {},
                     [this](DetailForm&) { addRow("303", 6, kCompany, "15000"); });
    auto list = openList("303");
    EXPECT_EQ(list->layout().buttons.last(), "cmdAccion_4");
    EXPECT_EQ(list->controls().definition("cmdAccion_4")->text, "&Importar");
    click(*list, "cmdAccion_4");
    EXPECT_EQ(log.created, QStringList{"frmImportarCasEF"});
    ASSERT_EQ(log.members.size(), 2u);
    EXPECT_EQ(log.members[0], (std::pair<QString, QVariant>{"sCasilla", "303"}));
    EXPECT_EQ(log.members[1], (std::pair<QString, QVariant>{"sRuc", kDeclarant}));
    EXPECT_EQ(list->totalText(), "15,000");

    // A sent return: the button is off and opens nothing.
    auto sent = openList("303", true);
    EXPECT_FALSE(sent->controls().frame("cmdAccion_4").enabled);
    click(*sent, "cmdAccion_4");
    // The count is still 1 from the first list, so the click on the disabled button opened
    // nothing.
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(sent->totalText(), "15,000");
}

TEST_F(StatementDetail, WithoutAnImportDialogNothingOpensAndTheListReadsItsRowsAgain) {
    auto list = openList("301");
    // The row is written after the list has loaded, and no import form is registered. Clicking
    // import must still reload the list so the row shows.
    addRow("301", 6, kCompany, "11000"); // written behind the list's back
    click(*list, "cmdAccion_4");
    EXPECT_EQ(list->rowsShown().rowCount(), 1);
    EXPECT_EQ(list->totalText(), "11,000");
    EXPECT_TRUE(app.messages.shown().empty());
}

// ---- The UIT and the 3 UIT rules ----

TEST_F(StatementDetail, TheUitOfAPeriodIsTheLastOneInForceByItsYear) {
    // Seeded: 2004 3200, 2005 3300, 2006 3400. A later date of 2006 holds over
    // the first of January, whatever order the rows were written in.
    db().execute("INSERT INTO PARAM VALUES ('404', '20060701', '00003450.00', '000')");
    db().execute("INSERT INTO PARAM VALUES ('404', '20080101', '00003500.00', '000')");
    const std::vector<std::pair<const char*, double>> cases{
        {"2003", 0}, {"2004", 3200}, {"2005", 3300}, {"2006", 3450}, {"2007", 3450}, {"2008", 3500},
    };
    for (const auto& [periodo, uit] : cases) {
        EXPECT_EQ(details::uitOfPeriod(db(), periodo), uit) << periodo;
    }
}

// Three UIT of 3400 is 10200. Exactly 10200 is neither above nor below, since both comparisons are
// strict.
TEST(ThreeUit, AboveIsStrictAndBelowIsStrict) {
    struct Case {
        double amount;
        bool above;
        bool below;
    };
    const std::vector<Case> cases{
        {10199, false, true}, {10200, false, false}, {10201, true, false}, {0, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(details::aboveThreeUit(c.amount, 3400), c.above) << c.amount;
        EXPECT_EQ(details::belowThreeUit(c.amount, 3400), c.below) << c.amount;
    }
    // With a UIT of 0 the threshold is 0, and 1 is above it.
    EXPECT_TRUE(details::aboveThreeUit(1, 0)); // no UIT: any balance counts
}

TEST_F(StatementDetail, ACounterpartyNeedsABalanceAboveThreeUit) {
    struct Case {
        const char* type;
        const char* number;
        const char* saldo;
        const char* refusal; // "" when the row is written
    };
    // With the 2006 UIT of 3400, a balance of 10200 is refused and 10201 accepted for DNI and RUC
    // counterparties. The consolidated type 99 is exempt, so even a balance of 1 is written.
    const std::vector<Case> cases{
        {"01", "12345678", "10200", "El Saldo debe ser Mayor a 3 UIT"},
        {"01", "12345678", "10201", ""},
        {"06", kCompany, "10200", "El Saldo debe ser Mayor a 3 UIT"},
        {"06", kCompany, "10201", ""},
        {"99", "", "10200", ""},
        {"99", "", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.saldo);
        // The table is emptied per case so each accepted case leaves exactly one row.
        db().execute("DELETE FROM TMPFMBWCASEF");
        auto dialog = openEntry(entryMembers(1, "301"));
        typeCounterparty(*dialog, c.type, c.number, c.saldo);
        click(*dialog, "cmdAccion_0");
        if (QString(c.refusal).isEmpty()) {
            EXPECT_EQ(takeMessages(), QStringList());
            EXPECT_EQ(rows().size(), 1);
        } else {
            EXPECT_EQ(takeMessages(), QStringList{c.refusal});
            EXPECT_EQ(dialog->controls().takeFocusRequest(), "txtSaldo");
            EXPECT_EQ(rows(), QStringList());
        }
    }
}

// ---- The entry ----

TEST_F(StatementDetail, TheConsolidatedRowHasItsFixedNumberAndName) {
    auto dialog = openEntry(entryMembers(1, "335"));
    EXPECT_EQ(dialog->caption(), "Detalle de Asistente Casilla 335");
    EXPECT_EQ(dialog->helpContext(), 1040);
    typeInto(*dialog, "TxtRazon", "OTRO NOMBRE");
    // Choosing type 99 overwrites the name typed before it with the fixed name. It also fills the
    // fixed number, locks both, and locks the two `optDesc` options at 0.
    ASSERT_TRUE(chooseLeading(*dialog, "cboDocumento", "99"));
    const ControlRegistry& controls = dialog->controls();
    EXPECT_EQ(controls.field("txtNumDoc").text, "000000000000");
    EXPECT_FALSE(controls.field("txtNumDoc").enabled);
    EXPECT_EQ(controls.field("TxtRazon").text, "CONSOLIDADO SALDOS MENORES A 3 UIT");
    EXPECT_FALSE(controls.field("TxtRazon").enabled);
    EXPECT_TRUE(controls.field("TxtRazon").visible);
    EXPECT_EQ(controls.option("optDesc").value(), 0);
    EXPECT_EQ(controls.option("optDesc").enabled, (std::vector<bool>{false, false}));
    EXPECT_EQ(controls.field("txtDescDoc").text.trimmed(), "CONSOLIDADO");
    EXPECT_EQ(dialog->controls().takeFocusRequest(), "txtSaldo");

    typeInto(*dialog, "txtSaldo", "900");
    click(*dialog, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    // For the consolidated row the stored `tipo_des` is 0, and the fixed name goes into both name
    // columns.
    EXPECT_EQ(rows(), QStringList{"335|99|000000000000|0|CONSOLIDADO SALDOS MENORES A 3 UIT|900"});
    EXPECT_EQ(db().scalar("SELECT des_razon FROM TMPFMBWCASEF"),
              QVariant("CONSOLIDADO SALDOS MENORES A 3 UIT"));
    // Cleared for the next row: the number can be typed again once a type is chosen.
    EXPECT_TRUE(controls.field("txtNumDoc").enabled);

    // Opened to modify, its name stays fixed and locked.
    auto modify = openEntry(entryMembers(2, "335", "99", "000000000000"));
    EXPECT_EQ(modify->fieldText("TxtRazon"), "CONSOLIDADO SALDOS MENORES A 3 UIT");
    EXPECT_FALSE(modify->controls().field("TxtRazon").enabled);
    EXPECT_EQ(modify->fieldText("txtSaldo"), "900");
}

TEST_F(StatementDetail, LeavingTheConsolidatedTypeForRucLeavesItsNameEditable) {
    auto dialog = openEntry(entryMembers(1, "301"));
    chooseLeading(*dialog, "cboDocumento", "99");
    // Going back to RUC keeps the fixed name's text but unlocks it. It clears the number and
    // limits it to 11 characters, the length of an RUC.
    chooseLeading(*dialog, "cboDocumento", "06");
    const ControlRegistry& controls = dialog->controls();
    EXPECT_EQ(controls.field("TxtRazon").text, "CONSOLIDADO SALDOS MENORES A 3 UIT");
    EXPECT_TRUE(controls.field("TxtRazon").enabled);
    EXPECT_TRUE(controls.field("txtNumDoc").enabled);
    EXPECT_EQ(controls.field("txtNumDoc").text, "");
    EXPECT_EQ(controls.field("txtNumDoc").maxLength, 11);
    EXPECT_EQ(controls.option("optDesc").enabled, (std::vector<bool>{true, true}));
}

TEST_F(StatementDetail, OnlyBox303RefusesTheDeclarantsOwnRuc) {
    // The same declarant RUC is refused under box 303 and accepted under 301.
    for (const auto& [casilla, refused] : {std::pair{"303", true}, std::pair{"301", false}}) {
        SCOPED_TRACE(casilla);
        auto dialog = openEntry(entryMembers(1, casilla));
        typeCounterparty(*dialog, "06", kDeclarant, "50000");
        click(*dialog, "cmdAccion_0");
        if (refused) {
            EXPECT_EQ(takeMessages(),
                      QStringList{"El número de RUC no puede ser igual al del declarante."});
            EXPECT_EQ(dialog->controls().takeFocusRequest(), "txtNumDoc");
        } else {
            EXPECT_EQ(takeMessages(), QStringList());
        }
    }
    // Only the box 301 attempt reached the table.
    EXPECT_EQ(rows(), QStringList{QString("301|6|%1|0|EMPRESA UNO|50000").arg(kDeclarant)});
}

TEST_F(StatementDetail, TheChecksInTheirOrder) {
    // Supplies the text of message 0008 through the ERROR table, which is where the
    // surname-and-name check takes its message from.
    db().execute("INSERT INTO ERROR VALUES ('0008', 'Ingrese Apellidos y Nombres')");
    struct Case {
        std::function<void(details::DetailDialog&)> type;
        const char* message;
        const char* focus;
    };
    // Each case fixes the failure of the case before it, so the order of the checks shows:
    // document number, RUC check digit, company name, person's name, balance. Each case also names
    // the field that then gets focus.
    const std::vector<Case> cases{
        {[](details::DetailDialog&) {}, "Número de Documento Inválido", "txtNumDoc"},
        {[](details::DetailDialog& d) { chooseLeading(d, "cboDocumento", "01"); },
         "Número de Documento Inválido", "txtNumDoc"},
        {[](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumento", "01");
             typeInto(d, "txtNumDoc", "1234567");
         },
         "Número de Documento Inválido", "txtNumDoc"},
        {[](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumento", "06");
             typeInto(d, "txtNumDoc", "20100047219");
         },
         "Número de RUC es Invalido", "txtNumDoc"},
        {[](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumento", "06");
             typeInto(d, "txtNumDoc", kCompany);
         },
         "Ingrese Razón Social", "TxtRazon"},
        {[](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumento", "00");
             typeInto(d, "txtNumDoc", "ABC");
             typeInto(d, "TxtApePat", "PEREZ");
         },
         "Ingrese Apellidos y Nombres", "TxtApePat"},
        {[](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumento", "01");
             typeInto(d, "txtNumDoc", "12345678");
             typeInto(d, "TxtApePat", "PEREZ");
             typeInto(d, "txtNombre1", "JUAN");
         },
         "Debe ingresar el Saldo al 31/12/2006", "txtSaldo"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        auto dialog = openEntry(entryMembers(1, "304"));
        cases[i].type(*dialog);
        // Discards any focus request left by typing, so only the one made by the save is compared.
        dialog->controls().takeFocusRequest();
        click(*dialog, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{cases[i].message});
        EXPECT_EQ(dialog->controls().takeFocusRequest(), cases[i].focus);
    }
    EXPECT_EQ(rows(), QStringList());
}

TEST_F(StatementDetail, ANumberTypedBeforeATypeIsRefused) {
    auto dialog = openEntry(entryMembers(1, "301"));
    // A number typed with no type chosen is refused at once, cleared, and focus is sent back to
    // the type combo.
    typeInto(*dialog, "txtNumDoc", "1");
    EXPECT_EQ(takeMessages(), QStringList{"Tipo de Documento Inválido"});
    EXPECT_EQ(dialog->fieldText("txtNumDoc"), "");
    EXPECT_EQ(dialog->controls().takeFocusRequest(), "cboDocumento");
}

TEST_F(StatementDetail, ABalanceOfZeroIsEmptiedOnLeavingAndThenAskedFor) {
    auto dialog = openEntry(entryMembers(1, "301"));
    typeCounterparty(*dialog, "01", "12345678", "0");
    // Leaving the balance field at 0 empties it, so the save then asks for a balance.
    dialog->controls().raise("txtSaldo", ControlEvent::LostFocus);
    EXPECT_EQ(dialog->fieldText("txtSaldo"), "");
    click(*dialog, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Debe ingresar el Saldo al 31/12/2006"});
}

TEST_F(StatementDetail, NamesWithoutAMaternalSurnameAreComposedAndStored) {
    auto dialog = openEntry(entryMembers(1, "304"));
    chooseLeading(*dialog, "cboDocumento", "01");
    typeInto(*dialog, "txtNumDoc", "12345678");
    typeInto(*dialog, "TxtApePat", "PEREZ ");
    dialog->controls().raise("TxtApePat", ControlEvent::LostFocus);
    typeInto(*dialog, "txtNombre1", "JUAN");
    typeInto(*dialog, "txtSaldo", "0012000");
    click(*dialog, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    // Without a maternal surname the stored name is the paternal surname as typed (`"PEREZ "`),
    // `", "`, then the first name. `tipo_des` becomes 1, `des_razon` stays null, and `"0012000"`
    // is stored as 12000.
    EXPECT_EQ(rows(), QStringList{"304|1|12345678|1|PEREZ , JUAN|12000"});
    EXPECT_EQ(db().scalar("SELECT des_razon FROM TMPFMBWCASEF"), QVariant());
}

TEST_F(StatementDetail, ModifyChangesARowWhoseTypeTheListDoesNotOffer) {
    addRow("301", 5, "A1", "20000"); // imported with a type outside the list
    auto dialog = openEntry(entryMembers(2, "301", "5", "A1"));
    // Type 5 is not in the combo, so no item is selected, yet the number is loaded and the row can
    // be saved.
    EXPECT_EQ(dialog->combo("cboDocumento").listIndex(), -1);
    EXPECT_EQ(dialog->fieldText("txtNumDoc"), "A1");
    typeInto(*dialog, "txtSaldo", "5");
    click(*dialog, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(dialog->closeRequested());
    // The stored 200005 is the row's balance 20000 with the typed 5 after it. Saving a modified
    // row also closes the dialog.
    EXPECT_EQ(rows(), QStringList{"301|5|A1|0|CLIENTE|200005"});
}

TEST_F(StatementDetail, TheEntryHandsBackItsBalance) {
    addRow("301", 6, kCompany, "45000");
    // The entry is left without saving. It still hands back the stored balance, without the
    // separators the list uses.
    scripts.push_back([](details::DetailDialog& d) { click(d, "cmdAccion_1"); });
    const QVariant saldo =
        fAbreFormulario(kDeclarant, 2, "frasiscasillasefing", "", "", false, "",
                        {"301", "6", kCompany}, app.services.util, app.services.forms);
    EXPECT_EQ(dispatchResultText(saldo), "45000");
}

TEST_F(StatementDetail, RowsEnteredFromTheListAreInItsTotal) {
    // The scripts run in the order the dialogs open: the list first, then the entry opened by its
    // New button. The entry saves two rows and leaves before the list checks its total of 20000 +
    // 15000 = 35000.
    scripts = {
        [](details::DetailDialog& list) {
            click(list, ListDialog::kNew);
            EXPECT_EQ(static_cast<ListDialog&>(list).totalText(), "35,000");
            click(list, ListDialog::kLeave);
        },
        [this](details::DetailDialog& entry) {
            typeCounterparty(entry, "06", kCompany, "20000");
            click(entry, "cmdAccion_0");
            typeCounterparty(entry, "01", "12345678", "15000");
            click(entry, "cmdAccion_0");
            click(entry, "cmdAccion_1");
        },
    };
    const QVariant total =
        fAbreFormulario(kDeclarant, 1, "frasiscasillasef", "", "", false, "",
                        {"337", "Ingrese el Detalle de Cuentas por Pagar Diversas : "},
                        app.services.util, app.services.forms);
    EXPECT_EQ(dispatchResultText(total), "35,000");
}

} // namespace
} // namespace kvr::test
