#pragma once

#include <QString>

namespace kvr {

class FrmQZNModel;

// A command of the return form refuses to go on: the main tab that holds the
// answer comes to the front, the message is shown with the critical icon and
// the form's caption, the control to fix takes the focus ("" none) and the
// pointer is the arrow again.
void refuseCommand(FrmQZNModel& form, int mainTab, const QString& message,
                   const QString& focus = QString());

// The checks that the save and the Validate command make of a new return: a
// taxpayer chosen, the ITF question answered, no stored return with the same
// key. False (after the refusal) at the first that fails.
bool newReturnIsComplete(FrmQZNModel& form);

} // namespace kvr
