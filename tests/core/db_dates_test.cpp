#include "db_types.h"

#include <gtest/gtest.h>

using namespace kvr::db;

namespace {

// Dates as the listings and the lists show them: day, month and year.
TEST(Dates, WrittenDayFirst) {
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(2006, 12, 31), "31/12/2006"},
        {QDate(2007, 1, 5), "05/01/2007"},
        {QDate(1000, 1, 1), "01/01/1000"},
        {QDate(9999, 12, 31), "31/12/9999"},
        {QDate(999, 3, 4), "04/03/0999"},
        {QDate(10000, 2, 1), "01/02/10000"},
        {QDate(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayMonthYear(c.date), QString::fromLatin1(c.text)) << c.text;
    }
}

} // namespace
