// The retentions on distributed profits: the rate in force, the retention
// taken from the base, the checks of a save and the numbering of new rows.
#include "entry_frame.h"
#include "entry_samples.h"
#include "entry_test_helpers.h"
#include "retention_rate.h"

namespace kvr::test {

namespace {

// Name of the dialog under test, shared with the samples list.
const QString kRetentionEntry = QStringLiteral("frmRetDistribucionUtil");

// Accion 1 opens the dialog for a new row. Accion 2 opens the stored row given by document type,
// number and correlative, as the modify tests do with type 6, kCompany and 2.
Members retentionMembers(int accion, const QString& tipo = {}, const QString& numero = {},
                         const QString& distribucion = {}) {
    return {{"sRuc", kDeclarant},
            {"iAccion", accion},
            {"bHistorico", false},
            {"sCorrel", ""},
            {"sTipoDoc", tipo},
            {"sNumDoc", numero},
            {"sNumDistribucion", distribucion}};
}

// The rates of the catalogue: each row the day it takes effect and the factor.
void seedRates(db::Database& db, const std::vector<std::pair<QString, QString>>& rates) {
    // Catalogue 916 rows are keyed by the yyyymmdd day a rate takes effect. The factor is stored
    // after a leading space.
    for (const auto& [day, factor] : rates) {
        db.execute("INSERT INTO PARAM VALUES ('916', ?, ?, '000')",
                   {day, QStringLiteral(" ") + factor});
    }
}

// The text the "no names" check shows comes from this ERROR row, so SetUp seeds it for every test.
void seedMissingNames(db::Database& db) {
    db.execute("INSERT INTO ERROR (CodError, DescError) VALUES ('0008', 'Ingrese Apellidos y "
               "Nombres')");
}

// A person named by DNI, the distribution agreed and paid in the period.
void typePerson(details::DetailDialog& d, const QString& base = QStringLiteral("1234.50")) {
    // Dates passed to typeDate are ddmmyyyy digits: agreed on 15/06/2006 and paid on 20/12/2006,
    // both inside the period.
    chooseLeading(d, "cboDocumento", "01");
    typeInto(d, "txtNumDoc", kDni);
    typeInto(d, "TxtApePat", "PEREZ");
    typeInto(d, "txtApeMat", "DIAZ");
    typeInto(d, "txtNombre1", "JUAN");
    typeDate(d, "mkeFecDistrib", "15062006");
    typeInto(d, "txtBaseImponible", base);
    typeDate(d, "mkeFecPago", "20122006");
}

} // namespace

std::vector<EntrySample> retentionSamples() {
    // Exported for the shared entry tests. It gives the new and modify members, a seed of one rate
    // from 2003 plus the ERROR row, and typePerson as the fill.
    return {
        {kRetentionEntry, retentionMembers(1), retentionMembers(2, "1", kDni, "1"),
         [](db::Database& db) {
             seedRates(db, {{"20030101", "0.041"}});
             seedMissingNames(db);
         },
         [](details::DetailDialog& d) { typePerson(d); }, "TxtApePat", "Z"},
    };
}

namespace {

using details::EntryDialog;

class RetentionEntry : public DetailsFixture {
protected:
    void SetUp() override { seedMissingNames(db()); }

    std::unique_ptr<EntryDialog> open(const Members& members = retentionMembers(1)) {
        // Opens with new-row members by default; the dialog is shown before it is returned.
        auto dialog = make<EntryDialog>(kRetentionEntry, members);
        dialog->showModal();
        return dialog;
    }

    // The rows as "tipo_doc|nro_doc|num_correlativo|tipo_des|des_nom_razon|fec_dist_div|
    // mto_imp_base|mto_retenc|fec_pago".
    QStringList rows() {
        // Rows come in correlative order with null columns written as <null>, so a missing payment
        // day is visible.
        QStringList out;
        db::Query q = db().query(
            "SELECT tipo_doc, nro_doc, num_correlativo, tipo_des, des_nom_razon, fec_dist_div, "
            "mto_imp_base, mto_retenc, fec_pago FROM TMPFQZNREDUIT ORDER BY num_correlativo");
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i) {
                row << (q.value(i).isNull() ? "<null>" : q.text(i));
            }
            out << row.join(u'|');
        }
        return out;
    }

    // A stored business row under kCompany with base 2000.00 and retention 999.99. No seeded rate
    // gives 999.99 (2000 makes 82.00 at 0.041 and 100.00 at 0.05), so a kept value stands apart
    // from a recomputed one.
    void addRow(int number) {
        db().execute("INSERT INTO TMPFQZNREDUIT (tip_doc_d, doc_id_d, periodo, formulario, "
                     "tipo_doc, nro_doc, num_correlativo, tipo_des, des_nom_razon, des_razon, "
                     "fec_dist_div, mto_imp_base, mto_retenc, cnumero) VALUES (6, ?, '2006', "
                     "'0QZN', 6, ?, ?, '0', 'EMPRESA', 'EMPRESA', '2006-05-10', '2000.00', "
                     "'999.99', '000000')",
                     {kDeclarant, kCompany, number});
    }

    static QString shown(const EntryDialog& d, const QString& field) { return d.fieldText(field); }
};

TEST_F(RetentionEntry, TheRateIsTheOneInForceOnTheAgreementDay) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> rates;
        QString agreed; // digits typed, "" for none
        QString retention;
    };
    // A base of 1234.50 counts as 1235. Without a rate no retention is shown.
    const std::vector<Case> cases{
        {"no rate up to the period", {{"20070101", "0.041"}}, "15062006", ""},
        {"an older rate", {{"20030101", "0.041"}, {"20060701", "0.05"}}, "15032006", "50.64"},
        {"a rate changed in the year",
         {{"20030101", "0.041"}, {"20060701", "0.05"}},
         "10082006",
         "61.75"},
        {"a change on the first day of the year",
         {{"20030101", "0.041"}, {"20060101", "0.05"}},
         "01012006",
         "61.75"},
        {"no day typed: the period's last day",
         {{"20030101", "0.041"}, {"20060701", "0.05"}},
         "",
         "61.75"},
        {"the day before any rate", {{"20060801", "0.05"}}, "31072006", ""},
    };
    // The rate in force is the latest one whose day falls on or before the agreement day. 1235 ×
    // 0.041 = 50.635 shows as 50.64, and 1235 × 0.05 = 61.75. A rate starting on 01/01/2006
    // already applies that day, an empty day counts as 31/12/2006, and a day before every seeded
    // rate gives no retention.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only this case's rates remain in catalogue 916.
        db().execute("DELETE FROM PARAM WHERE Numero = '916'");
        seedRates(db(), c.rates);
        auto d = open();
        typeDate(*d, "mkeFecDistrib", c.agreed);
        typeInto(*d, "txtBaseImponible", "1234.50");
        EXPECT_EQ(shown(*d, "mkeRetencion"), c.retention);
        // A missing rate shows as an empty retention, with no message while typing.
        EXPECT_EQ(takeMessages(), QStringList());
    }
}

TEST_F(RetentionEntry, ANewRowStoresTheBaseWithDecimalsAndTakesTheNextNumber) {
    seedRates(db(), {{"20030101", "0.041"}});
    // Correlatives 1 and 3 exist, so the new row takes 4, one past the highest, not the free 2.
    addRow(1);
    addRow(3);
    auto d = open();
    chooseLeading(*d, "cboDocumento", "01");
    typeInto(*d, "txtNumDoc", kDni);
    typeInto(*d, "TxtApePat", "PEREZ");
    typeInto(*d, "txtNombre1", "JUAN"); // no maternal surname
    typeDate(*d, "mkeFecDistrib", "15062006");
    typeInto(*d, "txtBaseImponible", "1234.50");
    // Four digits fill only the day and the month, so fec_pago is stored as null.
    typeDate(*d, "mkeFecPago", "2012"); // day and month only: no payment day
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    // The base keeps its decimals as 1234.50 while the retention is taken from 1235; tipo_des 1
    // marks person names.
    EXPECT_EQ(rows().last(), "1|12345678|4|1|PEREZ , JUAN|2006-06-15|1234.50|50.64|<null>");
    // After a new row the dialog stays open, holding the row's correlative in sNumDistribucion.
    EXPECT_EQ(d->memberText("sNumDistribucion"), "4");
    EXPECT_FALSE(d->closeRequested());

    // A second retention of the same person on that day, of another base, is its own row.
    typePerson(*d, "2000");
    // 2000 × 0.041 = 82.00, stored as correlative 5 with the maternal surname and the payment day.
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(rows().last(), "1|12345678|5|1|PEREZ DIAZ, JUAN|2006-06-15|2000.00|82.00|2006-12-20");

    // The same retention again is refused.
    typePerson(*d, "2000");
    // Same person, day and base as the previous row, so it is refused. The two seeded rows and the
    // two saved rows are left.
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"La retención ya existe"});
    EXPECT_EQ(rows().size(), 4);
}

TEST_F(RetentionEntry, TheChecksOfASaveStopAtTheFirstFailure) {
    struct Case {
        const char* name;
        std::function<void(EntryDialog&)> edit; // over a valid person
        QString message;
        QString focus;
    };
    // The last payment day allowed is 17/04/2007, so 18/04/2007 fails. The agreement-after-payment
    // case asks for no focus at all.
    const std::vector<Case> cases{
        {"a base that rounds to nothing",
         [](EntryDialog& d) {
             d.setFieldText("txtBaseImponible", "");
             // 0.40 rounds to a base of 0, which the check refuses.
             typeInto(d, "txtBaseImponible", "0.40");
         },
         "La Base Imponible debe ser mayor a 0.", "txtBaseImponible"},
        {"no base", [](EntryDialog& d) { d.setFieldText("txtBaseImponible", ""); },
         "Debe ingresar la Base Imponible.", "txtBaseImponible"},
        {"no agreement day", [](EntryDialog& d) { d.setFieldText("mkeFecDistrib", "15/06/____"); },
         "Ingrese correctamente la fecha de Acuerdo.", "mkeFecDistrib"},
        {"a payment after the last day",
         [](EntryDialog& d) { d.setFieldText("mkeFecPago", "18/04/2007"); },
         "La fecha de Pago no puede ser mayor a 17/04/2007.", "mkeFecPago"},
        {"agreed after it was paid",
         [](EntryDialog& d) { d.setFieldText("mkeFecPago", "10/06/2006"); },
         "La Fecha de acuerdo no puede ser mayor a la fecha de pago.", ""},
        {"no names", [](EntryDialog& d) { d.setFieldText("txtNombre1", ""); },
         "Ingrese Apellidos y Nombres", "TxtApePat"},
        {"no business name",
         [](EntryDialog& d) {
             chooseLeading(d, "cboDocumento", "06");
             typeInto(d, "txtNumDoc", kCompany);
         },
         "Ingrese Razón Social", "TxtRazon"},
        {"a RUC with a wrong check digit",
         [](EntryDialog& d) {
             chooseLeading(d, "cboDocumento", "06");
             // 20100047219 differs from kCompany's 20100047218 only in its last digit.
             typeInto(d, "txtNumDoc", "20100047219");
         },
         "Número de RUC es Invalido", "txtNumDoc"},
    };
    seedRates(db(), {{"20030101", "0.041"}});
    // Each case starts from a valid person, applies one edit, and discards the messages and focus
    // request that typing produced, then saves. The save must give exactly one message, the
    // expected focus, and no row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = open();
        typePerson(*d);
        takeMessages();
        c.edit(*d);
        takeMessages();
        d->controls().takeFocusRequest();
        click(*d, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(d->controls().takeFocusRequest(), c.focus);
        EXPECT_EQ(rows(), QStringList());
    }
}

// No retention can be taken without a rate in force on the agreement day:
// the save says so, sends the focus to the day and stores nothing.
TEST_F(RetentionEntry, WithoutARateInForceTheSaveIsRefused) {
    // Two rate sets are tried: no rates at all, and one rate that starts on 01/08/2006, after the
    // agreement day.
    for (const auto& rates :
         std::vector<std::vector<std::pair<QString, QString>>>{{}, {{"20060801", "0.05"}}}) {
        SCOPED_TRACE(rates.size());
        db().execute("DELETE FROM PARAM WHERE Numero = '916'");
        seedRates(db(), rates);
        auto d = open();
        typePerson(*d); // agreed on 15/06/2006
        takeMessages();
        d->controls().takeFocusRequest();
        click(*d, "cmdAccion_0");
        EXPECT_EQ(takeMessages(),
                  QStringList{"No existe tasa de retención vigente para la fecha de Acuerdo."});
        // The focus returns to the agreement day.
        EXPECT_EQ(d->controls().takeFocusRequest(), "mkeFecDistrib");
        EXPECT_EQ(rows(), QStringList());
    }
}

TEST_F(RetentionEntry, ADateTypedWholeOutsideItsYearsIsToldAtOnceAndOnSave) {
    struct Case {
        QString field;
        QString digits;
        QString message;
    };
    // The agreement year must be 2006, and 31/02/2006 is not a real date. A payment in 2005 or in
    // 2008 is refused as well.
    const std::vector<Case> cases{
        {"mkeFecDistrib", "15062007", "El año de la fecha de Acuerdo no es Válido."},
        {"mkeFecDistrib", "31022006", "La fecha de Acuerdo no es Válida."},
        {"mkeFecPago", "15062005", "El año de la fecha de Pago no es Válido."},
        {"mkeFecPago", "15062008", "El año de la fecha de Pago no es Válido."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.field + " " + c.digits).toStdString());
        auto d = open();
        typePerson(*d);
        // The field is set back to its empty mask so the digits fill it afresh.
        d->setFieldText(c.field, "__/__/____");
        takeMessages();
        d->controls().takeFocusRequest();
        typeDate(*d, c.field, c.digits);
        // The message appears once as soon as the date is complete, with the focus kept on the
        // field. The save repeats it and stores nothing.
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(d->controls().takeFocusRequest(), c.field);
        click(*d, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(rows(), QStringList());
    }
}

TEST_F(RetentionEntry, TheDocumentTypeDecidesTheNameAndEmptiesTheNumber) {
    auto d = open();
    // Reads the option pair as its value plus whether both options are enabled.
    const auto options = [&d] {
        const OptionPair& choice = d->controls().option("optDesc");
        return QStringList{QString::number(choice.value()),
                           choice.enabled.at(0) && choice.enabled.at(1) ? "open" : "closed"};
    };
    // A key in the number before any type is refused.
    typeInto(*d, "txtNumDoc", "1");
    // A key typed in the number before any type is chosen is refused: the focus goes to the type
    // and the key is dropped.
    EXPECT_EQ(takeMessages(), QStringList{"Tipo de Documento Inválido"});
    EXPECT_EQ(d->controls().takeFocusRequest(), "cboDocumento");
    EXPECT_EQ(shown(*d, "txtNumDoc"), "");

    chooseLeading(*d, "cboDocumento", "06");
    // Type 06 opens the options on option 0, the business name.
    EXPECT_EQ(options(), (QStringList{"0", "open"}));
    typeInto(*d, "txtNumDoc", kCompany);
    // Switching to 01 empties the typed number, closes the options on option 1 and marks the
    // dialog changed.
    chooseLeading(*d, "cboDocumento", "01");
    EXPECT_EQ(options(), (QStringList{"1", "closed"}));
    EXPECT_EQ(shown(*d, "txtNumDoc"), "");
    EXPECT_TRUE(d->changed());

    // The same list of types after a saved row, without the consolidated type.
    const QStringList before = d->combo("cboDocumento").items();
    // No item of the type list starts with 99.
    EXPECT_FALSE(std::any_of(before.begin(), before.end(),
                             [](const QString& item) { return item.startsWith(u"99"); }));
    seedRates(db(), {{"20030101", "0.041"}});
    typePerson(*d);
    click(*d, "cmdAccion_0");
    // After a saved new row the list is the same and nothing is selected.
    EXPECT_EQ(d->combo("cboDocumento").items(), before);
    EXPECT_EQ(d->combo("cboDocumento").listIndex(), -1);
    click(*d, "cmdAccion_1");
    EXPECT_TRUE(d->closeRequested()) << "a cleared dialog leaves without the question";
}

// A row opened and saved unchanged keeps its stored base and retention, even
// where the rate in force would give another; a change of the base or of the
// agreement day takes the retention again at the rate in force.
TEST_F(RetentionEntry, ModifyKeepsTheStoredRetentionUntilTheBaseOrTheDayChanges) {
    // Rates are 0.041 from 2003 and 0.05 from 01/07/2006.
    seedRates(db(), {{"20030101", "0.041"}, {"20060701", "0.05"}});
    struct Case {
        const char* name;
        std::function<void(EntryDialog&)> edit;
        QString shown;
        QString row;
    };
    // Left unchanged, the stored 999.99 is kept. A new base of 2500.50 counts as 2501 at the 0.041
    // in force on 10/05/2006: 2501 × 0.041 = 102.541, shown as 102.54. A new day of 10/08/2006
    // falls under 0.05: 2000 × 0.05 = 100.00.
    const std::vector<Case> cases{
        {"nothing changed", [](EntryDialog&) {}, "999.99",
         "6|20100047218|2|0|EMPRESA|2006-05-10|2000.00|999.99|<null>"},
        {"another base",
         [](EntryDialog& d) {
             d.setFieldText("txtBaseImponible", "");
             typeInto(d, "txtBaseImponible", "2500.50");
         },
         "102.54", "6|20100047218|2|0|EMPRESA|2006-05-10|2500.50|102.54|<null>"},
        {"another agreement day",
         [](EntryDialog& d) {
             d.setFieldText("mkeFecDistrib", "__/__/____");
             typeDate(d, "mkeFecDistrib", "10082006");
         },
         "100.00", "6|20100047218|2|0|EMPRESA|2006-08-10|2000.00|100.00|<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM TMPFQZNREDUIT");
        // The stored row is correlative 2, opened as accion 2 for type 6 and kCompany.
        addRow(2);
        auto d = open(retentionMembers(2, "6", kCompany, "2"));
        EXPECT_EQ(shown(*d, "TxtRazon"), "EMPRESA");
        EXPECT_EQ(shown(*d, "mkeFecDistrib"), "10/05/2006");
        EXPECT_EQ(shown(*d, "mkeRetencion"), "999.99");
        // The null payment day shows as the empty mask.
        EXPECT_EQ(shown(*d, "mkeFecPago"), "__/__/____");
        // The document number cannot be edited in a modify, and opening marks nothing as changed.
        EXPECT_FALSE(d->controls().field("txtNumDoc").enabled);
        EXPECT_FALSE(d->changed());
        c.edit(*d);
        EXPECT_EQ(shown(*d, "mkeRetencion"), c.shown);
        click(*d, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList());
        // Saving a modified row closes the dialog, unlike saving a new row.
        EXPECT_TRUE(d->closeRequested());
        EXPECT_EQ(rows(), QStringList{c.row});
    }
}

// A stored retention kept needs no rate: without one in force the row still
// saves unchanged, and only a new base is refused.
TEST_F(RetentionEntry, ARowKeptAsStoredSavesWithoutARateInForce) {
    // No rate is seeded in this test, only the ERROR row from SetUp.
    addRow(2);
    auto d = open(retentionMembers(2, "6", kCompany, "2"));
    EXPECT_EQ(shown(*d, "mkeRetencion"), "999.99");
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(rows(), QStringList{"6|20100047218|2|0|EMPRESA|2006-05-10|2000.00|999.99|<null>"});

    // The first dialog is destroyed when the new one takes its place.
    d = open(retentionMembers(2, "6", kCompany, "2"));
    d->setFieldText("txtBaseImponible", "");
    typeInto(*d, "txtBaseImponible", "2500");
    // A new base needs a rate, so the retention is emptied, the save is refused, and the row is
    // left as stored.
    EXPECT_EQ(shown(*d, "mkeRetencion"), "");
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(),
              QStringList{"No existe tasa de retención vigente para la fecha de Acuerdo."});
    EXPECT_EQ(rows(), QStringList{"6|20100047218|2|0|EMPRESA|2006-05-10|2000.00|999.99|<null>"});
}

// The base is rounded to a whole amount before the rate is applied: the
// same rule as the retentions import, which stores the same texts.
TEST_F(RetentionEntry, TheRetentionIsTakenFromTheBaseRoundedToAWholeAmount) {
    seedRates(db(), {{"20030101", "0.041"}});
    // Halves round up. 2501 × 0.041 = 102.541 gives 102.54, 1001 × 0.041 = 41.041 gives 41.04,
    // 1234 × 0.041 = 50.594 gives 50.59, and 1 × 0.041 = 0.041 gives 0.04.
    const std::vector<std::pair<QString, QString>> cases{
        {"2500.50", "102.54"}, {"1000.55", "41.04"}, {"1234.49", "50.59"}, {"0.50", "0.04"}};
    for (const auto& [base, retention] : cases) {
        SCOPED_TRACE(base.toStdString());
        db().execute("DELETE FROM TMPFQZNREDUIT");
        auto d = open();
        typePerson(*d, base);
        EXPECT_EQ(shown(*d, "mkeRetencion"), retention);
        click(*d, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList());
        // The stored mto_retenc text equals what was shown.
        EXPECT_EQ(db().scalar("SELECT mto_retenc FROM TMPFQZNREDUIT").toString(), retention);
    }
}

} // namespace

} // namespace kvr::test
