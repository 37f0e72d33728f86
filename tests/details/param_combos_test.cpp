/*
 * Tests that fill one combo box from PARAM catalogue rows and select its items by code. The
 * fixture adds four country rows under catalogue 976, then builds the detail services over its
 * database and a registry holding the single combo. filled() makes a ParamCombo from a
 * declaration, fills it and returns it, while items() reads what the fill left in the registry.
 * Every combo writes into that same registry control, so items() shows the most recent fill even
 * when its ParamCombo is discarded. The tests cover both item layouts, the flag and pattern
 * filters, a blank first item, the country list and the fixed-position service items.
 */
#include "details_fixture.h"
#include "param_combos.h"
#include "vb_text.h"

namespace kvr::test {
namespace {

using details::ParamCombo;
using details::ParamComboDecl;
using details::ParamLayout;
using details::ServiceCombo;

const QString kCombo = QStringLiteral("cboLista");

// Builds a declaration for kCombo from a catalogue number, a layout and a length. The other fields
// keep their defaults, so tests turn on requireFlag71, blankFirst, codeLength or codePattern
// afterwards.
ParamComboDecl catalogue(const QString& numero, ParamLayout layout, int length) {
    ParamComboDecl d;
    d.combo = kCombo;
    d.numero = numero;
    d.layout = layout;
    d.length = length;
    return d;
}

ControlDef comboControl() {
    ControlDef def;
    def.name = kCombo;
    def.kind = ControlKind::ComboBox;
    return def;
}

class ParamCombosTest : public DetailsFixture {
protected:
    ParamCombosTest() {
        // The countries come with the host's database.
        const QString param = QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?, '')");
        // Each pair becomes a row of catalogue 976 with its code, its name and an empty fourth
        // column. The statement has no column list, so it depends on PARAM's column order.
        for (const auto& [code, name] : {std::pair{"9589", "PERU"},
                                         {"0249", "ALEMANIA"},
                                         {"2493", "ESPAÑA"},
                                         {"0111", "ZAMBIA"}}) {
            db().execute(param, {QString("976"), QString(code), QString(name)});
        }
    }

    // Member initializers run after the DetailsFixture base is built, so db() and app are ready
    // here. The country rows are inserted later, in the constructor body, which still runs before
    // any test fills a combo.
    details::DetailServices services{db(), app.messages, app.services.util, app.busy,
                                     app.services.forms};
    ControlRegistry controls{{comboControl()}};

    // Returns the combo by value. Its items stay in the registry control, so items() can read them
    // after the call.
    ParamCombo filled(const ParamComboDecl& decl) {
        ParamCombo combo(decl, controls, services);
        combo.fill();
        return combo;
    }
    const QStringList& items() { return std::as_const(controls).combo(kCombo).items(); }
};

TEST_F(ParamCombosTest, DescriptionFirstItemsAreSelectedByTheCodeAtTheirEnd) {
    ParamCombo types = filled(catalogue("841", ParamLayout::DescriptionFirst, 35));
    // Catalogue 841 is used as the fixture's database holds it. Each item is the description
    // padded to 170 characters with its two-character code appended, so the code is matched at the
    // end of the item.
    ASSERT_EQ(items().size(), 5);
    EXPECT_EQ(items()[0], QString("Persona Natural Domiciliado").leftJustified(170) + "01");
    // Filling selects nothing: the list index stays -1 until selectCode is called.
    EXPECT_EQ(std::as_const(controls).combo(kCombo).listIndex(), -1);

    EXPECT_TRUE(types.selectCode("03"));
    EXPECT_EQ(types.code(), "03");
    // text() gives the description without its padding, and code() gives the trailing code of the
    // selected item.
    EXPECT_EQ(types.text(), "Persona Natural No Domiciliado");
    // A code the list lacks selects nothing, not the last item.
    EXPECT_FALSE(types.selectCode("77"));
    EXPECT_EQ(types.code(), "");
    EXPECT_EQ(std::as_const(controls).combo(kCombo).listIndex(), -1);
}

TEST_F(ParamCombosTest, CodeFirstItemsAreSelectedByTheCodeAtTheirStart) {
    // The extra row 07 holds SIN MARCA padded to 69 characters, then 10, so its 70th character is
    // 1 and its 71st is 0.
    db().execute("INSERT INTO PARAM VALUES (?, ?, ?, '')",
                 {QString("926"), QString("07"), QString("SIN MARCA").leftJustified(69) + "10"});
    ParamComboDecl assets = catalogue("926", ParamLayout::CodeFirst, 69);
    // With requireFlag71 on, only rows flagged at character 71 are listed. That leaves out 07 and
    // gives seven items; with the flag off at the later fill, all eight appear.
    assets.requireFlag71 = true;
    ParamCombo combo = filled(assets);
    ASSERT_EQ(items().size(), 7); // "07" is not flagged at 71
    // A CodeFirst item is the code, then 15 spaces, then the description padded to 69. The code
    // and its gap take 17 characters, the same width the country items use.
    EXPECT_EQ(items()[1],
              "02" + QString(10 + 5, ' ') + QString("BIENES INMUEBLES").leftJustified(69));
    EXPECT_TRUE(combo.selectCode("99"));
    EXPECT_EQ(combo.code(), "99");
    EXPECT_EQ(combo.text(), "OTROS");

    ParamComboDecl all = assets;
    all.requireFlag71 = false;
    filled(all);
    EXPECT_EQ(items().size(), 8);

    // A pattern is data: a quote in it cannot add a condition.
    all.codePattern = "*' OR '1'='1";
    // Zero items, rather than all eight, shows that the text was compared as a value and not
    // joined into the query.
    filled(all);
    EXPECT_EQ(items().size(), 0);
}

TEST_F(ParamCombosTest, ABlankFirstItemIsChosenByAnEmptyCode) {
    // Catalogue 836 is read with one-character codes and a blank first item. The blank is 75
    // spaces and is one of the five items, at index 0.
    ParamComboDecl decl = catalogue("836", ParamLayout::DescriptionFirst, 40);
    decl.blankFirst = true;
    decl.codeLength = 1;
    ParamCombo courts = filled(decl);
    ASSERT_EQ(items().size(), 5);
    EXPECT_EQ(items()[0], QString(75, ' '));
    EXPECT_TRUE(courts.selectCode("3"));
    EXPECT_EQ(courts.text(), "Corte superior");
    // An empty code selects the blank item at index 0 instead of failing, and code() then reads
    // back as empty.
    EXPECT_TRUE(courts.selectCode(""));
    EXPECT_EQ(std::as_const(controls).combo(kCombo).listIndex(), 0);
    EXPECT_EQ(courts.code(), "");
}

// countryList builds the declaration for the four seeded countries. Items come in name order
// (ALEMANIA, ESPAÑA, PERU, ZAMBIA), and PERU, code 9589, is left out unless with9589 is set.
TEST_F(ParamCombosTest, CountriesInNameOrderWithout9589) {
    struct Case {
        ParamLayout layout;
        int length;
        bool with9589;
        QStringList codes;
        QString first;
    };
    const Case cases[] = {
        {ParamLayout::DescriptionFirst,
         45,
         false,
         {"0249", "2493", "0111"},
         QString("ALEMANIA").leftJustified(170) + "0249"},
        {ParamLayout::CodeFirst,
         40,
         false,
         {"0249", "2493", "0111"},
         QString("0249").leftJustified(17) + "ALEMANIA"},
        {ParamLayout::DescriptionFirst,
         45,
         true,
         {"0249", "2493", "9589", "0111"},
         QString("ALEMANIA").leftJustified(170) + "0249"},
    };
    for (const Case& c : cases) {
        ParamCombo countries = filled(details::countryList(kCombo, c.layout, c.length, c.with9589));
        QStringList codes;
        for (const QString& item : items()) {
            codes << details::paramItemCode(c.layout, item);
        }
        EXPECT_EQ(codes, c.codes);
        // The first item shows each layout: the name padded to 170 then the code, or the code
        // padded to 17 then the name with no trailing padding.
        EXPECT_EQ(items().first(), c.first);
        EXPECT_TRUE(countries.selectCode("2493"));
        EXPECT_EQ(countries.text(), "ESPAÑA");
        EXPECT_EQ(countries.selectCode("9589"), c.with9589);
    }
}

TEST_F(ParamCombosTest, ServiceItemsHoldTheirFiguresAtFixedPositions) {
    // ServiceCombo takes only the combo name, the registry and the services. Catalogue 842 gives
    // 24 items, each exactly 164 characters long.
    ServiceCombo services842(kCombo, controls, services);
    services842.fill();
    ASSERT_EQ(items().size(), 24);
    for (const QString& item : items()) {
        EXPECT_EQ(item.size(), 164) << item.toStdString();
    }
    const QString first = items()[0];
    // vb::Mid counts from 1. The code is in 1 to 12, blanks in 13 to 17, the description in 18 to
    // 87, blanks in 88 to 147, the percentage in 148 to 153, blanks in 154 to 158, and the rate in
    // 159 to 164.
    EXPECT_EQ(vb::Mid(first, 1, 12), QString("01").leftJustified(12));
    EXPECT_EQ(vb::Mid(first, 13, 5), QString(5, ' '));
    EXPECT_EQ(vb::Mid(first, 18, 70), QString("ACTIVIDADES DE SEGUROS").leftJustified(70));
    EXPECT_EQ(vb::Mid(first, 88, 60), QString(60, ' '));
    EXPECT_EQ(vb::Mid(first, 148, 6), "007.00");
    EXPECT_EQ(vb::Mid(first, 154, 5), QString(5, ' '));
    EXPECT_EQ(vb::Mid(first, 159, 6), "030.00");

    struct Case {
        const char* code;
        const char* percentage;
        const char* rate;
    };
    // Code 34 carries a percentage of 999.99. Code 99 has no figures, so both read as empty and
    // hasRate() is false.
    const Case cases[] = {{"01", "007.00", "030.00"}, {"34", "999.99", "030.00"}, {"99", "", ""}};
    for (const Case& c : cases) {
        EXPECT_TRUE(services842.selectCode(c.code));
        EXPECT_EQ(services842.code(), c.code);
        EXPECT_EQ(services842.percentage(), c.percentage) << c.code;
        EXPECT_EQ(services842.rate(), c.rate) << c.code;
        EXPECT_EQ(services842.hasRate(), QString(c.rate) != "") << c.code;
    }
    // description() keeps the item's padding, hence the trim.
    EXPECT_EQ(vb::Trim(services842.description()), "OTROS");

    // The dialog's own rule may blank the figures before the items are made.
    services842.fill([](details::ServiceFigures& f) {
        // The callback receives each row's figures by reference before that row's item is built.
        // This one clears every rate and keeps the percentage only for code 34.
        f.rate.clear();
        if (f.code != u"34") {
            f.percentage.clear();
        }
    });
    services842.selectCode("34");
    EXPECT_EQ(services842.percentage(), "999.99");
    EXPECT_FALSE(services842.hasRate());
    services842.selectCode("01");
    EXPECT_EQ(services842.percentage(), "");
    // Blanked figures are still padded, so the item stays 164 characters long.
    EXPECT_EQ(items()[0].size(), 164);
}

} // namespace
} // namespace kvr::test
