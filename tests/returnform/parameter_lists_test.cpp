// The lists of the return form filled from the parameter table when it opens.
#include "opening_fixture.h"
#include "parameter_lists.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Fixture for the parameter-list tests. documentType writes one PARAM 044 row, so a test can clear
// that table's rows and choose exactly which document types the opening reads.
class ParameterLists : public test::OpeningFixture {
protected:
    // A document type of PARAM 044: its short name at 32, its length at 46,
    // its display order at 56, the flags at 82 (legal representative) and 88
    // (profit distribution), its data type at 128 and length rule at 130.
    void documentType(const QString& code, const QString& shortName, const QString& order,
                      char representative, char distribution) {
        // A 130-character record. The header comment counts positions from 1, so each one maps to
        // index minus one: short name at 32 is index 31, and the length rule at 130 is index 129,
        // the last character.
        QString funcion(130, u' ');
        // The short name is padded to exactly 12 characters so the replace keeps the fields after
        // it at their positions. The distribution texts later come back as these 12 characters,
        // such as "RUC         ".
        funcion.replace(31, 12, shortName.leftJustified(12, u' '));
        // The length "11", the data type '5' and the length rule '1' are the values the
        // representative items end with, as "11 5 1".
        funcion.replace(45, 2, QStringLiteral("11"));
        // The display order is two digits. The representative list follows it: RUC with "01" comes
        // before DNI with "02", though DNI's code is lower.
        funcion.replace(55, 2, order);
        funcion[81] = QChar::fromLatin1(representative);
        funcion[87] = QChar::fromLatin1(distribution);
        funcion[127] = u'5';
        funcion[129] = u'1';
        db().execute("INSERT INTO PARAM VALUES ('044', ?, ?, '000')", {code, funcion});
    }
};

TEST_F(ParameterLists, TheIdentificationListsWithTheirWidths) {
    // A zone without a name, and a benefit whose description starts blank.
    db().execute("INSERT INTO PARAM VALUES ('030', '03', NULL, '000')");
    // The benefit's description is 15 blanks followed by text. Its item at index 8 holds only
    // blanks before the code "8", so the text after the leading blanks does not show.
    db().execute("INSERT INTO PARAM VALUES ('834', '8', ?, '000')", {QString(15, u' ') + "OCULTO"});
    ASSERT_TRUE(openNew());

    const ComboState& zones = controls.combo(ctl::CmbZona);
    EXPECT_EQ(zones.items(),
              (QStringList{QString(115, u' '), "SELVA BAJA" + QString(100, u' ') + "02",
                           "SELVA ALTA" + QString(100, u' ') + "01", QString(100, u' ') + "03"}));
    EXPECT_EQ(zones.dropWidth, 40);

    const ComboState& exoneration = controls.combo(ctl::cboBaseLegalExonera);
    // The blank item plus four legal bases, the last with code "4".
    ASSERT_EQ(exoneration.count(), 5);
    EXPECT_EQ(exoneration.items().at(0), QString(75, u' '));
    EXPECT_EQ(exoneration.items().at(4), "Otros - Especifique" + QString(151, u' ') + "4");
    // A new return selects no exoneration base.
    EXPECT_EQ(exoneration.listIndex(), -1);
    EXPECT_EQ(exoneration.dropWidth, 90);

    EXPECT_EQ(controls.combo(ctl::cboBaseLegalInafecta).count(), 7);
    EXPECT_EQ(controls.combo(ctl::cboBaseLegalInafecta).dropWidth, 90);

    const ComboState& benefits = controls.combo(ctl::cboBeneficiosTrib);
    // Ten items, so the item at index 8 is the one with code 8.
    ASSERT_EQ(benefits.count(), 10); // the blank item, codes 1 to 7, 8 and 9
    EXPECT_EQ(benefits.items().at(8), QString(170, u' ') + "8");
    EXPECT_EQ(benefits.dropWidth, 85);

    const ComboState& reorganisation = controls.combo(ctl::cboTipoReorganizacion);
    // Each reorganisation kind is its text padded to 170 characters, followed by its code 1 to 5,
    // after a 75-blank item.
    EXPECT_EQ(
        reorganisation.items(),
        (QStringList{
            QString(75, u' '), QString("Fusión por Constitución").leftJustified(170, u' ') + "1",
            QString("Fusión por Absorción").leftJustified(170, u' ') + "2",
            QString("Escisión por División").leftJustified(170, u' ') + "3",
            QString("Escisión por Segregación").leftJustified(170, u' ') + "4",
            QString("Otras formas de Reorg. De Sociedades").leftJustified(170, u' ') + "5"}));
    EXPECT_EQ(reorganisation.dropWidth, 40);
}

TEST_F(ParameterLists, DocumentTypesOfTheRepresentativeAndOfTheDistribution) {
    // Clears the installed document types so that only the four written below exist.
    db().execute("DELETE FROM PARAM WHERE numero = '044'");
    // The last two arguments are the representative and distribution flags. Only RUC and DNI have
    // the representative flag '1'. AUTOGEN., RUC and CARNET EXT. have the distribution flag '1'.
    documentType("10", "AUTOGEN.", "03", '0', '1');
    documentType("6", "RUC", "01", '1', '1');
    documentType("1", "DNI", "02", '1', '0');
    documentType("4", "CARNET EXT.", "04", '0', '1');
    ASSERT_TRUE(openNew());

    const ComboState& representative = controls.combo(ctl::cboTipDocRepLegal);
    // Each item is the code padded to two digits ("6" becomes "06"), then "  -  ", then the short
    // name padded to 60 characters, then the length, data type and rule.
    EXPECT_EQ(representative.items(),
              (QStringList{QString(75, u' '),
                           "06  -  " + QString("RUC").leftJustified(60, u' ') + "11 5 1",
                           "01  -  " + QString("DNI").leftJustified(60, u' ') + "11 5 1"}));
    EXPECT_EQ(representative.dropWidth, 15);

    // Value items in the order of the numbers, not of the texts.
    QueryTableModel& distribution = form.list(ctl::grdDistribucion);
    const auto& items = distribution.column(distribution.columnIndex("tipo_doc")).values.items();
    ASSERT_EQ(items.size(), 3u);
    // Values sort by number: 4, 6, 10. As texts, "10" would sort before "4".
    EXPECT_EQ(items[0].value.toDouble(), 4);
    EXPECT_EQ(items[0].text, "CARNET EXT. ");
    EXPECT_EQ(items[1].value.toDouble(), 6);
    EXPECT_EQ(items[1].text, "RUC         ");
    EXPECT_EQ(items[2].value.toDouble(), 10);
    EXPECT_EQ(items[2].text, "AUTOGEN.    ");
}

TEST(TaxpayerList, EveryTaxpayerForAUserOfTheMainType) {
    // "jefe" is a user of type 0: every taxpayer of document type 6, by RUC.
    test::ReturnWorld world;
    ScriptedMessages messages;
    cUtilitarios util{messages};
    // A model built over the world's database for period "2006", form "0QZN" and user "jefe".
    FrmQZNModel form =
        returnFormModel({&world.db(), &messages, &util, "2006", "0QZN", "jefe", nullptr, nullptr});
    pLlenaContribuyentes(form, world.db());
    // Each RUC is padded to 18 characters and followed by the name. The first item has no name,
    // and the third belongs to another user, yet the main-type user still sees it.
    EXPECT_EQ(form.controls().combo(ctl::CmbRuc).items(),
              (QStringList{"20000000001       ", "20100070970       EMPRESA UNO",
                           "20555555551       DE OTRO USUARIO"}));
}

} // namespace
