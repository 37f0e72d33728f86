// The entry dialogs opened by the return form's own lists: vehicles,
// financial operations and partners.
#include "clock.h"
#include "db_types.h"
#include "document_type_field.h"
#include "entry_frame.h"
#include "entry_samples.h"
#include "entry_test_helpers.h"
#include "param_combos.h"
#include "return_form_link.h"

#include <QDate>
#include <map>

namespace kvr::test {

namespace {

using details::EntryDialog;

// Eleven-digit document number given to operation rows that are inserted straight into the table
// with document type 6, so a Modify dialog can later be opened on them by that type and number.
constexpr auto kCounterpartyRuc = "20131312955";

// Selects the document type of a code ("" the blank item) as the user's click does.
bool chooseDocument(details::DetailDialog& dialog, const QString& combo, const QString& code) {
    // Walks the combo's items in list order and picks the first whose code, as
    // details::documentTypeCode reads it from the item's text, equals the one asked for. It sets
    // the list index, not the text, so the dialog sees the same change a pick from the list makes.
    ComboState& state = dialog.controls().combo(combo);
    for (int i = 0; i < state.count(); ++i) {
        if (details::documentTypeCode(state.items().at(i)) == code) {
            state.setListIndex(i);
            return true;
        }
    }
    // No item carries the code, so the selection stays as it was. Most callers ignore this result;
    // ThePartnerKindShapesTheForm asserts on chooseCode's instead.
    return false;
}

// The declarant, the action, a non-historic flag and an empty correlative come first, and the
// dialog's own members are appended after them. For example, members({{"sPlaca", ""}}, 1) yields
// five pairs ending with sPlaca. Throughout this file the action is 1 to open a new entry and 2 to
// open Modify on a stored row.
Members members(std::initializer_list<std::pair<QString, QVariant>> own, int accion) {
    Members all{{"sRuc", kDeclarant}, {"iAccion", accion}, {"bHistorico", false}, {"sCorrel", ""}};
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// --- What each dialog types for the frame suite ------------------------------------------------

void typeSampleVehicle(details::DetailDialog& d) {
    // A complete vehicle typed in lower case: the first category option, plate, make, a four-digit
    // year and a percentage.
    d.controls().option("optCategVeh").select(0);
    typeInto(d, "txtPlaca", "abc-123");
    typeInto(d, "txtMarca", "toyota");
    typeDate(d, "MkeAnho", "2001");
    typeInto(d, "txtSaldo", "12.5");
}

// A DNI counterparty with an eight-digit number, a name, a contract date typed as ddmmyyyy digits,
// the first term option and a duration of five years.
void typeSampleOperation(details::DetailDialog& d) {
    chooseDocument(d, "cboTipoDoc", "01");
    typeInto(d, "txtNumDoc", "12345678");
    typeInto(d, "txtDesNomRazon", "perez juan");
    typeDate(d, "mkeFecContrato", "15062005");
    d.controls().option("optPlazoDuracion").select(0);
    typeInto(d, "txtDuracion", "5");
}

// Kind and document type come first because they shape the rest of the form. MaskEdBox1 takes the
// birth date and MaskEdBox2 the partner date.
void typeSamplePartner(details::DetailDialog& d) {
    chooseCode(d, "cboTipoSocio240", "01");
    chooseDocument(d, "CmbTipDoc245", "01");
    typeInto(d, "txtNumDoc", "12345678");
    typeInto(d, "TxtAccion_10", "PEREZ JUAN");
    typeDate(d, "MaskEdBox1", "10051960");
    typeInto(d, "TxtValor_265", "25.5");
    typeDate(d, "MaskEdBox2", "01022000");
}

} // namespace

// Each sample gives the dialog name, the members to open it as new (action 1), the members to open
// it in Modify (action 2), an empty slot, the typing function and a field with a text. The Modify
// members point at the row the sample typing saves; for vehicles they carry the plate as "ABC-123"
// while "abc-123" is what gets typed.
std::vector<EntrySample> returnListSamples() {
    return {
        {"frmDetVehiculos", members({{"sCategoria", ""}, {"sPlaca", ""}}, 1),
         members({{"sCategoria", "A2"}, {"sPlaca", "ABC-123"}}, 2), nullptr, typeSampleVehicle,
         "txtMarca", "X"},
        {"frmOperacFinancieras",
         members({{"sIndTipo", "1"},
                  {"sCorrContrato", ""},
                  {"sTipDocumento", ""},
                  {"sNumDocumento", ""}},
                 1),
         members({{"sIndTipo", "1"},
                  {"sCorrContrato", "1"},
                  {"sTipDocumento", "1"},
                  {"sNumDocumento", "12345678"}},
                 2),
         nullptr, typeSampleOperation, "txtDesNomRazon", "X"},
        {"frmDetalleSocios", members({{"sTipoSocio", ""}, {"sTipoDoc", ""}, {"sNumDoc", ""}}, 1),
         members({{"sTipoSocio", "01"}, {"sTipoDoc", "1"}, {"sNumDoc", "12345678"}}, 2), nullptr,
         typeSamplePartner, "TxtAccion_10", " X"},
    };
}

namespace {

// The return form's lists as the dialogs reach them: what was refreshed, and
// the value items given to each column.
class RecordingLists : public ReturnFormLink {
public:
    // Appends each refresh in call order, so a test can compare the exact sequence, duplicates
    // included.
    void refreshList(ReturnList list) override { refreshed.push_back(list); }
    // Every list reports zero rows, whatever was saved.
    int rowCount(ReturnList) const override { return 0; }
    // map::operator[] creates an empty ValueList the first time a (list, column) pair is asked for
    // and returns a reference to the stored one. Whatever the dialog adds therefore stays in
    // values for the test to read.
    ValueList& valueItems(ReturnList list, int column) override { return values[{list, column}]; }

    // One entry per refreshList call, in the order the dialogs made them.
    std::vector<ReturnList> refreshed;
    // Value items keyed by list and column, e.g. {OperationsAdministered, 10} for the term column.
    std::map<std::pair<ReturnList, int>, ValueList> values;
};

// Base for the three dialog suites. It fixes the date the dialogs see and keeps a recorder that a
// test links as the return form only when it wants to watch refreshes.
class ReturnListEntry : public DetailsFixture {
protected:
    // Members are built before the constructor body runs, so today already exists when its address
    // is taken, and it lives as long as the fixture.
    ReturnListEntry() { clock = &today; }

    // The caller owns the dialog. showModal returns here, so the test can type and click on the
    // open dialog afterwards.
    std::unique_ptr<EntryDialog> open(const QString& dialog, const Members& m) {
        auto entry = make<EntryDialog>(dialog, m);
        entry->showModal();
        return entry;
    }

    // One row of a table as texts ("<null>" for Null), its columns in order.
    QStringList row(const QString& sql, const db::Params& params = {}) {
        // Only the first row is read; a query with no rows gives an empty list. A Null column
        // shows as "<null>", so it can be told apart from empty text: a vehicle saved with no year
        // gives "" at index 3, which means the column holds empty text.
        db::Query q = db().query(sql, params);
        QStringList texts;
        if (q.next()) {
            for (int i = 0; i < q.columnCount(); ++i) {
                texts << (q.value(i).isNull() ? QStringLiteral("<null>") : q.text(i));
            }
        }
        return texts;
    }

    // The table name is concatenated into the SQL, not bound, because a placeholder cannot stand
    // for a table name. Callers pass only fixed table names.
    int count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }

    // "15/03/2007": the day the returns of 2006 are being filed.
    FixedClock today{QDateTime(QDate(2007, 3, 15), QTime(10, 0))};
    // Linked only in tests that set returnForm = &lists; the others show that nothing is recorded
    // without it.
    RecordingLists lists;
};

// --- Vehicles ----------------------------------------------------------------------------------

class VehicleEntry : public ReturnListEntry {
protected:
    // A new vehicle has blank category and plate members.
    std::unique_ptr<EntryDialog> openNew() {
        return open("frmDetVehiculos", members({{"sCategoria", ""}, {"sPlaca", ""}}, 1));
    }

    // Option 1 is stored as category "A3", as the save tests expect. Year and percentage are
    // parameters, so each case varies only those two while the rest stays valid.
    void typeVehicle(EntryDialog& e, const QString& yearDigits, const QString& percentage) {
        e.controls().option("optCategVeh").select(1);
        typeInto(e, "txtPlaca", "PQ-0001");
        typeInto(e, "txtMarca", "NISSAN");
        typeDate(e, "MkeAnho", yearDigits);
        typeInto(e, "txtSaldo", percentage);
    }

    // Reads the first stored vehicle. The last column, semana, is written as "0" by the save.
    QStringList stored() {
        return row("SELECT cod_categ, des_placa, des_marca, anho_adquisic, por_deprec, semana "
                   "FROM TMPFMBWVEHIC");
    }
};

// Each case starts from an empty table and a fresh dialog. Cases traced: "2007", a year after the
// 2006 period, is warned about while typing and again at save. "1799" and the two-digit "19" pass
// while typing and fail at save. "1800" and "2006" are stored as typed. An empty year is accepted
// and stored as empty text.
TEST_F(VehicleEntry, TheYearOfAcquisitionLiesBetween1800AndThePeriod) {
    struct Case {
        const char* year;
        QStringList whileTyping;
        QStringList atSave;
        const char* stored;
    };
    const Case cases[] = {
        {"1799", {}, {"El año de Adquisición no es válido."}, nullptr},
        {"1800", {}, {}, "1800"},
        {"2006", {}, {}, "2006"},
        {"2007", {"El año no es válido."}, {"El año de Adquisición no es válido."}, nullptr},
        {"19", {}, {"El año de Adquisición no es válido."}, nullptr},
        {"", {}, {}, ""},
    };
    for (const Case& c : cases) {
        // Clears the previous case's row so the count and value(3) only see this case.
        db().execute("DELETE FROM TMPFMBWVEHIC");
        auto entry = openNew();
        typeVehicle(*entry, c.year, "");
        EXPECT_EQ(takeMessages(), c.whileTyping) << c.year;
        click(*entry, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), c.atSave) << c.year;
        // A non-null stored value means the save succeeded, so value(3), the year column, is
        // compared.
        if (c.stored) {
            EXPECT_EQ(stored().value(3), c.stored) << c.year;
        } else {
            // A refused save writes nothing and asks for focus back on the year box.
            // takeFocusRequest consumes the request.
            EXPECT_EQ(count("TMPFMBWVEHIC"), 0) << c.year;
            EXPECT_EQ(entry->controls().takeFocusRequest(), "MkeAnho") << c.year;
        }
    }
}

// Traced while typing: above 100 ("150", "1234") the box shows "100.00". A fourth digit before the
// point is dropped ("0999" becomes "099"). A second point is dropped ("12.5.3" becomes "12.53").
// Letters are dropped ("abc7" becomes "7"). "99.999" is shown with its three decimals.
TEST_F(VehicleEntry, ThePercentageTakesThreeDigitsOnePointAndAtMost100) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"150", "100.00"},   {"1234", "100.00"},   {"0999", "099"}, {"12.5", "12.5"},
        {"12.5.3", "12.53"}, {"99.999", "99.999"}, {"abc7", "7"},
    };
    for (const Case& c : cases) {
        auto entry = openNew();
        typeInto(*entry, "txtSaldo", c.typed);
        EXPECT_EQ(entry->fieldText("txtSaldo"), c.shown) << c.typed;
    }
    // Left, the box shows two decimals; entered again, the same.
    auto entry = openNew();
    typeInto(*entry, "txtSaldo", "12.5");
    // Leaving the box pads "12.5" to two decimals. Coming back into it keeps that text as it is.
    entry->controls().raise("txtSaldo", ControlEvent::LostFocus);
    EXPECT_EQ(entry->fieldText("txtSaldo"), "12.50");
    entry->controls().raise("txtSaldo", ControlEvent::GotFocus);
    EXPECT_EQ(entry->fieldText("txtSaldo"), "12.50");
}

// Traced at save: "0" is refused with its message and nothing is stored. "100" and the clamped
// "150" are stored as "100.00". "12.5" becomes "12.50". An empty percentage is accepted and stored
// as empty text.
TEST_F(VehicleEntry, ThePercentageIsAboveZeroAndStoredWithTwoDecimals) {
    struct Case {
        const char* typed;
        const char* message;
        const char* stored;
    };
    const Case cases[] = {
        {"0", "El porcentaje de Depreciación debe ser mayor que 0 y menor o igual a 100%.",
         nullptr},
        {"100", nullptr, "100.00"},
        {"150", nullptr, "100.00"},
        {"12.5", nullptr, "12.50"},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        db().execute("DELETE FROM TMPFMBWVEHIC");
        auto entry = openNew();
        typeVehicle(*entry, "2001", c.typed);
        click(*entry, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), c.message ? QStringList{c.message} : QStringList()) << c.typed;
        if (c.stored) {
            // All six columns are compared, so the category code, the plate as typed and the "0"
            // week column are checked on every stored case.
            EXPECT_EQ(stored(), (QStringList{"A3", "PQ-0001", "NISSAN", "2001", c.stored, "0"}));
        }
    }
}

// Each click stops at the first failing check and shows only its message: category first, then
// plate, then make. For plate and make the focus goes back to the failing box.
TEST_F(VehicleEntry, ChecksRunInOrder) {
    auto entry = openNew();
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Debe Seleccionar la Categoría del Vehículo."});
    // Any category passes the first check; option 2 is used here.
    entry->controls().option("optCategVeh").select(2);
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Debe Ingresar la placa del Vehículo"});
    EXPECT_EQ(entry->controls().takeFocusRequest(), "txtPlaca");
    typeInto(*entry, "txtPlaca", "X-1");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Debe Ingresar la marca del Vehículo"});
    EXPECT_EQ(entry->controls().takeFocusRequest(), "txtMarca");
}

// Leaving with cmdAccion_1 after choosing only a category and typing a year closes the dialog
// without any message. Those two inputs alone therefore do not count as a change.
TEST_F(VehicleEntry, ChoosingOnlyACategoryIsNoChange) {
    auto entry = openNew();
    entry->controls().option("optCategVeh").select(0);
    typeDate(*entry, "MkeAnho", "2001");
    click(*entry, "cmdAccion_1");
    EXPECT_TRUE(entry->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
}

// A save in new mode refreshes Vehicles once, then clears the category (value -1) and the year
// mask ("____") and leaves the dialog open for the next vehicle.
TEST_F(VehicleEntry, EachSaveRefreshesTheReturnFormsList) {
    returnForm = &lists;
    auto entry = openNew();
    typeVehicle(*entry, "2001", "10");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(entry->controls().option("optCategVeh").value(), -1);
    EXPECT_EQ(entry->fieldText("MkeAnho"), "____");
    typeVehicle(*entry, "2002", "10");
    // typeInto adds to the text already in the box, so the plate becomes "PQ-00019" and this save
    // stores a second, distinct row.
    typeInto(*entry, "txtPlaca", "9");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(lists.refreshed, (std::vector{ReturnList::Vehicles, ReturnList::Vehicles}));

    // Modify of that second row shows category "A3" as option 1 and locks every category option
    // and the plate. The appended " GT" turns "NISSAN" into "NISSAN GT". The row is updated in
    // place (still two rows) and the Vehicles list is refreshed a third time.
    auto modify =
        open("frmDetVehiculos", members({{"sCategoria", "A3"}, {"sPlaca", "PQ-00019"}}, 2));
    for (const bool enabled : modify->controls().option("optCategVeh").enabled) {
        EXPECT_FALSE(enabled);
    }
    EXPECT_EQ(modify->controls().option("optCategVeh").value(), 1);
    EXPECT_FALSE(modify->controls().field("txtPlaca").enabled);
    typeInto(*modify, "txtMarca", " GT");
    click(*modify, "cmdAccion_0");
    EXPECT_TRUE(modify->closeRequested());
    EXPECT_EQ(lists.refreshed.size(), 3U);
    EXPECT_EQ(
        row("SELECT des_marca, anho_adquisic FROM TMPFMBWVEHIC WHERE des_placa=?", {"PQ-00019"}),
        (QStringList{"NISSAN GT", "2002"}));
    EXPECT_EQ(count("TMPFMBWVEHIC"), 2);
}

// returnForm is never pointed at lists here. The save still stores its row and no refresh reaches
// the recorder.
TEST_F(VehicleEntry, WithoutAReturnFormNothingIsRefreshed) {
    auto entry = openNew();
    typeVehicle(*entry, "2001", "10");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(count("TMPFMBWVEHIC"), 1);
    EXPECT_TRUE(lists.refreshed.empty());
}

// --- Financial operations --------------------------------------------------------------------

class OperationEntry : public ReturnListEntry {
protected:
    // sIndTipo carries the kind of operation; "1" is the default, and "2" is used where numbering
    // per kind is checked.
    std::unique_ptr<EntryDialog> openNew(const QString& kind = "1") {
        return open("frmOperacFinancieras", members({{"sIndTipo", kind},
                                                     {"sCorrContrato", ""},
                                                     {"sTipDocumento", ""},
                                                     {"sNumDocumento", ""}},
                                                    1));
    }

    // Modify always opens kind 1, so the rows it targets must be inserted with kind 1.
    std::unique_ptr<EntryDialog> openModify(const QString& correl, const QString& type,
                                            const QString& number) {
        return open("frmOperacFinancieras", members({{"sIndTipo", "1"},
                                                     {"sCorrContrato", correl},
                                                     {"sTipDocumento", type},
                                                     {"sNumDocumento", number}},
                                                    2));
    }

    // Seeds a row directly with the name "STORED", a contract date of 2004-05-01 and the given
    // term. Tests use it to start a kind's numbering above 1 or to give Modify a row to open.
    void insertOperation(int kind, int correl, int type, const QString& number, int term) {
        db().execute("INSERT INTO TMPFMBWOPERFIN (tip_doc_d, doc_id_d, periodo, formulario, "
                     "ind_tipo_oper, correl_cont, tip_documento, num_documento, des_nom_razon, "
                     "fec_contrato, plazo_durac, cnumero) "
                     "VALUES (6, ?, '2006', '0QZN', ?, ?, ?, ?, 'STORED', ?, ?, 'ABC123')",
                     {kDeclarant, kind, correl, type, number, QDate(2004, 5, 1), term});
    }

    // A whole operation with a DNI counterparty; the date as its eight digits.
    void typeOperation(EntryDialog& e, const QString& number, const QString& dateDigits, int term,
                       const QString& years = {}) {
        chooseDocument(e, "cboTipoDoc", "01");
        typeInto(e, "txtNumDoc", number);
        typeInto(e, "txtDesNomRazon", "GARCIA ANA");
        typeDate(e, "mkeFecContrato", dateDigits);
        // A negative term leaves both term options unselected, which the term test uses for its
        // "nothing chosen" case.
        if (term >= 0) {
            e.controls().option("optPlazoDuracion").select(term);
        }
        // years defaults to empty, which is what option 1 (the 9999 case) takes.
        typeInto(e, "txtDuracion", years);
    }

    // Lists each row as "kind-correlative", sorted by kind and then by correlative, e.g. {"1-1",
    // "1-2", "2-5"}.
    QStringList correlatives() {
        QStringList texts;
        db::Query q = db().query("SELECT ind_tipo_oper, correl_cont FROM TMPFMBWOPERFIN "
                                 "ORDER BY ind_tipo_oper, correl_cont");
        while (q.next()) {
            texts << q.text(0) + "-" + q.text(1);
        }
        return texts;
    }
};

// Correlatives are counted per kind. Kind 1 has no rows and goes 1, 2. Kind 2 already holds 5, so
// its new row gets 6; one above its highest, not one above its row count, which would be 2. The
// first dialog stays open between its two saves.
TEST_F(OperationEntry, EachKindIsNumberedOnItsOwn) {
    insertOperation(2, 5, 6, kCounterpartyRuc, 3);
    auto first = openNew("1");
    typeOperation(*first, "11111111", "01012005", 0, "2");
    click(*first, "CmdGrabar");
    typeOperation(*first, "22222222", "01012005", 0, "2");
    click(*first, "CmdGrabar");
    auto second = openNew("2");
    typeOperation(*second, "11111111", "01012005", 1);
    click(*second, "CmdGrabar");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(correlatives(), (QStringList{"1-1", "1-2", "2-5", "2-6"}));
}

// One message per case, so the checks stop at the first failure. In order: no type chosen, then an
// empty number, then a ten-digit RUC, an eleven-digit number that fails the RUC check, the
// declarant's own RUC, and a seven-digit DNI. Type "07" with "AB12" passes every document check
// and stops at the missing name.
TEST_F(OperationEntry, TheCounterpartysDocumentIsChecked) {
    struct Case {
        const char* type;
        const char* number;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "", "Debe seleccionar el tipo de documento."},
        {"06", "", "Registre el número de documento."},
        {"06", "2013131295", "El número de documento es incorrecto."},
        {"06", "20131312954", "El número de RUC es incorrecto."},
        {"06", kDeclarant, "El número de RUC no debe ser igual al RUC del declarante."},
        {"01", "1234567", "El número de documento es incorrecto."},
        {"07", "AB12", "Registre los nombres o razón social ."},
    };
    for (const Case& c : cases) {
        auto entry = openNew();
        if (c.type) {
            chooseDocument(*entry, "cboTipoDoc", c.type);
        }
        typeInto(*entry, "txtNumDoc", c.number);
        click(*entry, "CmdGrabar");
        EXPECT_EQ(takeMessages(), QStringList{c.message}) << c.number;
    }
}

TEST_F(OperationEntry, ADniTakesDigitsOnlyAndAnotherTypeEmptiesTheNumber) {
    auto entry = openNew();
    chooseDocument(*entry, "cboTipoDoc", "01");
    // For a DNI the letters are dropped as they are typed, and the description box shows the
    // type's name.
    typeInto(*entry, "txtNumDoc", "12ab345678");
    EXPECT_EQ(entry->fieldText("txtNumDoc"), "12345678");
    EXPECT_EQ(entry->fieldText("txtDescDoc").trimmed(), "DOC. NACIONAL DE IDENTIDAD");
    // Switching to another type empties the number. Neither this nor typing the number makes the
    // dialog count as changed.
    chooseDocument(*entry, "cboTipoDoc", "07");
    EXPECT_EQ(entry->fieldText("txtNumDoc"), "");
    EXPECT_FALSE(entry->changed()) << "choosing a type or typing the number is no change";
}

// Traced: an empty or partial date gets "Registre correctamente la fecha ." at save. 30 February
// 2006 is not a real day and is warned about while typing and again at save. 31/12/1949 and
// 01/01/2007 pass while typing but fail at save. The bounds 01/01/1950 and 31/12/2006 are both
// stored.
TEST_F(OperationEntry, TheContractDayLiesBetween1950AndThePeriod) {
    struct Case {
        const char* digits;
        QStringList whileTyping;
        QStringList atSave;
    };
    const Case cases[] = {
        {"", {}, {"Registre correctamente la fecha ."}},
        {"3012", {}, {"Registre correctamente la fecha ."}},
        {"30022006", {"La Fecha no es Válida."}, {"La Fecha no es Válida."}},
        {"31121949", {}, {"La Fecha no es Válida."}},
        {"01011950", {}, {}},
        {"31122006", {}, {}},
        {"01012007", {}, {"La Fecha no es Válida."}},
    };
    for (const Case& c : cases) {
        db().execute("DELETE FROM TMPFMBWOPERFIN");
        auto entry = openNew();
        typeOperation(*entry, "12345678", c.digits, 0, "1");
        EXPECT_EQ(takeMessages(), c.whileTyping) << c.digits;
        click(*entry, "CmdGrabar");
        EXPECT_EQ(takeMessages(), c.atSave) << c.digits;
        // A row exists only in the cases whose save had no message.
        EXPECT_EQ(count("TMPFMBWOPERFIN"), c.atSave.isEmpty() ? 1 : 0) << c.digits;
    }
}

// Traced: no term option gives its message. Option 0 with no years gives another. Option 0 with
// "0" or "25" stores those years and shows "NO". Option 1 stores 9999 and shows "SI". A refused
// save refreshes nothing.
TEST_F(OperationEntry, TheTermIsYearsOr9999AndTheReturnFormShowsSiOrNo) {
    returnForm = &lists;
    struct Case {
        int option;
        const char* years;
        const char* message;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {-1, "", "Seleccione si el plazo de duración es o no indefinido .", nullptr, nullptr},
        {0, "", "Registre los años de duración del contrato.", nullptr, nullptr},
        {0, "0", nullptr, "0", "NO"},
        {0, "25", nullptr, "25", "NO"},
        {1, "", nullptr, "9999", "SI"},
    };
    for (const Case& c : cases) {
        db().execute("DELETE FROM TMPFMBWOPERFIN");
        // The recorder lives across cases, so it is cleared to leave only this save's refreshes
        // and items.
        lists.refreshed.clear();
        lists.values.clear();
        auto entry = openNew();
        typeOperation(*entry, "12345678", "01012005", c.option, c.years);
        click(*entry, "CmdGrabar");
        EXPECT_EQ(takeMessages(), c.message ? QStringList{c.message} : QStringList());
        if (!c.stored) {
            EXPECT_TRUE(lists.refreshed.empty());
            continue;
        }
        EXPECT_EQ(row("SELECT plazo_durac FROM TMPFMBWOPERFIN"), QStringList{c.stored});
        for (const ReturnList list :
             {ReturnList::OperationsAdministered, ReturnList::OperationsAdministering}) {
            // operator[] makes an empty list if the dialog never filled this column, so the size
            // check fails here instead of front() reading past the end.
            const ValueList& items = lists.values[{list, 10}];
            ASSERT_EQ(items.items().size(), 1U);
            // Each of the two operation lists gets exactly one item at column 10, mapping the
            // stored term to its text, e.g. 9999 to "SI".
            EXPECT_EQ(items.items().front().value.toInt(), QString(c.stored).toInt());
            EXPECT_EQ(items.items().front().text, c.shown);
        }
        // Both lists are refreshed once each, administered before administering.
        EXPECT_EQ(lists.refreshed, (std::vector{ReturnList::OperationsAdministered,
                                                ReturnList::OperationsAdministering}));
    }
}

TEST_F(OperationEntry, AnIndefiniteTermOpensWithSiAndTheYearsClosed) {
    // A row stored with term 9999 under kind 1 and correlative 3, whose counterparty has document
    // type 6.
    insertOperation(1, 3, 6, kCounterpartyRuc, 9999);
    auto entry = openModify("3", "6", kCounterpartyRuc);
    // Opening it selects option 1, empties and disables the years, and locks the document type and
    // number. The stored date 2004-05-01 shows as "01/05/2004". Cancel closes without any message.
    EXPECT_TRUE(entry->controls().option("optPlazoDuracion").isSelected(1));
    EXPECT_EQ(entry->fieldText("txtDuracion"), "");
    EXPECT_FALSE(entry->controls().field("txtDuracion").enabled);
    EXPECT_FALSE(entry->combo("cboTipoDoc").enabled);
    EXPECT_FALSE(entry->controls().field("txtNumDoc").enabled);
    EXPECT_EQ(entry->fieldText("mkeFecContrato"), "01/05/2004");
    click(*entry, "CmdCancelar");
    EXPECT_TRUE(entry->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
}

// A row whose document type the list does not offer is still updated in
// place: it is found again by its kind and correlative.
TEST_F(OperationEntry, ModifyOfARowWithAnUnlistedTypeUpdatesThatRow) {
    // Type 5 has no item in the combo, so the list index is -1, yet the number still shows.
    // Appending " X" to the name gives "STORED X". The row keeps correlative 4, type 5 and term
    // 10, and no second row is added.
    insertOperation(1, 4, 5, "LT-1234", 10);
    auto entry = openModify("4", "5", "LT-1234");
    EXPECT_EQ(entry->combo("cboTipoDoc").listIndex(), -1);
    EXPECT_EQ(entry->fieldText("txtNumDoc"), "LT-1234");
    typeInto(*entry, "txtDesNomRazon", " X");
    click(*entry, "CmdGrabar");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(entry->closeRequested());
    EXPECT_EQ(count("TMPFMBWOPERFIN"), 1);
    EXPECT_EQ(row("SELECT correl_cont, tip_documento, num_documento, des_nom_razon, plazo_durac "
                  "FROM TMPFMBWOPERFIN"),
              (QStringList{"4", "5", "LT-1234", "STORED X", "10"}));
}

// After a save in new mode the term option and the date mask are cleared and the focus goes to the
// document type. With the same counterparty, a different contract date makes row 1-2, while the
// first date again is refused with kDuplicate and adds no row.
TEST_F(OperationEntry, TheSameContractIsEnteredOncePerKind) {
    auto entry = openNew();
    typeOperation(*entry, "12345678", "01012005", 1);
    click(*entry, "CmdGrabar");
    EXPECT_EQ(entry->controls().option("optPlazoDuracion").value(), -1);
    EXPECT_EQ(entry->fieldText("mkeFecContrato"), "__/__/____");
    EXPECT_EQ(entry->controls().takeFocusRequest(), "cboTipoDoc");
    // Another contract with the same counterparty is a row of its own.
    typeOperation(*entry, "12345678", "01012006", 1);
    click(*entry, "CmdGrabar");
    typeOperation(*entry, "12345678", "01012005", 1);
    click(*entry, "CmdGrabar");
    EXPECT_EQ(takeMessages(), QStringList{kDuplicate});
    EXPECT_EQ(correlatives(), (QStringList{"1-1", "1-2"}));
}

// --- Partners ------------------------------------------------------------------------------------

class PartnerEntry : public ReturnListEntry {
protected:
    // Seeds the countries the country combo offers; where it is offered it then holds four items.
    void SetUp() override { seedCountries(db()); }

    std::unique_ptr<EntryDialog> openNew() {
        return open("frmDetalleSocios",
                    members({{"sTipoSocio", ""}, {"sTipoDoc", ""}, {"sNumDoc", ""}}, 1));
    }

    std::unique_ptr<EntryDialog> openModify(const QString& kind, const QString& type,
                                            const QString& number) {
        return open("frmDetalleSocios",
                    members({{"sTipoSocio", kind}, {"sTipoDoc", type}, {"sNumDoc", number}}, 2));
    }

    // No birth date column is written, so Modify shows an empty birth mask for these rows. The
    // country is "9023", the percentage 10 and the partner date 2001-01-01.
    void insertPartner(const QString& kind, int type, const QString& number,
                       const QString& name = "STORED") {
        db().execute("INSERT INTO TMPFMBWSOCIOS (tip_doc_d, doc_id_d, periodo, formulario, "
                     "tipo_socio, tipo_doc_socio, nro_doc_socio, des_nom_razon, cod_pais, "
                     "porcentaje, fec_cosnt_socio, cnumero) "
                     "VALUES (6, ?, '2006', '0QZN', ?, ?, ?, ?, '9023', '10', ?, 'ABC123')",
                     {kDeclarant, kind, type, number, name, QDate(2001, 1, 1)});
    }

    // The rest of a partner after its kind and document: name, percentage, partner date.
    void typeRest(EntryDialog& e, const QString& percentage = "10",
                  const QString& partnerDate = "01022000") {
        // The name, percentage and partner date are typed after any birth date, which a caller
        // types itself only for a DNI.
        typeInto(e, "TxtAccion_10", "SOCIO UNO");
        typeInto(e, "TxtValor_265", percentage);
        typeDate(e, "MaskEdBox2", partnerDate);
    }

    // Columns by index: 0 kind, 1 type, 2 number, 3 name, 4 birth date, 5 country, 6 percentage, 7
    // partner date.
    QStringList partner(const QString& number) {
        return row("SELECT tipo_socio, tipo_doc_socio, nro_doc_socio, des_nom_razon, "
                   "fec_nac_socio, cod_pais, porcentaje, fec_cosnt_socio FROM TMPFMBWSOCIOS "
                   "WHERE nro_doc_socio=?",
                   {number});
    }
};

// Traced per kind. "01" and "03" select no type and leave it open; "03" also offers countries.
// "02" selects type "06" and locks it. "04" disables the type combo and offers countries. "05"
// selects "99", disables the number, fills twelve zeros and the consolidated name, and sets both
// dates to 01/01/2006. Choosing any kind counts as a change.
TEST_F(PartnerEntry, ThePartnerKindShapesTheForm) {
    struct Case {
        const char* kind;
        const char* documentType; // the code selected
        bool typesOpen;
        bool typesLocked; // the user cannot choose another type
        bool countriesOffered;
        bool numberOpen;
        const char* number;
        const char* name;
        const char* dates;
    };
    const Case cases[] = {
        {"01", "", true, false, false, true, "", "", "__/__/____"},
        {"02", "06", true, true, false, true, "", "", "__/__/____"},
        {"03", "", true, false, true, true, "", "", "__/__/____"},
        {"04", "", false, true, true, true, "", "", "__/__/____"},
        {"05", "99", true, true, false, false, "000000000000", "CONSOLIDADO OTROS SOCIOS",
         "01/01/2006"},
    };
    for (const Case& c : cases) {
        auto entry = openNew();
        ASSERT_TRUE(chooseCode(*entry, "cboTipoSocio240", c.kind));
        const ComboState& types = entry->combo("CmbTipDoc245");
        const ComboState& countries = entry->combo("cboPais260");
        // The expected code is read from the combo's text, so "" means no type item is shown.
        EXPECT_EQ(details::documentTypeCode(types.text()), c.documentType) << c.kind;
        // An item is selected for every kind except "01" and "03".
        EXPECT_EQ(types.listIndex() >= 0, QString(c.kind) != "01" && QString(c.kind) != "03")
            << c.kind;
        EXPECT_EQ(types.enabled, c.typesOpen) << c.kind;
        EXPECT_EQ(types.locked, c.typesLocked) << c.kind;
        EXPECT_EQ(countries.enabled, c.countriesOffered) << c.kind;
        EXPECT_EQ(countries.count(), c.countriesOffered ? 4 : 0) << c.kind;
        EXPECT_EQ(entry->controls().field("txtNumDoc").enabled, c.numberOpen) << c.kind;
        EXPECT_EQ(entry->fieldText("txtNumDoc"), c.number) << c.kind;
        EXPECT_EQ(entry->fieldText("TxtAccion_10"), c.name) << c.kind;
        EXPECT_EQ(entry->fieldText("MaskEdBox1"), c.dates) << c.kind;
        EXPECT_EQ(entry->fieldText("MaskEdBox2"), c.dates) << c.kind;
        EXPECT_TRUE(entry->changed()) << c.kind;
        EXPECT_EQ(takeMessages(), QStringList()) << c.kind;
    }
}

// Choosing type "07" disables the birth date box and clears the date already typed. Going back to
// "01" opens the box again and limits the number to eight characters.
TEST_F(PartnerEntry, ABirthDateIsAskedForADniOnly) {
    auto entry = openNew();
    chooseCode(*entry, "cboTipoSocio240", "01");
    typeDate(*entry, "MaskEdBox1", "01011970");
    chooseDocument(*entry, "CmbTipDoc245", "07");
    EXPECT_FALSE(entry->controls().field("MaskEdBox1").enabled);
    EXPECT_EQ(entry->fieldText("MaskEdBox1"), "__/__/____");
    chooseDocument(*entry, "CmbTipDoc245", "01");
    EXPECT_TRUE(entry->controls().field("MaskEdBox1").enabled);
    EXPECT_EQ(entry->controls().field("txtNumDoc").maxLength, 8);
}

// Only the percentage is typed. The row is saved with type "99", twelve zeros, the consolidated
// name, both dates on 2006-01-01, an empty country and the percentage "12.5" exactly as typed.
TEST_F(PartnerEntry, TheConsolidatedRowFillsItself) {
    auto entry = openNew();
    chooseCode(*entry, "cboTipoSocio240", "05");
    typeInto(*entry, "TxtValor_265", "12.5");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    const QStringList stored = partner("000000000000");
    ASSERT_EQ(stored.size(), 8);
    EXPECT_EQ(stored.mid(0, 4),
              (QStringList{"05", "99", "000000000000", "CONSOLIDADO OTROS SOCIOS"}));
    // The stored date text is parsed so the check does not depend on how the database writes
    // dates.
    EXPECT_EQ(db::parseDate(stored[4]), QDate(2006, 1, 1));
    EXPECT_EQ(stored[5], "");
    EXPECT_EQ(stored[6], "12.5");
    EXPECT_EQ(db::parseDate(stored[7]), QDate(2006, 1, 1));
}

TEST_F(PartnerEntry, ChecksRunInOrder) {
    const QString incomplete = "Debe consignar toda la información del principal socio, "
                               "asociado, participacionista u otros.";
    const QString beforeBirth =
        "La Fecha en que se constituye como socio, asociado, participacionista u otro no puede "
        "ser menor que la fecha de nacimiento.";
    struct Case {
        const char* label;
        const char* kind;
        const char* type;
        const char* number;
        const char* birth;
        const char* percentage;
        const char* partnerDate;
        QString message;
    };
    const Case cases[] = {
        {"untouched", nullptr, nullptr, "", "", "", "",
         "La fecha en que se constituye como socio no es Válida."},
        {"99 not consolidated", "01", "99", "", "", "10", "01022000",
         "El tipo de documento es inválido."},
        {"DNI empty", "01", "01", "", "", "10", "01022000", "El DNI debe ser de 8 dígitos."},
        {"RUC empty", "01", "06", "", "", "10", "01022000", incomplete},
        {"RUC invalid", "02", nullptr, "20131312954", "", "10", "01022000", "El RUC no es Válido."},
        {"no birth date", "01", "01", "12345678", "", "10", "01022000", incomplete},
        {"no percentage", "01", "01", "12345678", "01011970", "", "01022000", incomplete},
        {"born tomorrow", "01", "01", "12345678", "16032007", "10", "01022000",
         "La Fecha de Nacimiento no es Válida."},
        {"born 1899", "01", "01", "12345678", "01011899", "10", "01022000",
         "La fecha de nacimiento registrada no es Válida."},
        {"partner 1849", "01", "01", "12345678", "01011970", "10", "01011849",
         "La Fecha en que se constituye como socio no es Válida."},
        {"partner 2007", "01", "01", "12345678", "01011970", "10", "01012007",
         "La fecha en que se constituye como socio no es Válida."},
        {"partner before birth", "01", "01", "12345678", "02011970", "10", "01011970", beforeBirth},
        {"partner on birth", "01", "01", "12345678", "01011970", "10", "01011970", {}},
        {"percentage 100.01", "01", "01", "12345678", "01011970", "100.01", "01022000",
         "El Porcentaje no puede ser mayor a 100%."},
        {"percentage 100", "01", "01", "12345678", "01011970", "100", "01022000", {}},
        {"percentage 0", "01", "01", "12345678", "01011970", "0", "01022000",
         "El Porcentaje no puede ser 0%."},
        {"percentage 0.0", "01", "01", "12345678", "01011970", "0.0", "01022000",
         "El Porcentaje no puede ser 0%."},
    };
    for (const Case& c : cases) {
        db().execute("DELETE FROM TMPFMBWSOCIOS");
        auto entry = openNew();
        // With no kind the name is left blank too, matching the "untouched" case, which fails
        // first on the partner date.
        if (c.kind) {
            chooseCode(*entry, "cboTipoSocio240", c.kind);
        }
        if (c.type) {
            chooseDocument(*entry, "CmbTipDoc245", c.type);
        }
        typeInto(*entry, "txtNumDoc", c.number);
        if (c.kind) {
            typeInto(*entry, "TxtAccion_10", "SOCIO");
        }
        typeDate(*entry, "MaskEdBox1", c.birth);
        typeInto(*entry, "TxtValor_265", c.percentage);
        typeDate(*entry, "MaskEdBox2", c.partnerDate);
        // Drops the messages the field watches raised while typing, so only the save's message is
        // compared.
        takeMessages(); // what the watches told while typing
        click(*entry, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.label;
        EXPECT_EQ(count("TMPFMBWSOCIOS"), c.message.isEmpty() ? 1 : 0) << c.label;
    }
}

// The watches react as each value is typed. A birth date after the fixed clock is warned about at
// once and focus is asked back. A partner date before the birth date is warned about. A percentage
// of 101 is warned about but left as typed, not clamped.
TEST_F(PartnerEntry, TheWatchesTellADateOrAPercentageAsItIsTyped) {
    auto entry = openNew();
    chooseCode(*entry, "cboTipoSocio240", "01");
    chooseDocument(*entry, "CmbTipDoc245", "01");
    typeDate(*entry, "MaskEdBox1", "16032007");
    EXPECT_EQ(takeMessages(), QStringList{"La Fecha no es Válida."});
    EXPECT_EQ(entry->controls().takeFocusRequest(), "MaskEdBox1");
    // Puts a valid birth date in place without typing it, so the next warning comes only from the
    // partner date.
    entry->setFieldText("MaskEdBox1", "02/01/1970");
    typeDate(*entry, "MaskEdBox2", "01011970");
    EXPECT_EQ(takeMessages(),
              QStringList{"La Fecha en que se constituye como socio, asociado, "
                          "participacionista u otro no puede ser menor que la fecha de "
                          "nacimiento."});
    EXPECT_EQ(entry->controls().takeFocusRequest(), "MaskEdBox2");
    typeInto(*entry, "TxtValor_265", "101");
    EXPECT_EQ(takeMessages(), QStringList{"El Porcentaje no puede ser mayor a 100%."});
    EXPECT_EQ(entry->fieldText("TxtValor_265"), "101");
}

// For kind "04" the number "HRB-4411x" is stored as "HRB4411X", with type 0. Saving without a
// country gives the incomplete-information message. Once the country is chosen, the save stores it
// as "9249".
TEST_F(PartnerEntry, ALegalPersonAbroadHasNoDocumentTypeAndACountry) {
    auto entry = openNew();
    chooseCode(*entry, "cboTipoSocio240", "04");
    typeInto(*entry, "txtNumDoc", "HRB-4411x");
    typeRest(*entry);
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Debe consignar toda la información del principal "
                                          "socio, asociado, participacionista u otros."});
    chooseCode(*entry, "cboPais260", "9249");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(partner("HRB4411X").mid(0, 3), (QStringList{"04", "0", "HRB4411X"}));
    EXPECT_EQ(partner("HRB4411X").value(5), "9249");

    // Modify with type "0" selects list index 0, the blank item. paramItemCode reads the country's
    // code back out of the combo's text.
    auto modify = openModify("04", "0", "HRB4411X");
    EXPECT_EQ(modify->combo("CmbTipDoc245").listIndex(), 0) << "the blank type";
    EXPECT_EQ(details::paramItemCode(details::ParamLayout::DescriptionFirst,
                                     modify->combo("cboPais260").text()),
              "9249");
    EXPECT_EQ(modify->fieldText("txtNumDoc"), "HRB4411X");
}

// The blank type is type 0: a partner abroad never reaches the row of
// another partner that has the same number under a real document type.
TEST_F(PartnerEntry, TheDocumentTypeIsPartOfAPartnersIdentity) {
    // A DNI row (type 1) with the same number that the partner abroad will use.
    insertPartner("01", 1, "12345678", "DNI HOLDER");
    auto entry = openNew();
    chooseCode(*entry, "cboTipoSocio240", "04");
    typeInto(*entry, "txtNumDoc", "12345678");
    typeRest(*entry);
    chooseCode(*entry, "cboPais260", "9023");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    // Type 0 plus 12345678 differs from type 1 plus 12345678, so there are two rows.
    EXPECT_EQ(count("TMPFMBWSOCIOS"), 2);

    // The same type and number under another kind is the same partner.
    chooseCode(*entry, "cboTipoSocio240", "03");
    chooseDocument(*entry, "CmbTipDoc245", "01");
    typeInto(*entry, "txtNumDoc", "12345678");
    typeRest(*entry);
    typeDate(*entry, "MaskEdBox1", "01011970");
    chooseCode(*entry, "cboPais260", "9023");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{kDuplicate});
    // Queues Yes as the answer to the next question. The leave question is followed by the
    // duplicate message and the dialog stays open.
    app.messages.script({Answer::Yes});
    click(*entry, "cmdAccion_1");
    EXPECT_EQ(takeMessages(), (QStringList{kLeaveQuestion, kDuplicate}));
    EXPECT_FALSE(entry->closeRequested());

    // Modify of the type-0 row appends " B" to its name only; the DNI holder keeps its name.
    auto modify = openModify("04", "0", "12345678");
    typeInto(*modify, "TxtAccion_10", " B");
    click(*modify, "cmdAccion_0");
    EXPECT_TRUE(modify->closeRequested());
    EXPECT_EQ(row("SELECT des_nom_razon FROM TMPFMBWSOCIOS WHERE tipo_doc_socio=1"),
              QStringList{"DNI HOLDER"});
    EXPECT_EQ(row("SELECT des_nom_razon FROM TMPFMBWSOCIOS WHERE tipo_doc_socio=0"),
              QStringList{"SOCIO UNO B"});
}

// 98 inserted rows plus two typed ones make 100. The dialog stays open after each save and
// refreshes Partners each time. The consolidated row that would be the 101st is refused with a
// message carrying the count, nothing is added, and the typed percentage stays in the box.
TEST_F(PartnerEntry, AtMost100PartnersAreEnteredAndTheDialogStaysOpenUpToThere) {
    returnForm = &lists;
    for (int i = 0; i < 98; ++i) {
        // Adds i to 20000000000, giving distinct eleven-digit numbers from 20000000000 to
        // 20000000097.
        insertPartner("02", 6, QString::number(20000000000LL + i));
    }
    auto entry = openNew();
    for (const char* number : {"11111111", "22222222"}) {
        chooseCode(*entry, "cboTipoSocio240", "01");
        chooseDocument(*entry, "CmbTipDoc245", "01");
        typeInto(*entry, "txtNumDoc", number);
        typeDate(*entry, "MaskEdBox1", "01011970");
        typeRest(*entry);
        click(*entry, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList()) << number;
        EXPECT_FALSE(entry->closeRequested()) << number;
    }
    EXPECT_EQ(count("TMPFMBWSOCIOS"), 100);
    EXPECT_EQ(lists.refreshed, (std::vector{ReturnList::Partners, ReturnList::Partners}));

    chooseCode(*entry, "cboTipoSocio240", "05");
    typeInto(*entry, "TxtValor_265", "1");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(
        takeMessages(),
        QStringList{" Solo deben registrarse los 100 principales socios. Estan registrados  100"});
    EXPECT_EQ(count("TMPFMBWSOCIOS"), 100);
    EXPECT_FALSE(entry->closeRequested());
    EXPECT_EQ(entry->fieldText("TxtValor_265"), "1");
}

TEST_F(PartnerEntry, ModifyLocksTheIdentity) {
    // A row with no birth date, country 9023 and partner date 2001-01-01.
    insertPartner("03", 7, "P-77", "FOREIGN ONE");
    auto entry = openModify("03", "7", "P-77");
    // Kind, type and number are all disabled. Type 7 shows as "07", and the stored name, partner
    // date and country are loaded. The dialog counts as changed as soon as it opens.
    EXPECT_FALSE(entry->combo("cboTipoSocio240").enabled);
    EXPECT_FALSE(entry->combo("CmbTipDoc245").enabled);
    EXPECT_FALSE(entry->controls().field("txtNumDoc").enabled);
    EXPECT_EQ(details::documentTypeCode(entry->combo("CmbTipDoc245").text()), "07");
    EXPECT_EQ(entry->fieldText("txtNumDoc"), "P-77");
    EXPECT_EQ(entry->fieldText("TxtAccion_10"), "FOREIGN ONE");
    EXPECT_EQ(entry->fieldText("MaskEdBox2"), "01/01/2001");
    EXPECT_EQ(entry->fieldText("MaskEdBox1"), "__/__/____");
    EXPECT_EQ(details::paramItemCode(details::ParamLayout::DescriptionFirst,
                                     entry->combo("cboPais260").text()),
              "9023");
    EXPECT_TRUE(entry->changed()) << "the partner type shown counts as a change";
}

} // namespace
} // namespace kvr::test
