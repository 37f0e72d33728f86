#pragma once

namespace kvr {

class FrmQZNModel;

// Registers the order number of the sent return shown in the form (the save
// command's job for a sent copy). True when the number was recorded.
bool registerOrderNumber(FrmQZNModel& form);

} // namespace kvr
