// Every amount box of the return form has the room for the largest figure it
// is given, measured with the box's own font: a typed amount's twelve digits
// in parentheses, each assistant's largest total as the box shows it, a
// list's total of thirteen digits, and the balancing figures of the trial
// balance as they are stored, whole: the fifteen digits of a plain number,
// a decimal point among them.
#include "list_page_window.h"
#include "shown_whole.h"

#include <QRegularExpression>
#include <map>

using namespace kvr;

namespace {

// A typed amount at its twelve digits, as the widest of the boxes' display
// forms shows it.
const QString kTyped = QStringLiteral("(999,999,999,999)");
// The total of a detail list, at the thirteen digits the assistants' "Otros"
// take.
const QString kListTotal = QStringLiteral("(9,999,999,999,999)");
// A balancing figure of the trial balance at its widest: fifteen digits, the
// most a plain number shows, and a point.
const QString kBalancing = QStringLiteral("99999999999999.9");

// The figures that differ from a typed amount's.
const std::map<int, QString>& largestFigures() {
    static const std::map<int, QString> figures{
        {103, "10,259,999,999,973"},   // 26 concepts of ten digits and "Otros"
        {105, "(10,069,999,999,992)"}, // 7 concepts of ten digits and "Otros"
        {108, "(39,999,999,996)"},     // four years of ten digits
        {123, kListTotal},
        {125, kListTotal},
        {126, "(89,999,999,991)"},  // nine months
        {127, "(99,999,999,999)"},  // the eleven digits of box 202
        {128, "(959,999,999,904)"}, // sixteen months of six columns
        {130, "(119,999,999,988)"}, // twelve months
        {131, "(129,999,999,987)"}, // thirteen months
        {136, kListTotal},
        {150, kListTotal},
        {227, kListTotal},
        {240, kBalancing},
        {241, kBalancing},
        {242, kBalancing},
        {243, kBalancing},
        {301, kListTotal},
        {303, kListTotal},
        {304, kListTotal},
        {317, "1,439,999,999,937"},   // nine classes of eleven and six ten-digit amounts
        {328, "(2,249,999,999,937)"}, // nine classes of two eleven and five ten-digit amounts
        {335, kListTotal},
        {337, kListTotal},
    };
    return figures;
}

// The boxes that hold amounts (the others hold answers, codes and texts).
bool amountBox(int n) {
    return (n >= 100 && n <= 181 && n != 137) || (n >= 202 && n <= 204) || n == 215 || n == 223 ||
           (n >= 240 && n <= 243) || n == 289 || n == 290 || (n >= 300 && n <= 358) ||
           (n >= 461 && n <= 506) || (n >= 520 && n <= 559) || n == 565 || n == 876 || n == 877 ||
           (n >= 881 && n <= 888);
}

class BoxRoom : public test::ListPageWindow {};

TEST_F(BoxRoom, EveryAmountBoxHasRoomForItsLargestFigure) {
    openNew();
    static const QRegularExpression boxName(QStringLiteral("^TxtValor_(\\d+)$"));
    int measured = 0;
    for (const QLineEdit* box : form->findChildren<QLineEdit*>(boxName)) {
        const int n = boxName.match(box->objectName()).captured(1).toInt();
        if (!amountBox(n)) {
            continue;
        }
        const auto it = largestFigures().find(n);
        const QString figure = it == largestFigures().end() ? kTyped : it->second;
        EXPECT_TRUE(test::showsWhole(*box, figure))
            << n << ": " << figure.toStdString() << " needs " << test::textWidth(*box, figure)
            << ", room " << test::textRoom(*box);
        ++measured;
    }
    EXPECT_GT(measured, 100);
    for (const auto& [n, figure] : largestFigures()) {
        EXPECT_NE(form->box(n), nullptr) << n;
    }
}

} // namespace
