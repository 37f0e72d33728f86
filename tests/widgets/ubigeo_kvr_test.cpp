#include "closed_list_room.h"
#include "temp_database.h"
#include "ubigeo_kvr.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Three departments; a province and a district flagged "1" at the first place
// of their first flags (Cusco), two districts at the second place (Loreto),
// and Lima flagged nowhere.
void addPlaces(db::Database& db) {
    const QString param = "INSERT INTO PARAM VALUES (?, ?, ?, '')";
    db.execute(param, {"030", "08", "CUSCO"});
    db.execute(param, {"030", "15", "LIMA"});
    db.execute(param, {"030", "16", "LORETO"});
    const auto province = [](const char* name, const char* flags) {
        return QString(name).leftJustified(26) + flags + " 0000000000";
    };
    db.execute(param, {"031", "0809", province("LA CONVENCION", "1000000000")});
    db.execute(param, {"031", "1501", province("LIMA", "0000000000")});
    db.execute(param, {"031", "1607", province("DATEM DEL MARANON", "0000000000")});
    const auto district = [](const char* name, const char* flags) {
        return QString(name).leftJustified(59) + flags + " 0000000000";
    };
    db.execute(param, {"001", "080910", district("PICHARI", "1000000000")});
    db.execute(param, {"001", "150101", district("LIMA", "0000000000")});
    db.execute(param, {"001", "160701", district("BARRANCA", "0100000000")});
    db.execute(param, {"001", "160704", district("MORONA", "0100000000")});
}

QStringList items(const QComboBox* list) {
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        out << list->model()->index(r, 0).data().toString();
    }
    return out;
}

TEST(UbigeoKvr, TheThreeListsStayConsistentItemModelsThroughLoadsAndMasks) {
    test::TempDatabase fixture;
    addPlaces(fixture.db());
    UbigeoKvr control;
    QComboBox* const lists[] = {control.departmentList(), control.provinceList(),
                                control.districtList()};
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QComboBox* list : lists) {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    control.model().load(fixture.db());

    struct Case {
        const char* mask;               // both masks
        const char* code;               // the code given before the lists are filled
        std::vector<QStringList> shown; // departments, provinces, districts
        QString chosen;                 // CodUbigeo afterwards
    };
    const QStringList all{"", "CUSCO", "LIMA", "LORETO"};
    const std::vector<Case> cases{
        {"", "", {all, {""}, {""}}, ""},
        {"", "150101", {all, {"", "LIMA"}, {"", "LIMA"}}, "150101"},
        {"1000000000", "", {{"", "CUSCO"}, {""}, {""}}, ""},
        {"0100000000",
         "160704",
         {{"", "LORETO"}, {"", "DATEM DEL MARANON"}, {"", "BARRANCA", "MORONA"}},
         "160704"},
        {"1000000000", "160704", {{"", "CUSCO"}, {""}, {""}}, ""}, // a code not offered
        {"0000000000", "080910", {all, {"", "LA CONVENCION"}, {"", "PICHARI"}}, "080910"},
    };
    for (const Case& c : cases) {
        control.model().Mascara1 = control.model().Mascara2 = c.mask;
        control.model().setCodUbigeo(c.code);
        control.refresh();
        const std::vector<QStringList> shown{items(lists[0]), items(lists[1]), items(lists[2])};
        EXPECT_EQ(shown, c.shown) << c.mask << ' ' << c.code;
        EXPECT_EQ(control.CodUbigeo(), c.chosen) << c.mask << ' ' << c.code;
    }

    // Choosing from the keyboard refills the lists below and clears the code
    // until a district is chosen.
    QTest::keyClick(control.departmentList(), Qt::Key_Down); // CUSCO -> LIMA
    EXPECT_EQ(items(control.provinceList()), QStringList({"", "LIMA"}));
    EXPECT_EQ(items(control.districtList()), QStringList({""}));
    EXPECT_EQ(control.CodUbigeo(), "");
    QTest::keyClick(control.provinceList(), Qt::Key_Down);
    EXPECT_EQ(items(control.districtList()), QStringList({"", "LIMA"}));
    QTest::keyClick(control.districtList(), Qt::Key_Down);
    EXPECT_EQ(control.CodUbigeo(), "150101");
}

// Each place chosen with the keys, in the control shown at the size it asks:
// the three lists show their choices whole, and no choice changes the size
// of any list, however long the names a department's provinces bring.
TEST(UbigeoKvr, EveryPlaceChosenShowsWholeAndNoChoiceChangesASize) {
    test::TempDatabase fixture;
    addPlaces(fixture.db());
    UbigeoKvr control;
    control.model().load(fixture.db());
    control.refresh();
    control.show();
    QCoreApplication::processEvents();
    QComboBox* const lists[] = {control.departmentList(), control.provinceList(),
                                control.districtList()};
    const auto sizes = [&lists] {
        QList<QSize> out;
        for (const QComboBox* list : lists) {
            out << list->size();
        }
        return out;
    };
    const QList<QSize> opened = sizes();
    // The department, province and district chosen, by their place in each list.
    struct Choice {
        int department;
        int province;
        int district;
        const char* shown;
    };
    const std::vector<Choice> choices{
        {1, 1, 1, "CUSCO / LA CONVENCION / PICHARI"},
        {3, 1, 2, "LORETO / DATEM DEL MARANON / MORONA"},
        {2, 1, 1, "LIMA / LIMA / LIMA"},
    };
    for (const Choice& c : choices) {
        for (const auto& [list, index] :
             {std::pair{lists[0], c.department}, std::pair{lists[1], c.province},
              std::pair{lists[2], c.district}}) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < index; ++i) {
                QTest::keyClick(list, Qt::Key_Down);
            }
        }
        QCoreApplication::processEvents();
        const QString shown = lists[0]->currentText() + " / " + lists[1]->currentText() + " / " +
                              lists[2]->currentText();
        EXPECT_EQ(shown, c.shown);
        for (const QComboBox* list : lists) {
            EXPECT_EQ(test::itemsCutClosed(*list), QStringList()) << c.shown;
        }
        EXPECT_EQ(sizes(), opened) << c.shown;
    }
}

} // namespace
