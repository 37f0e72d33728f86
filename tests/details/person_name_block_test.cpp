/*
 * Tests for PersonNameBlock, which ties an option pair either to a business-name field or to the
 * paternal, maternal and given-name fields. The fixture keeps the option control and the four text
 * fields in one registry. block() builds a block over them with two callbacks, one telling it
 * whether its owner is filling and one counting changes, and installs it before returning it.
 * applyType sets the options and the first choice from a document code; a pick through the
 * options, or choose(), switches the open fields. composed(), values(), load() and missing() then
 * compose, write, read and check the names, and the last test runs a block inside an entry dialog.
 */
#include "details_fixture.h"
#include "entry_frame.h"
#include "person_name_block.h"

namespace kvr::test {
namespace {

using details::ColumnValues;
using details::NameGap;
using details::NameKind;
using details::PersonNameBlock;
using details::PersonNameDecl;

const QString kChoice = QStringLiteral("optDesc");
const QString kRazon = QStringLiteral("TxtRazon");
const QString kPaterno = QStringLiteral("TxtApePat");
const QString kMaterno = QStringLiteral("txtApeMat");
const QString kNombres = QStringLiteral("txtNombre1");

// A text field with its maximum length: 40 for the business name and 20 for each part of a
// person's name.
ControlDef textField(const QString& name, int maxLength) {
    ControlDef def;
    def.name = name;
    def.kind = ControlKind::TextField;
    def.maxLength = maxLength;
    return def;
}

// The name block of a counterparty: RUC and other documents either way.
PersonNameDecl counterpartyNames() {
    // Codes 06 and 00 leave the options open, with 06 starting on the business name. 99 closes
    // them on the business name, and 01, listed nowhere, closes them on the person names.
    return {.choice = kChoice,
            .businessName = kRazon,
            .paternal = kPaterno,
            .maternal = kMaterno,
            .names = kNombres,
            .eitherWay = {"06", "00"},
            .businessFirst = {"06"},
            .businessOnly = {"99"}};
}

// Column values as "column=value" texts, to compare whole rows.
QStringList texts(const ColumnValues& values) {
    QStringList out;
    for (const auto& v : values) {
        out << v.column + u'=' + v.value.toString();
    }
    return out;
}

class PersonNameBlockTest : public ::testing::Test {
protected:
    ControlRegistry controls{{details::nameChoiceControl(kChoice), textField(kRazon, 40),
                              textField(kPaterno, 20), textField(kMaterno, 20),
                              textField(kNombres, 20)}};
    // Read through the first callback. While it is true, a choice still opens its fields but
    // requests no focus and counts no change.
    bool filling = false;
    // Counted by the second callback, once for each choice the block reports as a change.
    int changes = 0;

    // The callbacks capture the fixture, which outlives every block. install() runs before the
    // block is returned, so tests receive a block already tied to the option control.
    PersonNameBlock block(const PersonNameDecl& decl = counterpartyNames()) {
        PersonNameBlock b(decl, controls, {[this] { return filling; }, [this] { ++changes; }});
        b.install();
        return b;
    }

    // Writes the three person-name fields straight into the registry.
    void typeNames(const QString& paternal, const QString& maternal, const QString& names) {
        controls.setFieldText(kPaterno, paternal);
        controls.setFieldText(kMaterno, maternal);
        controls.setFieldText(kNombres, names);
    }
};

TEST_F(PersonNameBlockTest, TheDocumentTypeOpensTheOptionsAndMakesTheFirstChoice) {
    struct Case {
        PersonNameDecl decl;
        const char* code;
        bool optionsOpen;
        NameKind kind;
        QStringList open;
    };
    // Only 06 is in eitherWay and nothing is in businessOnly, so 00 and 99 both close the options
    // on the person names.
    PersonNameDecl rucOnly = counterpartyNames();
    rucOnly.eitherWay = {"06"};
    rucOnly.businessOnly = {};
    const QStringList names{kPaterno, kMaterno, kNombres};
    // The code 6 gives the same result as 06.
    const Case cases[] = {
        {counterpartyNames(), "06", true, NameKind::BusinessName, {kRazon}},
        {counterpartyNames(), "6", true, NameKind::BusinessName, {kRazon}},
        {counterpartyNames(), "00", true, NameKind::PersonNames, names},
        {counterpartyNames(), "01", false, NameKind::PersonNames, names},
        {counterpartyNames(), "99", false, NameKind::BusinessName, {kRazon}},
        {rucOnly, "00", false, NameKind::PersonNames, names},
        {rucOnly, "99", false, NameKind::PersonNames, names},
    };
    for (const Case& c : cases) {
        // Each case makes a fresh block over the same registry.
        PersonNameBlock b = block(c.decl);
        b.applyType(c.code);
        EXPECT_EQ(b.optionsOpen(), c.optionsOpen) << c.code;
        EXPECT_EQ(b.kind(), c.kind) << c.code;
        EXPECT_EQ(b.openFields(), c.open) << c.code;
    }
    // The type's choice leaves the focus and the changed flag to the type's own reaction.
    EXPECT_EQ(controls.takeFocusRequest(), "");
    EXPECT_EQ(changes, 0);
}

TEST_F(PersonNameBlockTest, PickingAnOptionOpensItsFieldsMovesTheFocusAndMarksAChange) {
    PersonNameBlock b = block();
    b.applyType("06");
    // Option 1 is the person names and option 0 the business name. A user's pick opens the fields,
    // asks for focus on the paternal surname and counts one change.
    controls.option(kChoice).select(1);
    EXPECT_EQ(b.kind(), NameKind::PersonNames);
    EXPECT_EQ(b.openFields(), (QStringList{kPaterno, kMaterno, kNombres}));
    EXPECT_EQ(controls.takeFocusRequest(), kPaterno);
    EXPECT_EQ(changes, 1);

    // While filling, the same switch happens without the focus request or the change.
    filling = true;
    b.choose(NameKind::BusinessName);
    EXPECT_EQ(b.openFields(), QStringList{kRazon});
    EXPECT_EQ(controls.takeFocusRequest(), "");
    EXPECT_EQ(changes, 1);
}

TEST_F(PersonNameBlockTest, ComposedNames) {
    struct Case {
        QString paternal;
        QString maternal;
        QString names;
        QString composed;
    };
    // The composed name is the paternal surname, a space, the maternal surname, a comma and a
    // space, then the given names, cut at 60 characters. An empty maternal surname keeps its
    // space, giving PEREZ , JUAN. Three 20-character parts make 20+1+20+2+20 = 63 characters, so
    // the given names keep only 17.
    const Case cases[] = {
        {"PEREZ", "GOMEZ", "JUAN CARLOS", "PEREZ GOMEZ, JUAN CARLOS"},
        {"PEREZ", "", "JUAN", "PEREZ , JUAN"},
        {QString(20, 'A'), QString(20, 'B'), QString(20, 'C'),
         QString(20, 'A') + ' ' + QString(20, 'B') + ", " + QString(17, 'C')},
    };
    PersonNameBlock b = block();
    b.applyType("01");
    for (const Case& c : cases) {
        typeNames(c.paternal, c.maternal, c.names);
        EXPECT_EQ(b.composed(), c.composed);
        EXPECT_EQ(b.composed().size(), std::min<qsizetype>(c.composed.size(), 60));
    }

    // For a business-name type, the composed name is the business name as typed.
    b.applyType("06");
    controls.setFieldText(kRazon, "MINERA SUR SAC");
    EXPECT_EQ(b.composed(), "MINERA SUR SAC");
}

TEST_F(PersonNameBlockTest, TheColumnsWrittenForEachChoice) {
    PersonNameBlock b = block();
    // Both kinds of field hold text, so each call shows only the columns of the current kind.
    controls.setFieldText(kRazon, "MINERA SUR SAC");
    typeNames("PEREZ", "GOMEZ", "JUAN");

    b.applyType("06");
    // The business name goes to both des_nom_razon and des_razon, with tipo_des set to 0.
    EXPECT_EQ(texts(b.values()), (QStringList{"tipo_des=0", "des_nom_razon=MINERA SUR SAC",
                                              "des_razon=MINERA SUR SAC"}));
    b.applyType("01");
    EXPECT_EQ(texts(b.values()),
              (QStringList{"tipo_des=1", "des_nom_razon=PEREZ GOMEZ, JUAN", "des_apellido_p=PEREZ",
                           "des_apellido_m=GOMEZ", "des_nombres=JUAN"}));
    // nameColumnsWithSuffix appends its suffix to every column name.
    EXPECT_EQ(texts(b.values(details::nameColumnsWithSuffix("_ben"))),
              (QStringList{"tipo_des_ben=1", "des_nom_razon_ben=PEREZ GOMEZ, JUAN",
                           "des_apellido_p_ben=PEREZ", "des_apellido_m_ben=GOMEZ",
                           "des_nombres_ben=JUAN"}));
    // A default NameColumns gives the plain column names. Clearing tipoDes leaves only the
    // composed name and drops the name parts as well.
    details::NameColumns composedOnly;
    composedOnly.tipoDes.clear();
    EXPECT_EQ(texts(b.values(composedOnly)), QStringList{"des_nom_razon=PEREZ GOMEZ, JUAN"});
}

TEST_F(PersonNameBlockTest, AStoredNameIsShownByItsKind) {
    PersonNameBlock b = block();
    // Every load in this test runs while filling, which is why the change counter still reads zero
    // at the end.
    filling = true;
    b.load({{"tipo_des", "0"}, {"des_nom_razon", "MINERA SUR"}, {"des_razon", "MINERA SUR"}});
    EXPECT_EQ(b.kind(), NameKind::BusinessName);
    EXPECT_EQ(controls.field(kRazon).text, "MINERA SUR");

    // tipo_des 1 opens the person fields, and a null column loads as empty text.
    b.load({{"tipo_des", "1"},
            {"des_apellido_p", "PEREZ"},
            {"des_apellido_m", QVariant()},
            {"des_nombres", "JUAN"}});
    EXPECT_EQ(b.kind(), NameKind::PersonNames);
    EXPECT_EQ(controls.field(kPaterno).text, "PEREZ");
    EXPECT_EQ(controls.field(kMaterno).text, "");
    EXPECT_EQ(controls.field(kNombres).text, "JUAN");

    // A number column (0) reads as the business name.
    b.load({{"tipo_des_fide", 0}, {"des_razon_fide", "FIDUCIARIA"}},
           details::nameColumnsWithSuffix("_fide"));
    EXPECT_EQ(b.kind(), NameKind::BusinessName);
    EXPECT_EQ(controls.field(kRazon).text, "FIDUCIARIA");

    // Without tipo_des only the composed name is stored: it goes to the business name.
    details::NameColumns composedOnly;
    composedOnly.tipoDes.clear();
    b.load({{"des_nom_razon", "PEREZ GOMEZ, JUAN"}}, composedOnly);
    EXPECT_EQ(controls.field(kRazon).text, "PEREZ GOMEZ, JUAN");
    EXPECT_EQ(changes, 0);
}

TEST_F(PersonNameBlockTest, WhatIsMissing) {
    struct Case {
        const char* code;
        const char* razon;
        const char* paternal;
        const char* names;
        NameGap gap;
    };
    // Only the open kind is checked. A business name of two spaces counts as missing, and a blank
    // paternal surname or empty given names make the person names missing. In these cases the
    // fields of the other kind make no difference, and the maternal surname, empty throughout, is
    // never reported.
    const Case cases[] = {
        {"06", "  ", "PEREZ", "JUAN", NameGap::BusinessName},
        {"06", "X", "", "", NameGap::None},
        {"01", "X", " ", "JUAN", NameGap::PersonNames},
        {"01", "X", "PEREZ", "", NameGap::PersonNames},
        {"01", "", "PEREZ", "JUAN", NameGap::None},
    };
    PersonNameBlock b = block();
    for (const Case& c : cases) {
        b.applyType(c.code);
        controls.setFieldText(kRazon, c.razon);
        typeNames(c.paternal, "", c.names);
        EXPECT_EQ(b.missing(), c.gap) << c.code << " " << c.razon << " " << c.paternal;
    }
}

// Over an entry dialog: the option pair is declared beside the fields, and a
// pick marks the dialog changed unless it is filling its fields.
TEST_F(PersonNameBlockTest, OverAnEntryDialog) {
    // The test uses a database and services of its own, because this block is built over the
    // dialog rather than over the fixture's registry.
    UpgradedDatabase database;
    TestServices app;
    details::EntryDecl decl;
    decl.dialog = QStringLiteral("frmPruebaNombre");
    // The protocol members the entry dialog is opened with: sRuc as text and iAccion as a byte.
    decl.protocol.members = {{QStringLiteral("sRuc"), MemberType::Text},
                             {QStringLiteral("iAccion"), MemberType::Byte}};
    decl.fields = {{kRazon, QStringLiteral("Razón Social :"), details::FieldKind::Name, 40},
                   {kPaterno, QStringLiteral("Apellido Paterno :"), details::FieldKind::Name, 20},
                   {kMaterno, QStringLiteral("Apellido Materno :"), details::FieldKind::Name, 20},
                   {kNombres, QStringLiteral("Nombres :"), details::FieldKind::Name, 20}};
    decl.moreControls = {details::nameChoiceControl(kChoice)};
    // The choice made here does not mark the dialog changed. The handlers the block installs keep
    // working after this local block is gone, as the later pick shows.
    decl.fillLists = [](details::EntryDialog& e) {
        PersonNameBlock b(counterpartyNames(), e);
        b.install();
        b.choose(NameKind::PersonNames);
    };
    details::EntryDialog dialog(
        decl, {database.db(), app.messages, app.services.util, app.busy, app.services.forms});
    dialog.showModal();
    // Option value 1 is the person names chosen in fillLists.
    EXPECT_EQ(dialog.controls().option(kChoice).value(), 1);
    EXPECT_FALSE(dialog.changed());

    // A pick after the dialog is shown marks it changed and asks for focus on the business-name
    // field.
    dialog.controls().option(kChoice).select(0);
    EXPECT_TRUE(dialog.changed());
    EXPECT_EQ(dialog.controls().takeFocusRequest(), kRazon);
}

} // namespace
} // namespace kvr::test
