/*
 * Checks that the control-name constants and the control catalogue match both ways. Each plain
 * constant must be catalogued, and each declared array must own at least one catalogued element
 * spelt as the array name, an underscore and digits. No catalogued name may be left without a
 * constant or an array to name it. A second test pins how constants and elements are spelt, and
 * how many of each list there are.
 */
#include "return_control_names.h"
#include "return_controls.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

using namespace kvr;

namespace {

// The names the catalogue gives its controls, and the names the constants give:
// every single control by its name, every array by its catalogued elements.
TEST(ReturnControlNames, EveryCataloguedControlHasItsNameAndEveryNameIsCatalogued) {
    std::set<QString> catalogued;
    for (const ControlDef& c : returnControls()) {
        catalogued.insert(c.name);
    }

    std::set<QString> declared;
    for (const QLatin1StringView name : ctl::kEveryControl) {
        // insert reports false in .second when the name is already in the set, so a constant
        // listed twice fails here.
        EXPECT_TRUE(declared.insert(name).second) << "declared twice: " << QString(name);
        EXPECT_TRUE(catalogued.count(name)) << "not in the catalogue: " << QString(name);
    }
    std::set<QString> arrays;
    for (const ctl::ControlArray& array : ctl::kEveryArray) {
        EXPECT_TRUE(arrays.insert(array.name).second) << "declared twice: " << QString(array.name);
        EXPECT_FALSE(declared.count(array.name))
            << "an array and a control: " << QString(array.name);
        // For array Frame1 this matches Frame1_4 but neither Frame1 nor Frame17, because the
        // pattern is anchored at both ends and needs the underscore.
        const QRegularExpression element(QStringLiteral("^%1_\\d+$").arg(array.name));
        int elements = 0;
        for (const QString& name : catalogued) {
            if (element.match(name).hasMatch()) {
                EXPECT_FALSE(declared.count(name)) << "an element and a control: " << name;
                declared.insert(name);
                ++elements;
            }
        }
        EXPECT_GT(elements, 0) << "no element in the catalogue: " << QString(array.name);
    }

    // Nothing catalogued without its name.
    for (const QString& name : catalogued) {
        EXPECT_TRUE(declared.count(name)) << "no constant names " << name;
    }
    // Every catalogued name was found in declared just above, so equal sizes also mean declared
    // holds no name outside the catalogue.
    EXPECT_EQ(declared.size(), catalogued.size());
}

TEST(ReturnControlNames, NamesAreTheirOwnSpellingAndElementsTakeTheirIndex) {
    EXPECT_EQ(QString(ctl::OptRectifica), "OptRectifica");
    EXPECT_EQ(QString(ctl::txtTotalSaldoItanNoAplicado), "txtTotalSaldoItanNoAplicado");
    EXPECT_EQ(ctl::cmdSocios[3], "cmdSocios_3");
    EXPECT_EQ(ctl::Label1[25], "Label1_25");
    EXPECT_EQ(ctl::TxtNumOrdenE[0], "TxtNumOrdenE_0");
    EXPECT_EQ(ctl::indexed(ctl::OptReorganizacion, 1), "OptReorganizacion_1");
    EXPECT_TRUE(ctl::Frame1.holds(u"Frame1_4"));
    EXPECT_FALSE(ctl::Frame1.holds(u"Frame17"));
    EXPECT_FALSE(ctl::Frame1.holds(u"Frame1"));
    EXPECT_EQ(std::size(ctl::kEveryControl), 133u);
    EXPECT_EQ(std::size(ctl::kEveryArray), 17u);
}

} // namespace
