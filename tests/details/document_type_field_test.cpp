/*
 * Tests a document-type field placed in a minimal entry dialog made of a type combo, a description
 * and a number field. Each open() builds the dialog with a fillLists hook that installs and fills
 * a DocumentTypeField from the fixture's declaration, so a test edits that declaration before
 * opening. Combo items are fixed-width strings holding code, name, length and flags at fixed
 * positions. Choosing a code sets the number's typing limit, its key rule and the description.
 * checkDocumentNumber classifies what is wrong with a number, and the field applies it to the
 * chosen type.
 */
#include "details_fixture.h"
#include "document_type_field.h"
#include "entry_frame.h"
#include "vb_text.h"

namespace kvr::test {
namespace {

using details::DocumentTypeDecl;
using details::DocumentTypeField;
using details::EntryDecl;
using details::EntryDialog;
using details::FieldKind;
using details::NumberRule;

// Valid RUCs (the helper object's check digit rule).

const QString kDocumentCombo = QStringLiteral("cboDocumento");
const QString kNumber = QStringLiteral("txtNumDoc");
const QString kDescription = QStringLiteral("txtDescDoc");

// A dialog made of the field alone: the type, its name, the number.
EntryDecl documentDialog() {
    // Declares only sRuc and iAccion as members; the combo and description are set to
    // Changes::Never, while the number field is given no such setting.
    EntryDecl d;
    d.dialog = QStringLiteral("frmPruebaTipoDoc");
    d.protocol.members = {{QStringLiteral("sRuc"), MemberType::Text},
                          {QStringLiteral("iAccion"), MemberType::Byte}};
    d.caption = [](const EntryDialog&) { return QStringLiteral("Prueba"); };
    d.fields = {
        {kDocumentCombo, QStringLiteral("Codigo :"), FieldKind::Combo, 0, details::Changes::Never},
        {kDescription, QStringLiteral("Descripción :"), FieldKind::FreeText, 60,
         details::Changes::Never},
        {kNumber, QStringLiteral("Número de Documento :"), FieldKind::DocumentNumber, 8},
    };
    return d;
}

class DocumentTypeFieldTest : public DetailsFixture {
protected:
    // Shared by every open(); tests change position, blankFirst, without99, noTypeMessage or
    // choiceEmptiesNumber before opening. With no type chosen, noTypeLength gives the number a
    // limit of 8.
    DocumentTypeDecl field = [] {
        DocumentTypeDecl d;
        d.combo = kDocumentCombo;
        d.number = kNumber;
        d.position = kContextCounterparty;
        d.description = kDescription;
        d.noTypeLength = 8;
        return d;
    }();
    EntryDecl decl = documentDialog();

    // Opens the dialog with the field filled as `field` declares it.
    std::unique_ptr<EntryDialog> open() {
        // The hook reads field when the dialog fills its lists, so a change made to field before
        // open() takes effect.
        decl.fillLists = [this](EntryDialog& e) {
            DocumentTypeField f(field, e);
            f.install();
            f.fill();
        };
        auto dialog = std::make_unique<EntryDialog>(
            decl, details::DetailServices{db(), app.messages, app.services.util, app.busy,
                                          app.services.forms});
        dialog->setMember(QStringLiteral("sRuc"), QString::fromLatin1(kDeclarant));
        dialog->setMember(QStringLiteral("iAccion"), 1);
        // Once the dialog is started, its combo holds the items the hook filled in.
        dialog->showModal();
        return dialog;
    }

    // Reduces each item to its code with documentTypeCode, so list tests compare codes rather than
    // padded items.
    static QStringList codes(const EntryDialog& dialog) {
        QStringList out;
        for (const QString& item : dialog.combo(kDocumentCombo).items()) {
            out << details::documentTypeCode(item);
        }
        return out;
    }
};

// Each item is the 7-character code prefix, the name padded to 60 and a 6-character tail: 7 + 60 +
// 6 = 73. The combo starts with nothing chosen (-1).
TEST_F(DocumentTypeFieldTest, ItemsHoldCodeNameLengthAndKindAtFixedPositions) {
    auto dialog = open();
    const QStringList& items = dialog->combo(kDocumentCombo).items();
    ASSERT_EQ(items.size(), 8);
    for (const QString& item : items) {
        EXPECT_EQ(item.size(), 73) << item.toStdString();
    }
    EXPECT_EQ(items[0],
              "06  -  " + QString("REG. UNICO DE CONTRIBUYENTES").leftJustified(60) + "11 5 1");
    EXPECT_EQ(items[1],
              "01  -  " + QString("DOC. NACIONAL DE IDENTIDAD").leftJustified(60) + "08 5 1");
    EXPECT_EQ(items[5], "07  -  " + QString("PASAPORTE").leftJustified(60) + "12 0 0");
    EXPECT_EQ(dialog->combo(kDocumentCombo).listIndex(), -1);
}

TEST_F(DocumentTypeFieldTest, AOneDigitLengthStoredWithABlankKeepsThePositions) {
    // Overwrites characters 46 and 47 of Funcion in Param row 044/1 with ' 8', so the stored
    // length becomes a blank before one digit.
    db().execute("UPDATE Param SET Funcion = substr(Funcion, 1, 45) || ' 8' || substr(Funcion, 48) "
                 "WHERE Numero = ? AND Argumento = ?",
                 {QString("044"), QString("1")});
    auto dialog = open();
    const QString dni = dialog->combo(kDocumentCombo).items().at(1);
    EXPECT_EQ(dni.size(), 73);
    // vb::Mid counts from 1, so characters 68-69 are the length after the 7-character prefix and
    // 60-character name, and character 71 is the first flag.
    EXPECT_EQ(vb::Mid(dni, 68, 2), "08");
    EXPECT_EQ(vb::Mid(dni, 71, 1), "5");

    DocumentTypeField f(field, *dialog);
    ASSERT_TRUE(f.selectCode("01"));
    // Despite the stored blank, the DNI choice still yields length 8 and a numeric kind.
    EXPECT_EQ(f.documentLength(), 8);
    EXPECT_TRUE(f.numeric());
}

// Position picks the set. Representative lists six types without 00 and 99, counterparty adds 00
// and 99, without99 drops 99, and industry ends at 00. Partner with blankFirst puts an empty code
// first.
TEST_F(DocumentTypeFieldTest, ListVariants) {
    struct Case {
        int position;
        bool blankFirst;
        bool without99;
        QStringList codes;
    };
    const Case cases[] = {
        {kContextRepresentative, false, false, {"06", "01", "02", "03", "04", "07"}},
        {kContextCounterparty, false, false, {"06", "01", "02", "03", "04", "07", "00", "99"}},
        {kContextCounterparty, false, true, {"06", "01", "02", "03", "04", "07", "00"}},
        {kContextIndustry, false, false, {"06", "01", "02", "03", "04", "07", "00"}},
        {kContextPartner, true, false, {"", "06", "01", "02", "03", "04", "07", "00", "99"}},
    };
    for (const Case& c : cases) {
        field.position = c.position;
        field.blankFirst = c.blankFirst;
        field.without99 = c.without99;
        auto dialog = open();
        EXPECT_EQ(codes(*dialog), c.codes) << c.position;
        if (c.blankFirst) {
            // The blank item is 75 spaces, longer than the 73 characters of the coded items.
            EXPECT_EQ(dialog->combo(kDocumentCombo).items().first(), QString(75, u' '));
        }
    }
}

// '6' and ' 1' find 06 and 01, and '0' finds 00. The unknown '55' and the empty code find nothing
// and leave code '', length 0 and non-numeric.
TEST_F(DocumentTypeFieldTest, SelectByCode) {
    struct Case {
        const char* code;
        bool found;
        const char* chosen;
        int length;
        bool numeric;
    };
    const Case cases[] = {
        {"06", true, "06", 11, true},  {"6", true, "06", 11, true},  {" 1", true, "01", 8, true},
        {"07", true, "07", 12, false}, {"0", true, "00", 15, false}, {"55", false, "", 0, false},
        {"", false, "", 0, false},
    };
    auto dialog = open();
    for (const Case& c : cases) {
        DocumentTypeField f(field, *dialog);
        EXPECT_EQ(f.selectCode(c.code), c.found) << c.code;
        EXPECT_EQ(f.code(), c.chosen) << c.code;
        EXPECT_EQ(f.documentLength(), c.length) << c.code;
        EXPECT_EQ(f.numeric(), c.numeric) << c.code;
    }
    // A code the list lacks leaves no type chosen (not the last item).
    EXPECT_EQ(dialog->combo(kDocumentCombo).listIndex(), -1);
}

// With blankFirst, the empty code is found at index 0 as no type: not numeric, with an empty
// description, and the number keeps the noTypeLength limit of 8.
TEST_F(DocumentTypeFieldTest, TheBlankItemIsNoType) {
    field.blankFirst = true;
    auto dialog = open();
    DocumentTypeField f(field, *dialog);
    EXPECT_TRUE(f.selectCode(""));
    EXPECT_EQ(dialog->combo(kDocumentCombo).listIndex(), 0);
    EXPECT_EQ(f.code(), "");
    EXPECT_FALSE(f.numeric());
    EXPECT_EQ(dialog->fieldText(kDescription), "");
    EXPECT_EQ(dialog->controls().field(kNumber).maxLength, 8);
}

// Passport 07 limits typing to 12, so 'AB1234567890XYZ' keeps 'AB1234567890' and shows the padded
// name. Choosing 01 empties the number and sets a limit of 8, so nine typed digits keep eight.
TEST_F(DocumentTypeFieldTest, AChoiceSetsTheTypingLimitEmptiesTheNumberAndShowsTheName) {
    auto dialog = open();
    DocumentTypeField f(field, *dialog);
    f.selectCode("07");
    typeInto(*dialog, kNumber, "AB1234567890XYZ");
    EXPECT_EQ(dialog->fieldText(kNumber), "AB1234567890");
    EXPECT_EQ(dialog->fieldText(kDescription), QString("PASAPORTE").leftJustified(60));

    f.selectCode("01");
    EXPECT_EQ(dialog->fieldText(kNumber), "");
    EXPECT_EQ(dialog->controls().field(kNumber).maxLength, 8);
    typeInto(*dialog, kNumber, "123456789");
    EXPECT_EQ(dialog->fieldText(kNumber), "12345678");

    // The limit holds for typing only: a longer text already there is not cut.
    field.choiceEmptiesNumber = false;
    auto kept = open();
    DocumentTypeField g(field, *kept);
    // Code 00 lets twelve letters in; switching to 06 sets the limit to 11 but leaves the
    // 12-character text as it is.
    g.selectCode("00");
    typeInto(*kept, kNumber, "ABCDEFGHIJKL");
    g.selectCode("06");
    EXPECT_EQ(kept->fieldText(kNumber), "ABCDEFGHIJKL");
    EXPECT_EQ(kept->controls().field(kNumber).maxLength, 11);
}

// Each type filters keys its own way: 01 and 06 keep digits only, 07 keeps letters and digits
// upper-cased and drops '-' and spaces, and 00 drops ñ.
TEST_F(DocumentTypeFieldTest, KeyRuleOfTheChosenType) {
    struct Case {
        const char* type;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"01", "12a3-4.5", "12345"},
        {"06", "2010x0047218", "20100047218"},
        {"07", "ab-12 c", "AB12C"},
        {"00", "x9ñz", "X9Z"},
    };
    for (const Case& c : cases) {
        auto dialog = open();
        DocumentTypeField(field, *dialog).selectCode(c.type);
        typeInto(*dialog, kNumber, c.typed);
        EXPECT_EQ(dialog->fieldText(kNumber), c.kept) << c.type;
        // The number's declared rule: every key marks the dialog changed.
        EXPECT_TRUE(dialog->changed()) << c.type;
    }
}

// With noTypeMessage set and no type chosen, the first key is refused, the message is shown and
// focus is requested on the combo. With it cleared, keys pass and are upper-cased.
TEST_F(DocumentTypeFieldTest, AKeyWithoutATypeIsRefusedWhenTheDialogSaysSo) {
    field.noTypeMessage = QStringLiteral("Tipo de Documento Inválido");
    auto dialog = open();
    typeInto(*dialog, kNumber, "1");
    EXPECT_EQ(dialog->fieldText(kNumber), "");
    EXPECT_EQ(takeMessages(), QStringList{"Tipo de Documento Inválido"});
    EXPECT_EQ(dialog->controls().takeFocusRequest(), kDocumentCombo);

    field.noTypeMessage.clear();
    auto plain = open();
    typeInto(*plain, kNumber, "a1");
    EXPECT_EQ(plain->fieldText(kNumber), "A1");
    EXPECT_EQ(takeMessages(), QStringList());
}

// Blank or all-space numbers are Empty. An 11-digit RUC with a bad check digit is InvalidRuc,
// while a wrong length or a letter is InvalidNumber. The declarant's own RUC is OwnRuc only when
// the declarant is passed. An empty or unknown code makes any number InvalidNumber.
TEST_F(DocumentTypeFieldTest, NumberRuleChain) {
    struct Case {
        const char* code;
        const char* number;
        const char* declarant;
        NumberRule rule;
    };
    const Case cases[] = {
        {"06", "", "", NumberRule::Empty},
        {"06", "   ", "", NumberRule::Empty},
        {"06", kCompany, "", NumberRule::None},
        {"6", kCompany, kDeclarant, NumberRule::None},
        {"06", "20100047219", "", NumberRule::InvalidRuc},
        {"06", "2010004721", "", NumberRule::InvalidNumber},
        {"06", "2010004721A", "", NumberRule::InvalidNumber},
        {"06", kDeclarant, kDeclarant, NumberRule::OwnRuc},
        {"06", kDeclarant, "", NumberRule::None},
        {"01", "12345678", kDeclarant, NumberRule::None},
        {"01", "1234567", "", NumberRule::InvalidNumber},
        {"01", "123456789", "", NumberRule::InvalidNumber},
        {"01", "1234567A", "", NumberRule::InvalidNumber},
        {"07", "AB1234567890", "", NumberRule::None},
        {"07", "A1", "", NumberRule::None},
        {"07", "AB12345678901", "", NumberRule::InvalidNumber},
        {"00", "ABC123456789012", "", NumberRule::None},
        {"00", "ABC1234567890123", "", NumberRule::InvalidNumber},
        {"", "123", "", NumberRule::InvalidNumber},
        {"55", "123", "", NumberRule::InvalidNumber},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            details::checkDocumentNumber(db(), app.services.util, c.code, c.number, c.declarant),
            c.rule)
            << c.code << " [" << c.number << "]";
    }

    // The field applies the chain to the chosen type and the typed number.
    auto dialog = open();
    DocumentTypeField f(field, *dialog);
    // Without an argument, checkNumber does not flag the declarant's RUC; passing kDeclarant as
    // the declarant turns the same number into OwnRuc.
    f.selectCode("6");
    typeInto(*dialog, kNumber, kDeclarant);
    EXPECT_EQ(f.checkNumber(), NumberRule::None);
    EXPECT_EQ(f.checkNumber(kDeclarant), NumberRule::OwnRuc);
}

} // namespace
} // namespace kvr::test
