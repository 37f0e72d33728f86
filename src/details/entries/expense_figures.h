#pragma once

#include "param_combos.h"

#include <QString>

// The figures of one expense paid to a non-domiciled provider. The taxable
// base is the expense times the deemed-income percentage, the tax the base
// times the retention rate; both follow one rule, whatever was typed first:
// each product is taken from the amounts as typed (decimals kept), rounded
// to two decimals with halves away from zero, and the tax is taken from the
// base so rounded. A stored row opened and saved unchanged keeps its figures.
namespace kvr::details {

// How a service's percentage reaches the base.
enum class PercentageKind {
    Typed,     // none in the catalogue: the user types it
    BaseTyped, // the marker "999.99": the user types the base itself
    Fixed,     // the catalogue's number
};
PercentageKind percentageKind(const QString& percentage);

// The value of an amount typed or shown ("1,000.60" -> 1000.6; "" or a text
// that is no number -> 0).
double amountValue(const QString& text);

// The base and the tax as shown ("###,###,###,##0.00").
QString expenseBase(double expense, double percentage);
QString expenseTax(double base, double rate);

// The catalogue as the countries 9149, 9211 and 9764 see it: no rate on any
// service, and no percentage but on service 34 (whose base is typed).
bool ratesBlanked(const QString& country);
ServiceRule countryRule(const QString& country);

} // namespace kvr::details
