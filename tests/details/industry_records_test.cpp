// The record editors of the industry records: shrinkage, stock write-offs,
// royalties and rentals. Their checks, keys, numbering and what they store.
#include "entry_frame.h"
#include "entry_samples.h"
#include "entry_test_helpers.h"
#include "field_kit.h"

namespace kvr::test {

namespace {

using details::EntryDialog;

constexpr auto kBadCheckDigit = "20100047219"; // eleven digits, wrong check digit

// The dialog names the four editors are opened by; the samples and the shared tests key on them.
const QString kShrinkage = QStringLiteral("frmDetalleMermas");
const QString kWriteOff = QStringLiteral("frmDetalleDesmedros");
const QString kRoyalty = QStringLiteral("frmDetalleRegalias");
const QString kRental = QStringLiteral("frmDetalleAlquileres");

// Builds the members of an opening from the four that every editor here takes, with the editor's
// own appended. In these tests accion 1 opens a new entry and 2 a Modify.
Members members(int accion, Members own) {
    Members all{{"sRuc", kDeclarant}, {"iAccion", accion}, {"bHistorico", false}, {"sCorrel", ""}};
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Types over what a field holds.
void retype(details::DetailDialog& d, const QString& field, const QString& text) {
    // Emptied first because typeInto adds to what a field holds (a loaded "100" plus "7" becomes
    // "1007" below).
    d.controls().setFieldText(field, QString());
    typeInto(d, field, text);
}

void retypeDate(details::DetailDialog& d, const QString& field, const QString& digits) {
    // A date field is reset to its kind's empty text, not to "", before the digits are typed into
    // it.
    d.controls().setFieldText(field, details::emptyText(details::FieldKind::Date));
    typeDate(d, field, digits);
}

// --- A valid entry of each editor ----------------------------------------------------------------

// A registered professional's report, named by DNI.
void typeShrinkage(details::DetailDialog& d) {
    // Issuer 1 is the case that needs a registration number, so the sample fills
    // txtNumColegiatura; issuer 2 passes without one.
    chooseCode(d, "cboInformeElabPor", "1");
    typeInto(d, "txtNumInforme", "inf-001");
    typeDate(d, "mkeFecInfTecnico", "15062006");
    // The type is chosen before the number, since changing the type empties the number.
    chooseLeading(d, "cboTipoDoc", "01");
    typeInto(d, "txtNumDoc", kDni);
    typeInto(d, "txtDesNomRazon", "perez juan");
    typeInto(d, "txtNumColegiatura", "cip-123");
    typeInto(d, "txtMontoMerma", "1500");
}

// Destroyed before a notary, one day after the communication.
void typeWriteOff(details::DetailDialog& d) {
    // Choice 1 names a notary by RUC only, so no document type is chosen here.
    chooseCode(d, "cboDestruccionEfectuada", "1");
    typeInto(d, "txtNumDoc", kCompany);
    typeInto(d, "txtNombres", "notaria lopez");
    typeDate(d, "mkeFecComVelka", "15032006");
    typeDate(d, "mkeFecDestrucc", "16032006");
    typeInto(d, "txtImporteDesmedro", "1500");
}

void typeRoyalty(details::DetailDialog& d) {
    // A contract day inside the range the royalty checks accept, 01/01/1900 to 31/12/2006.
    typeDate(d, "mkeFecContrato", "15062005");
    chooseLeading(d, "cboTipoDoc", "01");
    typeInto(d, "txtNumDoc", kDni);
    typeInto(d, "txtNomBeneficiario", "perez juan");
    typeInto(d, "txtMontoDevengado", "1500");
}

void typeRental(details::DetailDialog& d) {
    typeInto(d, "txtNombresAlquiler", "perez juan");
    // The type comes before the number: the rental's number field refuses every key while no type
    // is chosen.
    chooseLeading(d, "CmbTipDoc245", "01");
    typeInto(d, "txtNumDoc", kDni);
    typeInto(d, "txtMontoAnual", "1500");
}

} // namespace

// One sample per editor, in the order the fixtures below index: 0 shrinkage, 1 write-offs, 2
// royalties, 3 rentals. Each Modify's members name the row the valid entry stores, in its stored
// form: the report in capitals, type "1" for the "01" chosen, and the contract day as dd/mm/yyyy.
// The last two values of each name the field the frame suite's Modify edits and the text typed
// there.
std::vector<EntrySample> industryRecordSamples() {
    return {
        {kShrinkage,
         members(1, {{"sIndInfTecnico", ""},
                     {"sNumInfTecnico", ""},
                     {"sTipDocumento", ""},
                     {"sNumDocumento", ""}}),
         members(2, {{"sIndInfTecnico", "1"},
                     {"sNumInfTecnico", "INF-001"},
                     {"sTipDocumento", "1"},
                     {"sNumDocumento", kDni}}),
         nullptr, typeShrinkage, "txtMontoMerma", "7"},
        // Cleared, the dialog waits for a choice with the notary's RUC locked.
        {kWriteOff,
         members(1, {{"sIndDestrucc", ""},
                     {"sTipDocumento", ""},
                     {"sNumDocumento", ""},
                     {"sIndJuzPaz", ""},
                     {"sNumDesmedro", ""}}),
         members(2, {{"sIndDestrucc", "1"},
                     {"sTipDocumento", "6"},
                     {"sNumDocumento", kCompany},
                     {"sIndJuzPaz", ""},
                     {"sNumDesmedro", "1"}}),
         nullptr,
         typeWriteOff,
         "txtImporteDesmedro",
         "7",
         {{"cboTipoDocumento", "0"},
          {"txtDescDoc", QStringLiteral("REG. UNICO DE CONTRIBUYENTES").leftJustified(60)}}},
        {kRoyalty,
         members(1, {{"sTipDocumento", ""}, {"sNumDocumento", ""}, {"sFechaContrato", ""}}),
         members(
             2,
             {{"sTipDocumento", "1"}, {"sNumDocumento", kDni}, {"sFechaContrato", "15/06/2005"}}),
         nullptr, typeRoyalty, "txtMontoDevengado", "7"},
        {kRental, members(1, {{"sTipoDoc", ""}, {"sNumDoc", ""}}),
         members(2, {{"sTipoDoc", "1"}, {"sNumDoc", kDni}}), nullptr, typeRental, "txtMontoAnual",
         "7"},
    };
}

namespace {

// Shared base of the four editor fixtures; CmdGrabar is the save button of all four.
class IndustryRecords : public DetailsFixture {
protected:
    std::unique_ptr<EntryDialog> open(const QString& dialog, const Members& m) {
        auto entry = make<EntryDialog>(dialog, m);
        entry->showModal();
        return entry;
    }

    // The rows of a query, each as its columns' texts joined by "|" ("<null>" for Null).
    QStringList rows(const QString& sql) {
        QStringList all;
        db::Query q = db().query(sql);
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i) {
                row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.text(i));
            }
            all << row.join(u'|');
        }
        return all;
    }

    // Saves and hands back the messages shown.
    QStringList save(EntryDialog& d) {
        click(d, "CmdGrabar");
        return takeMessages();
    }
};

// A change made to a valid entry, and what the save then shows ("" saves).
struct RecordCheckCase {
    const char* what;
    std::function<void(EntryDialog&)> change;
    QString message;
    QString focus = QString();
};

// Runs each case over a fresh valid entry: the message and the focus, and
// nothing written when a check fails.
void runChecks(IndustryRecords& fixture, const QString& dialog, const Members& newMembers,
               const std::function<void(details::DetailDialog&)>& typeValid, const QString& table,
               const std::vector<RecordCheckCase>& cases) {
    // Each case starts from an empty table, so an earlier success does not make this case a
    // duplicate.
    for (const RecordCheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.db().execute("DELETE FROM " + table);
        auto d = fixture.make<EntryDialog>(dialog, newMembers);
        d->showModal();
        typeValid(*d);
        c.change(*d);
        // Drains the focus request and messages left by typing, so that only the save's are
        // compared.
        d->controls().takeFocusRequest();
        fixture.takeMessages();
        click(*d, "CmdGrabar");
        EXPECT_EQ(fixture.takeMessages(),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // A success writes exactly one row and a refusal writes none.
        EXPECT_EQ(fixture.db().scalar("SELECT count(*) FROM " + table).toInt(),
                  c.message.isEmpty() ? 1 : 0);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(d->controls().takeFocusRequest(), c.focus);
        }
    }
}

// --- Shrinkage ---------------------------------------------------------------------------------

class Shrinkage : public IndustryRecords {
protected:
    std::unique_ptr<EntryDialog> openNew() {
        return open(kShrinkage, industryRecordSamples()[0].newMembers);
    }

    // Ordered by issuer and report so that two rows compare in a fixed order.
    QStringList stored() {
        return rows("SELECT ind_inf_tecnico, num_inf_tecnico, fec_inf_tecnico, tip_documento, "
                    "num_documento, des_nom_razon, num_colegiatura, mto_merma FROM TMPFMBWMERMAS "
                    "ORDER BY ind_inf_tecnico, num_inf_tecnico");
    }
};

// Traced: "inf-001" is stored as "INF-001", 15062006 as 2006-06-15, the "01" type as 1, names in
// capitals, and "0012" as 12.
TEST_F(Shrinkage, ASavedRowHoldsTheKeyTrimmedTheDateAndThePlainAmount) {
    auto d = openNew();
    typeShrinkage(*d);
    retype(*d, "txtMontoMerma", "0012");
    EXPECT_EQ(save(*d), QStringList());
    EXPECT_EQ(stored(), QStringList{"1|INF-001|2006-06-15|1|12345678|PEREZ JUAN|CIP-123|12"});
}

TEST_F(Shrinkage, NewModeChecksTheKeyAndTheDocumentUnderAnotherIssuer) {
    const QString other =
        "Ya se registró el mismo tipo y número de documento para otro tipo elaboración del "
        "informe técnico.";
    struct Case {
        const char* issuer;
        const char* report;
        QString message;
    };
    // A row of issuer 1, report INF-001, DNI 12345678 is there.
    const Case cases[] = {
        {"1", "INF-001", kDuplicate}, // the same key
        {"2", "INF-001", other},      // the same document under the other issuer
        {"2", "INF-777", other},      // whatever the report
        {"1", "INF-002", ""},         // another report of the same issuer: a row of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        db().execute("DELETE FROM TMPFMBWMERMAS");
        auto d = openNew();
        typeShrinkage(*d);
        // Stores the base row. The saved dialog is then cleared, so the whole entry is typed again
        // before the issuer and the report change.
        ASSERT_EQ(save(*d), QStringList());
        typeShrinkage(*d);
        chooseCode(*d, "cboInformeElabPor", c.issuer);
        retype(*d, "txtNumInforme", c.report);
        EXPECT_EQ(save(*d), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // One row after a refusal, two when the other report is accepted.
        EXPECT_EQ(stored().size(), c.message.isEmpty() ? 2 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(d->fieldText("txtNumInforme"), c.report) << "the entries are kept";
        }
    }
}

// Each case changes one thing on a valid entry. Issuer 2 needs no registration number, a report of
// hyphens only is refused while one with a hyphen inside passes, and a report dated in 1949 is
// refused.
TEST_F(Shrinkage, FieldChecks) {
    const QString wrongDate = "La registrada Fecha no es Válida.";
    runChecks(
        *this, kShrinkage, industryRecordSamples()[0].newMembers, typeShrinkage, "TMPFMBWMERMAS",
        {
            {"a technical body needs no registration number",
             [](EntryDialog& d) {
                 chooseCode(d, "cboInformeElabPor", "2");
                 retype(d, "txtNumColegiatura", "");
             },
             ""},
            {"a professional does", [](EntryDialog& d) { retype(d, "txtNumColegiatura", ""); },
             "Debe registrar el número de colegiatura .", "txtNumColegiatura"},
            {"no issuer",
             [](EntryDialog& d) { d.controls().combo("cboInformeElabPor").setListIndex(-1); },
             "Debe seleccionar quién elaboró el informe técnico.", "cboInformeElabPor"},
            {"hyphens only", [](EntryDialog& d) { retype(d, "txtNumInforme", "---"); },
             "El número del informe técnico es inválido.", "txtNumInforme"},
            {"a hyphen inside", [](EntryDialog& d) { retype(d, "txtNumInforme", "12-345"); }, ""},
            {"no date",
             [](EntryDialog& d) { d.controls().setFieldText("mkeFecInfTecnico", "__/__/____"); },
             "Registre correctamente la fecha .", "mkeFecInfTecnico"},
            {"a date partly typed",
             [](EntryDialog& d) { retypeDate(d, "mkeFecInfTecnico", "1506"); },
             "Registre correctamente la fecha .", "mkeFecInfTecnico"},
            {"before 1950", [](EntryDialog& d) { retypeDate(d, "mkeFecInfTecnico", "15061949"); },
             wrongDate, "mkeFecInfTecnico"},
            {"the declarant's RUC",
             [](EntryDialog& d) {
                 chooseLeading(d, "cboTipoDoc", "06");
                 typeInto(d, "txtNumDoc", kDeclarant);
             },
             "El número de RUC no debe ser igual al RUC del declarante.", "txtNumDoc"},
            {"a RUC with a wrong check digit",
             [](EntryDialog& d) {
                 chooseLeading(d, "cboTipoDoc", "06");
                 typeInto(d, "txtNumDoc", kBadCheckDigit);
             },
             "El número de RUC es incorrecto.", "txtNumDoc"},
            {"a letter in a DNI is dropped: seven digits are left",
             [](EntryDialog& d) { retype(d, "txtNumDoc", "1234A567"); },
             "El número de documento es incorrecto.", "txtNumDoc"},
            {"no name", [](EntryDialog& d) { retype(d, "txtDesNomRazon", "   "); },
             "Registre los nombres o razón social .", "txtDesNomRazon"},
            {"no amount", [](EntryDialog& d) { retype(d, "txtMontoMerma", ""); },
             "Registre el monto de la merma.", "txtMontoMerma"},
            {"amount 0", [](EntryDialog& d) { retype(d, "txtMontoMerma", "000"); },
             "El monto de la merma debe ser mayor a 0.", "txtMontoMerma"},
        });
}

TEST_F(Shrinkage, ChangingTheTypeEmptiesTheNumberAndLimitsIt) {
    auto d = openNew();
    // Type 00 takes letters. Choosing 01 then empties the number and shows the DNI description.
    chooseLeading(*d, "cboTipoDoc", "00");
    typeInto(*d, "txtNumDoc", "ABC123");
    chooseLeading(*d, "cboTipoDoc", "01");
    EXPECT_EQ(d->fieldText("txtNumDoc"), "");
    EXPECT_EQ(d->trimmed("txtDescDoc"), "DOC. NACIONAL DE IDENTIDAD");
    // Nine digits are typed and eight kept: a DNI holds at most eight (kDni).
    typeInto(*d, "txtNumDoc", "123456789");
    EXPECT_EQ(d->fieldText("txtNumDoc"), kDni);
    // Typing a document number alone is no change of the entry.
    EXPECT_FALSE(d->changed());
}

// --- Stock write-offs --------------------------------------------------------------------------

class WriteOffs : public IndustryRecords {
protected:
    std::unique_ptr<EntryDialog> openNew() {
        return open(kWriteOff, industryRecordSamples()[1].newMembers);
    }

    // Each seeded row is a court row with its own court name, so only its correlative and that
    // name vary.
    void seedCorrelatives(std::initializer_list<int> numbers) {
        for (const int n : numbers) {
            db().execute(
                "INSERT INTO TMPFMBWDESMEDROS (tip_doc_d, doc_id_d, periodo, formulario, "
                "num_corr_desm, ind_destruccion, tip_documento, num_documento, des_ape_nom, "
                "id_juzg_paz, fec_com_velka, fec_destruccion, mto_desmedro, cnumero) VALUES "
                "(6, ?, '2006', '0QZN', ?, 2, 0, '000000000000000', '', ?, '2006-03-15', "
                "'2006-03-16', '100', '000000')",
                {kDeclarant, n, QStringLiteral("JUZGADO %1").arg(n)});
        }
    }

    QStringList stored() {
        return rows("SELECT num_corr_desm, ind_destruccion, tip_documento, num_documento, "
                    "des_ape_nom, id_juzg_paz, fec_com_velka, fec_destruccion, mto_desmedro "
                    "FROM TMPFMBWDESMEDROS ORDER BY num_corr_desm");
    }

    // Reads a text field's enabled flag; combos are read through combo().
    static bool enabled(const EntryDialog& d, const QString& field) {
        return d.controls().field(field).enabled;
    }
};

TEST_F(WriteOffs, ANewRowTakesTheHighestNumberPlusOne) {
    struct Case {
        std::initializer_list<int> there;
        const char* next;
    };
    // Worked: none stored gives 1; 1, 2 and 5 give 6, and the gap at 3 is not reused; 3 alone
    // gives 4.
    const Case cases[] = {{{}, "1"}, {{1, 2, 5}, "6"}, {{3}, "4"}};
    for (const Case& c : cases) {
        db().execute("DELETE FROM TMPFMBWDESMEDROS");
        seedCorrelatives(c.there);
        auto d = openNew();
        typeWriteOff(*d);
        EXPECT_EQ(save(*d), QStringList());
        // stored() orders by correlative, so the last row is the new one and its first column is
        // its number.
        EXPECT_EQ(stored().last().section(u'|', 0, 0), c.next);
    }
}

// No duplicate check for a notary: the same entry saved twice takes correlatives 1 and 2.
TEST_F(WriteOffs, TheSameNotaryTwiceIsTwoRows) {
    auto d = openNew();
    typeWriteOff(*d);
    EXPECT_EQ(save(*d), QStringList());
    typeWriteOff(*d);
    EXPECT_EQ(save(*d), QStringList());
    EXPECT_EQ(stored(),
              (QStringList{"1|1|6|20100047218|NOTARIA LOPEZ||2006-03-15|2006-03-16|1500",
                           "2|1|6|20100047218|NOTARIA LOPEZ||2006-03-15|2006-03-16|1500"}));
}

// A court row stores type 0, fifteen zeros as the number, an empty name and the court in capitals.
TEST_F(WriteOffs, ACourtRowHasNoDocument) {
    auto d = openNew();
    typeWriteOff(*d);
    chooseCode(*d, "cboDestruccionEfectuada", "2");
    typeInto(*d, "txtJuzgado", "1er juzgado de paz");
    EXPECT_EQ(save(*d), QStringList());
    EXPECT_EQ(stored(), QStringList{"1|2|0|000000000000000||1ER JUZGADO DE PAZ|2006-03-15|"
                                    "2006-03-16|1500"});
}

TEST_F(WriteOffs, TheChoiceDecidesWhoIsNamed) {
    auto d = openNew();
    typeWriteOff(*d);
    // Switching to a court empties and locks the notary's type, number and name, and unlocks the
    // court field.
    chooseCode(*d, "cboDestruccionEfectuada", "2");
    EXPECT_EQ(d->combo("cboTipoDocumento").listIndex(), -1);
    EXPECT_FALSE(d->combo("cboTipoDocumento").enabled);
    EXPECT_EQ(d->fieldText("txtNumDoc"), "");
    EXPECT_EQ(d->fieldText("txtNombres"), "");
    EXPECT_FALSE(enabled(*d, "txtNumDoc"));
    EXPECT_FALSE(enabled(*d, "txtNombres"));
    EXPECT_TRUE(enabled(*d, "txtJuzgado"));

    typeInto(*d, "txtJuzgado", "JUZGADO");
    // Back to a notary: the type is fixed to RUC and stays locked, while the court is emptied and
    // locked.
    chooseCode(*d, "cboDestruccionEfectuada", "1");
    EXPECT_EQ(d->trimmed("txtDescDoc"), "REG. UNICO DE CONTRIBUYENTES");
    EXPECT_FALSE(d->combo("cboTipoDocumento").enabled) << "a notary is named by RUC only";
    EXPECT_TRUE(enabled(*d, "txtNumDoc"));
    EXPECT_EQ(d->fieldText("txtJuzgado"), "");
    EXPECT_FALSE(enabled(*d, "txtJuzgado"));
    // The RUC takes eleven digits and no letters.
    typeInto(*d, "txtNumDoc", "2010a004721899");
    EXPECT_EQ(d->fieldText("txtNumDoc"), kCompany);
}

TEST_F(WriteOffs, FieldChecks) {
    const QString notice = "La fecha de comunicación previa a VELKA no es Válida.";
    const QString destroyed = "La fecha de destrucción no es Válida.";
    const QString order = "La fecha de destrucción debe ser posterior, como mínimo, en 6 días "
                          "hábiles a la comunicación a VELKA.";
    // Builds a change that switches to a court and types the given court name.
    const auto court = [](const char* id) {
        return [id](EntryDialog& d) {
            chooseCode(d, "cboDestruccionEfectuada", "2");
            typeInto(d, "txtJuzgado", id);
        };
    };
    // Boundaries traced here: a destruction on 17/04/2007 passes and on 18/04/2007 is refused; a
    // communication on 02/01/2007 is refused. A destruction on or before the communication day
    // gets the order message with no focus requested.
    runChecks(
        *this, kWriteOff, industryRecordSamples()[1].newMembers, typeWriteOff, "TMPFMBWDESMEDROS",
        {
            {"no choice",
             [](EntryDialog& d) { d.controls().combo("cboDestruccionEfectuada").setListIndex(-1); },
             "Debe seleccionar ante quien fue efectuada la destrucción.",
             "cboDestruccionEfectuada"},
            {"no notary's number", [](EntryDialog& d) { retype(d, "txtNumDoc", ""); },
             "Registre el número de documento.", "txtNumDoc"},
            {"no notary's name", [](EntryDialog& d) { retype(d, "txtNombres", ""); },
             "Registre los apellidos y nombres.", "txtNombres"},
            {"a RUC of ten digits", [](EntryDialog& d) { retype(d, "txtNumDoc", "2010004721"); },
             "El número de documento es incorrecto.", "txtNumDoc"},
            {"a wrong check digit", [](EntryDialog& d) { retype(d, "txtNumDoc", kBadCheckDigit); },
             "El número de RUC es incorrecto.", "txtNumDoc"},
            {"the declarant's RUC", [](EntryDialog& d) { retype(d, "txtNumDoc", kDeclarant); },
             "El número de RUC no debe ser igual al RUC del declarante.", "txtNumDoc"},
            {"a court", court("JUZ-1"), ""},
            {"no court", court(""), "Registre la identificación Juzgado de Paz.", "txtJuzgado"},
            {"a court of hyphens", court("---"), "La identificación Juzgado de Paz es inválida.",
             "txtJuzgado"},
            {"no communication day",
             [](EntryDialog& d) { retypeDate(d, "mkeFecComVelka", "1503"); },
             "Registre correctamente la fecha de comunicación previa a VELKA.", "mkeFecComVelka"},
            {"communicated after the period",
             [](EntryDialog& d) { retypeDate(d, "mkeFecComVelka", "02012007"); }, notice,
             "mkeFecComVelka"},
            {"no destruction day", [](EntryDialog& d) { retypeDate(d, "mkeFecDestrucc", ""); },
             "Registre correctamente la fecha de destrucción.", "mkeFecDestrucc"},
            {"destroyed on the last day",
             [](EntryDialog& d) { retypeDate(d, "mkeFecDestrucc", "17042007"); }, ""},
            {"destroyed a day later",
             [](EntryDialog& d) { retypeDate(d, "mkeFecDestrucc", "18042007"); }, destroyed,
             "mkeFecDestrucc"},
            // The day after passes (the sample's), whatever days the message asks for.
            {"destroyed the day of the communication",
             [](EntryDialog& d) { retypeDate(d, "mkeFecDestrucc", "15032006"); }, order},
            {"destroyed before it",
             [](EntryDialog& d) { retypeDate(d, "mkeFecDestrucc", "14032006"); }, order},
            {"amount 000", [](EntryDialog& d) { retype(d, "txtImporteDesmedro", "000"); },
             "El importe del desmedro debe ser mayor a 0.", "txtImporteDesmedro"},
            {"no amount", [](EntryDialog& d) { retype(d, "txtImporteDesmedro", ""); },
             "Registre el importe del desmedro.", "txtImporteDesmedro"},
        });
}

// typeDate adds digits. Seven digits give no message; the eighth completes 31/02/2006, an
// impossible day, which is told at once with the field's own message and focus.
TEST_F(WriteOffs, AnImpossibleDayIsToldAtItsLastDigitWithItsOwnMessage) {
    auto d = openNew();
    typeDate(*d, "mkeFecComVelka", "3102200");
    EXPECT_EQ(takeMessages(), QStringList());
    typeDate(*d, "mkeFecComVelka", "6");
    EXPECT_EQ(takeMessages(), QStringList{"La Fecha de comunicación previa a VELKA no es Válida."});
    EXPECT_EQ(d->controls().takeFocusRequest(), "mkeFecComVelka");
    typeDate(*d, "mkeFecDestrucc", "31022006");
    EXPECT_EQ(takeMessages(), QStringList{"La Fecha de destrucción no es Válida."});
    EXPECT_EQ(d->controls().takeFocusRequest(), "mkeFecDestrucc");
    EXPECT_EQ(d->fieldText("mkeFecDestrucc"), "31/02/2006") << "the typed day stays";
}

// In Modify every field naming who certified is locked. The destruction day and the amount are
// retyped from empty, and only they change in the row.
TEST_F(WriteOffs, ModifyRewritesOnlyTheDaysAndTheAmount) {
    auto d = openNew();
    typeWriteOff(*d);
    ASSERT_EQ(save(*d), QStringList());
    auto m = open(kWriteOff, industryRecordSamples()[1].modifyMembers);
    for (const char* key : {"txtNumDoc", "txtNombres", "txtJuzgado"}) {
        EXPECT_FALSE(enabled(*m, key)) << key;
    }
    EXPECT_FALSE(m->combo("cboDestruccionEfectuada").enabled);
    EXPECT_EQ(m->fieldText("txtNumDoc"), kCompany);
    EXPECT_EQ(m->fieldText("mkeFecComVelka"), "15/03/2006");
    retypeDate(*m, "mkeFecDestrucc", "20032006");
    retype(*m, "txtImporteDesmedro", "900");
    EXPECT_EQ(save(*m), QStringList());
    EXPECT_TRUE(m->closeRequested());
    EXPECT_EQ(stored(), QStringList{"1|1|6|20100047218|NOTARIA LOPEZ||2006-03-15|2006-03-20|900"});
}

// The row to modify is found by who certified it as its kind has it: a
// notary's row by its document (whatever the court handed over), a court's
// row by the court (whatever document). The other kind's fields stay empty.
TEST_F(WriteOffs, ModifyFindsTheRowByWhoCertifiedItAsItsKindHasIt) {
    // Inserted by position: a notary row numbered 1 and a court row numbered 2 whose name is NULL.
    db().execute("INSERT INTO TMPFMBWDESMEDROS VALUES (6, ?, '2006', '0QZN', 1, 1, 6, ?, "
                 "'NOTARIA LOPEZ', '', '2006-03-15', '2006-03-16', '100', '000000')",
                 {kDeclarant, kCompany});
    db().execute("INSERT INTO TMPFMBWDESMEDROS VALUES (6, ?, '2006', '0QZN', 2, 2, 0, "
                 "'000000000000000', NULL, 'JUZ-1', '2006-03-15', '2006-03-16', '200', '000000')",
                 {kDeclarant});
    struct Case {
        Members modify;
        // The type's index, the number, the names and the court shown.
        QStringList shown;
        QString updated;
    };
    // The notary case hands over a court the row lacks, and the court case hands over no document.
    // Each update shows the loaded amount with "7" typed after it: 100 becomes 1007, and 200
    // becomes 2007.
    const Case cases[] = {
        {members(2, {{"sIndDestrucc", "1"},
                     {"sTipDocumento", "6"},
                     {"sNumDocumento", kCompany},
                     {"sIndJuzPaz", "NINGUNO"},
                     {"sNumDesmedro", "1"}}),
         {"0", kCompany, "NOTARIA LOPEZ", ""},
         "1|1|6|20100047218|NOTARIA LOPEZ||2006-03-15|2006-03-16|1007"},
        {members(2, {{"sIndDestrucc", "2"},
                     {"sTipDocumento", ""},
                     {"sNumDocumento", ""},
                     {"sIndJuzPaz", "JUZ-1"},
                     {"sNumDesmedro", "2"}}),
         {"-1", "", "", "JUZ-1"},
         "2|2|0|000000000000000|<null>|JUZ-1|2006-03-15|2006-03-16|2007"},
    };
    for (const Case& c : cases) {
        auto d = open(kWriteOff, c.modify);
        EXPECT_EQ((QStringList{QString::number(d->combo("cboTipoDocumento").listIndex()),
                               d->fieldText("txtNumDoc"), d->fieldText("txtNombres"),
                               d->fieldText("txtJuzgado")}),
                  c.shown);
        typeInto(*d, "txtImporteDesmedro", "7");
        EXPECT_EQ(save(*d), QStringList());
        EXPECT_TRUE(d->closeRequested());
        EXPECT_TRUE(stored().contains(c.updated)) << c.updated.toStdString();
    }
    EXPECT_EQ(stored().size(), 2) << "the rows updated; none added";
}

// --- Royalties ---------------------------------------------------------------------------------

class Royalties : public IndustryRecords {
protected:
    std::unique_ptr<EntryDialog> openNew() {
        return open(kRoyalty, industryRecordSamples()[2].newMembers);
    }

    QStringList stored() {
        return rows("SELECT tip_documento, num_documento, des_ape_nom, fec_contrato, mto_regalia "
                    "FROM TMPFMBWREGALIAS ORDER BY fec_contrato");
    }
};

TEST_F(Royalties, AKeyWithAnIsoDateRoundTripsAsDayMonthYear) {
    // The contract day is handed over as the list shows it, or as the row stores it.
    for (const char* handedOver : {"10/05/2006", "2006-05-10"}) {
        SCOPED_TRACE(handedOver);
        db().execute("DELETE FROM TMPFMBWREGALIAS");
        db().execute("INSERT INTO TMPFMBWREGALIAS VALUES (6, ?, '2006', '0QZN', 1, ?, 'PEREZ', "
                     "'2006-05-10', '100', '000000')",
                     {kDeclarant, kDni});
        auto d = open(kRoyalty, members(2, {{"sTipDocumento", "1"},
                                            {"sNumDocumento", kDni},
                                            {"sFechaContrato", handedOver}}));
        // Shown as dd/mm/yyyy whichever form was handed over, and locked.
        EXPECT_EQ(d->fieldText("mkeFecContrato"), "10/05/2006");
        EXPECT_FALSE(d->controls().field("mkeFecContrato").enabled);
        retype(*d, "txtMontoDevengado", "250");
        EXPECT_EQ(save(*d), QStringList());
        EXPECT_TRUE(d->closeRequested());
        // Stored back as yyyy-mm-dd in the same row, with none added.
        EXPECT_EQ(stored(), QStringList{"1|12345678|PEREZ|2006-05-10|250"});
    }
    // A new row typed dd/mm/yyyy is stored as that day.
    db().execute("DELETE FROM TMPFMBWREGALIAS");
    auto d = openNew();
    typeRoyalty(*d);
    retypeDate(*d, "mkeFecContrato", "10052006");
    EXPECT_EQ(save(*d), QStringList());
    EXPECT_EQ(stored(), QStringList{"1|12345678|PEREZ JUAN|2006-05-10|1500"});
}

TEST_F(Royalties, FieldChecks) {
    const QString wrongDate = "La fecha registrada no es Válida.";
    // The first four cases bound the accepted contract days at 01/01/1900 and 31/12/2006; a day
    // outside is refused with the focus on the date.
    runChecks(
        *this, kRoyalty, industryRecordSamples()[2].newMembers, typeRoyalty, "TMPFMBWREGALIAS",
        {
            {"the period's last day",
             [](EntryDialog& d) { retypeDate(d, "mkeFecContrato", "31122006"); }, ""},
            {"the first day of 1900",
             [](EntryDialog& d) { retypeDate(d, "mkeFecContrato", "01011900"); }, ""},
            {"after the period",
             [](EntryDialog& d) { retypeDate(d, "mkeFecContrato", "01012007"); }, wrongDate,
             "mkeFecContrato"},
            {"before 1900", [](EntryDialog& d) { retypeDate(d, "mkeFecContrato", "31121899"); },
             wrongDate, "mkeFecContrato"},
            {"no date", [](EntryDialog& d) { retypeDate(d, "mkeFecContrato", ""); },
             "Registre correctamente la fecha .", "mkeFecContrato"},
            {"no type", [](EntryDialog& d) { d.controls().combo("cboTipoDoc").setListIndex(-1); },
             "Debe seleccionar el tipo de documento.", "cboTipoDoc"},
            {"the declarant's RUC",
             [](EntryDialog& d) {
                 chooseLeading(d, "cboTipoDoc", "06");
                 typeInto(d, "txtNumDoc", kDeclarant);
             },
             "El número de RUC no puede ser igual al del declarante.", "txtNumDoc"},
            {"no name", [](EntryDialog& d) { retype(d, "txtNomBeneficiario", ""); },
             "Registre el nombre del beneficiario.", "txtNomBeneficiario"},
            {"no amount", [](EntryDialog& d) { retype(d, "txtMontoDevengado", ""); },
             "Registre el monto devengado.", "txtMontoDevengado"},
            {"amount 000", [](EntryDialog& d) { retype(d, "txtMontoDevengado", "000"); },
             "El monto devengado debe ser mayor a 0.", "txtMontoDevengado"},
        });
}

TEST_F(Royalties, AnImpossibleDayIsToldAtOnceAndAgainAtTheSave) {
    auto d = openNew();
    typeRoyalty(*d);
    // A complete impossible day is told while typing with one text, and again at the save with the
    // range check's text.
    retypeDate(*d, "mkeFecContrato", "31022006");
    EXPECT_EQ(takeMessages(), QStringList{"La Fecha no es Válida."});
    EXPECT_EQ(save(*d), QStringList{"La fecha registrada no es Válida."});
}

TEST_F(Royalties, TheNumberFollowsItsType) {
    struct Case {
        const char* type;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"06", "2010004721899", "20100047218"}, // digits only, eleven at most
        {"07", "ab-1 2c", "AB12C"},             // capitals; hyphen and blank dropped
    };
    // Each type filters the typed text its own way. Choosing another type empties the number, and
    // neither the type nor the number counts as a change.
    for (const Case& c : cases) {
        auto d = openNew();
        chooseLeading(*d, "cboTipoDoc", c.type);
        typeInto(*d, "txtNumDoc", c.typed);
        EXPECT_EQ(d->fieldText("txtNumDoc"), c.kept) << c.type;
        chooseLeading(*d, "cboTipoDoc", "01");
        EXPECT_EQ(d->fieldText("txtNumDoc"), "") << "another type empties the number";
        EXPECT_FALSE(d->changed()) << "neither the type nor the number is a change";
    }
}

// The key is the document plus the contract day: the same pair is refused with kDuplicate, while
// one day later is a row of its own.
TEST_F(Royalties, TheSameDocumentAndDayIsRefusedAnotherDayIsARow) {
    auto d = openNew();
    typeRoyalty(*d);
    ASSERT_EQ(save(*d), QStringList());
    typeRoyalty(*d);
    EXPECT_EQ(save(*d), QStringList{kDuplicate});
    retypeDate(*d, "mkeFecContrato", "16062005");
    EXPECT_EQ(save(*d), QStringList());
    EXPECT_EQ(stored().size(), 2);
}

// --- Rentals -----------------------------------------------------------------------------------

class Rentals : public IndustryRecords {
protected:
    std::unique_ptr<EntryDialog> openNew() {
        return open(kRental, industryRecordSamples()[3].newMembers);
    }

    QStringList stored() {
        // Unordered: the rental tests read at most one row.
        return rows("SELECT tipo_doc, nro_doc, des_nom_razon, mto_alquiler FROM TMPFMBWALQUILER");
    }
};

TEST_F(Rentals, TheNumberTakesNoKeyBeforeAType) {
    // Even Enter and Backspace are refused while no type is chosen. Each shows the message, sends
    // the focus to the type combo and leaves the field empty.
    for (const char* key : {"1", "A", "\r", "\b"}) {
        SCOPED_TRACE(static_cast<int>(key[0]));
        auto d = openNew();
        typeInto(*d, "txtNumDoc", key);
        EXPECT_EQ(takeMessages(), QStringList{"Tipo de Documento Inválido"});
        EXPECT_EQ(d->controls().takeFocusRequest(), "CmbTipDoc245");
        EXPECT_EQ(d->fieldText("txtNumDoc"), "");
        EXPECT_TRUE(d->changed()) << "the refused key is still a key typed";
    }
}

// Unlike in the royalty editor, choosing a type here counts as a change, and the focus moves on to
// the number.
TEST_F(Rentals, ChoosingATypeEmptiesTheNumberAndMovesToIt) {
    auto d = openNew();
    chooseLeading(*d, "CmbTipDoc245", "07");
    EXPECT_EQ(d->controls().takeFocusRequest(), "txtNumDoc");
    EXPECT_TRUE(d->changed());
    typeInto(*d, "txtNumDoc", "ab12");
    chooseLeading(*d, "CmbTipDoc245", "06");
    EXPECT_EQ(d->fieldText("txtNumDoc"), "");
    typeInto(*d, "txtNumDoc", "201000472189");
    // Twelve digits are typed and eleven kept.
    EXPECT_EQ(d->fieldText("txtNumDoc"), kCompany) << "eleven at most";
}

TEST_F(Rentals, TheNumberIsTestedBeforeTheType) {
    struct Case {
        const char* what;
        const char* type; // "" none
        const char* number;
        const char* message;
        const char* focus;
    };
    // The first two cases trace the order. With neither filled, the number is reported; with a
    // number and no type, the type is. A passport of six characters is accepted.
    const Case cases[] = {
        {"nothing", "", "", "Número de Documento Inválido", "txtNumDoc"},
        {"a number without a type", "", "123", "Tipo de Documento Inválido", "CmbTipDoc245"},
        {"a DNI of seven digits", "01", "1234567", "Número de Documento Inválido", "txtNumDoc"},
        {"a passport of six", "07", "AB1234", nullptr, nullptr},
        {"a wrong check digit", "06", kBadCheckDigit, "Número de RUC es Invalido", "txtNumDoc"},
        {"the declarant's RUC", "06", kDeclarant,
         "No puede registrar alquiler con el número de RUC del declarante", "txtNumDoc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM TMPFMBWALQUILER");
        auto d = openNew();
        typeRental(*d);
        if (*c.type) {
            chooseLeading(*d, "CmbTipDoc245", c.type);
        } else {
            d->controls().combo("CmbTipDoc245").setListIndex(-1);
        }
        // Set as a text the program puts there, so that no type is needed.
        d->controls().setFieldText("txtNumDoc", c.number);
        // Drained so that the focus read after the save is the save's own.
        d->controls().takeFocusRequest();
        EXPECT_EQ(save(*d), c.message ? QStringList{c.message} : QStringList());
        // A successful save sends the focus back to the type combo for the next rental.
        EXPECT_EQ(d->controls().takeFocusRequest(), c.message ? c.focus : "CmbTipDoc245");
    }
}

TEST_F(Rentals, WhatIsStored) {
    struct Case {
        const char* what;
        const char* name;
        const char* amount;
        QStringList messages;
        QStringList stored;
    };
    const Case cases[] = {
        {"a name within blanks", "  perez juan  ", "1500", {}, {"1|12345678|PEREZ JUAN|1500"}},
        {"an amount with leading zeros", "perez", "001500", {}, {"1|12345678|PEREZ|1500"}},
        {"amount 0", "perez", "0", {"El monto anual del alquiler debe ser mayor a 0."}, {}},
        {"no amount", "perez", "", {"Debe ingresar el monto anual del alquiler"}, {}},
        {"no name", "  ", "1500", {"Ingrese Nombres o Razón Social"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM TMPFMBWALQUILER");
        auto d = openNew();
        typeInto(*d, "txtNombresAlquiler", c.name);
        // Raised as leaving the name field would, before the type is chosen.
        d->controls().raise("txtNombresAlquiler", ControlEvent::LostFocus);
        chooseLeading(*d, "CmbTipDoc245", "01");
        typeInto(*d, "txtNumDoc", kDni);
        typeInto(*d, "txtMontoAnual", c.amount);
        EXPECT_EQ(save(*d), c.messages);
        EXPECT_EQ(stored(), c.stored);
    }
}

// The key is the document alone: a second rental of the same DNI is refused, and the table keeps
// one row.
TEST_F(Rentals, ASecondRentalOfTheSameDocumentIsRefused) {
    auto d = openNew();
    typeRental(*d);
    ASSERT_EQ(save(*d), QStringList());
    EXPECT_EQ(d->controls().takeFocusRequest(), "CmbTipDoc245");
    typeRental(*d);
    EXPECT_EQ(save(*d), QStringList{kDuplicate});
    EXPECT_EQ(stored().size(), 1);
}

// Modify locks the type and number and shows the type's description; the name and amount are
// retyped from empty.
TEST_F(Rentals, ModifyChangesOnlyTheNameAndTheAmount) {
    auto d = openNew();
    typeRental(*d);
    ASSERT_EQ(save(*d), QStringList());
    auto m = open(kRental, industryRecordSamples()[3].modifyMembers);
    EXPECT_FALSE(m->combo("CmbTipDoc245").enabled);
    EXPECT_FALSE(m->controls().field("txtNumDoc").enabled);
    EXPECT_EQ(m->fieldText("txtNumDoc"), kDni);
    EXPECT_EQ(m->trimmed("txtDescDoc"), "DOC. NACIONAL DE IDENTIDAD");
    retype(*m, "txtNombresAlquiler", "DIAZ ANA");
    retype(*m, "txtMontoAnual", "2000");
    EXPECT_EQ(save(*m), QStringList());
    EXPECT_TRUE(m->closeRequested());
    EXPECT_EQ(stored(), QStringList{"1|12345678|DIAZ ANA|2000"});
}

// --- What the four editors share --------------------------------------------------------------

struct EditorRow {
    QString dialog;
    QString table;
    QString insert; // the row, with ? for the declarant
    Members modify;
    QString amountField;
    QString amountColumn;
};

// A stored row whose codes no list offers (document type 5, issuer 3,
// destruction 3): each editor opens it in Modify with its codes not shown.
const std::vector<EditorRow>& rowsWithCodesNoListOffers() {
    // Static, so the rows are built once and the returned reference stays valid.
    static const std::vector<EditorRow> rows{
        {kShrinkage, "TMPFMBWMERMAS",
         "INSERT INTO TMPFMBWMERMAS VALUES (6, ?, '2006', '0QZN', 3, 'INF-9', '2006-06-15', 5, "
         "'AB123', 'LOPEZ', '', '100', '000000')",
         members(2, {{"sIndInfTecnico", "3"},
                     {"sNumInfTecnico", "INF-9"},
                     {"sTipDocumento", "5"},
                     {"sNumDocumento", "AB123"}}),
         "txtMontoMerma", "mto_merma"},
        {kWriteOff, "TMPFMBWDESMEDROS",
         "INSERT INTO TMPFMBWDESMEDROS VALUES (6, ?, '2006', '0QZN', 4, 3, 0, "
         "'000000000000000', '', 'JUZ-1', '2006-03-15', '2006-03-16', '100', '000000')",
         members(2, {{"sIndDestrucc", "3"},
                     {"sTipDocumento", "0"},
                     {"sNumDocumento", "000000000000000"},
                     {"sIndJuzPaz", "JUZ-1"},
                     {"sNumDesmedro", "4"}}),
         "txtImporteDesmedro", "mto_desmedro"},
        {kRoyalty, "TMPFMBWREGALIAS",
         "INSERT INTO TMPFMBWREGALIAS VALUES (6, ?, '2006', '0QZN', 5, 'AB123', 'LOPEZ', "
         "'2006-05-10', '100', '000000')",
         members(2, {{"sTipDocumento", "5"},
                     {"sNumDocumento", "AB123"},
                     {"sFechaContrato", "10/05/2006"}}),
         "txtMontoDevengado", "mto_regalia"},
        {kRental, "TMPFMBWALQUILER",
         "INSERT INTO TMPFMBWALQUILER VALUES (6, ?, '2006', '0QZN', 5, 'AB123', 'LOPEZ', '100', "
         "'000000')",
         members(2, {{"sTipoDoc", "5"}, {"sNumDoc", "AB123"}}), "txtMontoAnual", "mto_alquiler"},
    };
    return rows;
}

TEST_F(IndustryRecords, ModifyUpdatesTheLoadedRowWhoseCodesNoListOffers) {
    for (const EditorRow& r : rowsWithCodesNoListOffers()) {
        SCOPED_TRACE(r.dialog.toStdString());
        // Each editor has its own table, so the earlier editors' rows do not meet this one.
        db().execute(r.insert, {kDeclarant});
        auto d = open(r.dialog, r.modify);
        // The loaded "100" is shown, and "7" typed after it makes 1007, read back as the table's
        // only row.
        EXPECT_EQ(d->fieldText(r.amountField), "100");
        typeInto(*d, r.amountField, "7");
        EXPECT_EQ(save(*d), QStringList());
        EXPECT_TRUE(d->closeRequested());
        EXPECT_EQ(rows("SELECT " + r.amountColumn + " FROM " + r.table), QStringList{"1007"})
            << "the same row, updated; none added";
    }
}

// An amount kept from elsewhere (a stored row) that is no whole number the
// field holds is refused, never stored cut.
TEST_F(IndustryRecords, AnAmountThatIsNoWholeNumberOfTwelveDigitsIsRefused) {
    struct Editor {
        QString dialog;
        std::function<void(details::DetailDialog&)> typeValid;
        QString table;
        QString field;
        QString message;
    };
    // Each editor with its valid entry, its table, its amount field and its own refusal message.
    const std::vector<Editor> editors{
        {kShrinkage, typeShrinkage, "TMPFMBWMERMAS", "txtMontoMerma",
         "El monto de la merma no es válido."},
        {kWriteOff, typeWriteOff, "TMPFMBWDESMEDROS", "txtImporteDesmedro",
         "El importe del desmedro no es válido."},
        {kRoyalty, typeRoyalty, "TMPFMBWREGALIAS", "txtMontoDevengado",
         "El monto devengado no es válido."},
        {kRental, typeRental, "TMPFMBWALQUILER", "txtMontoAnual",
         "El monto anual del alquiler no es válido."},
    };
    struct Amount {
        const char* text;
        bool refused;
    };
    // Worked: a comma, a decimal point, a trailing minus and thirteen digits are refused. Twelve
    // nines pass, and so do fifteen characters whose three leading zeros leave twelve digits.
    const Amount amounts[] = {
        {"1,500", true},         {"15.75", true},         {"1500-", true},
        {"1234567890123", true}, {"999999999999", false}, {"000999999999999", false},
    };
    for (const Editor& editor : editors) {
        for (const Amount& a : amounts) {
            SCOPED_TRACE(editor.dialog.toStdString() + " " + a.text);
            db().execute("DELETE FROM " + editor.table);
            // A new entry with only the common members; the accepted amounts show these are enough
            // to save.
            auto d = open(editor.dialog, members(1, {}));
            editor.typeValid(*d);
            // Set directly rather than typed, so the field's key filter does not change the value,
            // as with a value kept from elsewhere.
            d->controls().setFieldText(editor.field, a.text);
            EXPECT_EQ(save(*d), a.refused ? QStringList{editor.message} : QStringList());
        }
    }
}

} // namespace
} // namespace kvr::test
