#pragma once

namespace kvr {

class FrmQZNModel;

// A box of the form that totals a detail list, open for its value, takes the
// total its list hands back over the working rows that stand now; a box
// whose list has no row keeps its text, and a closed box stays as it is.
void showBoxListTotal(FrmQZNModel& form, int box);
// Every such box, and the payment boxes from their monthly rows: after the
// boxes of a new return were emptied for another taxpayer, whose rows went
// along with it.
void showEveryListTotal(FrmQZNModel& form);

} // namespace kvr
