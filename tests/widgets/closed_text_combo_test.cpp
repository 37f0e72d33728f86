// A closed list shows its chosen item whole: on one line where its row has
// the room, on the lines its longest item needs where it has not, and only
// the first characters of each item where it is told to; the room goes by
// the items it holds and those it may come to hold.
#include "closed_list_room.h"
#include "closed_text_combo.h"

#include <QApplication>
#include <QFormLayout>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kvr;

namespace {

const QStringList kCountries{"", "9063             ARGENTINA",
                             "9888             CONGO, REP. DEMOCRATICA DEL",
                             "9249             ESTADOS UNIDOS"};
const QStringList kLegalBases{
    "", "Ley General de Minería",
    "Fundac. establec.para fines de cultura,investig.superior,benefic.,Asist.social y "
    "hospit.y Benef.social.(inc.c)art.18°TUO Ley Impto.a la Rta.",
    "Univ. Privadas constituidas bajo la forma jurídica-art.6° Ley 23733(inciso m) del art.19° "
    "del TUO de la Ley del Impto. a la Renta)"};

// A window of the width given with a caption and the list beside it, the
// list as wide as 20 characters at the least, as the return form asks.
struct ListWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ClosedTextComboBox* list = new ClosedTextComboBox(window.get()); // owned by the window

    ListWindow(const QStringList& items, int closedLength, int width) {
        auto* rows = new QFormLayout(window.get()); // owned by the window
        rows->addRow(QStringLiteral("Base Legal :"), list);
        list->setMinimumContentsLength(20);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->addItems(items);
        list->setClosedLength(closedLength);
        window->resize(width, window->heightForWidth(width));
        window->show();
        QCoreApplication::processEvents();
    }
};

TEST(ClosedTextComboBox, EveryItemChosenShowsWholeAtTheWidthItsWindowHas) {
    struct Case {
        const char* what;
        QStringList items;
        int closedLength;
        int width;    // of the window
        bool oneLine; // every item on one line
    };
    const std::vector<Case> cases{
        {"countries in a wide window", kCountries, 0, 700, true},
        {"countries in a narrow window", kCountries, 0, 300, false},
        {"legal bases in a window of a small screen", kLegalBases, 0, 780, false},
        {"legal bases in a narrow window", kLegalBases, 0, 400, false},
        {"the codes of countries", kCountries, 4, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListWindow shown(c.items, c.closedLength, c.width);
        EXPECT_LE(shown.list->width(), c.width);
        EXPECT_EQ(shown.list->height() <= shown.list->minimumSizeHint().height(), c.oneLine);
        EXPECT_EQ(test::itemsCutClosed(*shown.list), QStringList());
        // Chosen with the keys, each item shows whole in the same box.
        const QSize box = shown.list->size();
        shown.list->setFocus();
        for (int item = 1; item < shown.list->count(); ++item) {
            QTest::keyClick(shown.list, Qt::Key_Down);
            QCoreApplication::processEvents();
            EXPECT_EQ(shown.list->currentIndex(), item);
            EXPECT_EQ(shown.list->size(), box);
        }
    }
}

// A list filled anew keeps the room of the texts it was told it may hold.
TEST(ClosedTextComboBox, AListFilledAnewKeepsTheRoomOfWhatItMayHold) {
    ListWindow shown({"", "LIMA"}, 0, 0);
    shown.list->setTextsItMayHold({"LIMA", "DATEM DEL MARANON", "CONTRALMIRANTE VILLAR"});
    shown.window->adjustSize();
    QCoreApplication::processEvents();
    const QSize box = shown.list->size();
    for (const QStringList& items :
         {QStringList{"", "DATEM DEL MARANON"}, QStringList{"", "CONTRALMIRANTE VILLAR", "LIMA"}}) {
        shown.list->clear();
        shown.list->addItems(items);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown.list->sizeHint().width(), box.width()) << items.join(',').toStdString();
        EXPECT_EQ(test::itemsCutClosed(*shown.list), QStringList());
    }
}

} // namespace
