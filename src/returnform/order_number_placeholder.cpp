// Stands in for the order-number registration until it is built: nothing is
// recorded.
#include "order_number.h"

namespace kvr {

bool registerOrderNumber(FrmQZNModel& /*form*/) {
    return false;
}

} // namespace kvr
