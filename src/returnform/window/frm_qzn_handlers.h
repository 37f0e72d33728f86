#pragma once

namespace kvr {

class FrmQZNModel;

// Installs every handler of the return form's controls on its model: the
// identification answers, the lists, the tabs. The window installs them
// before it opens a return, so the opening runs them as the user's answers do.
void installFrmQZNHandlers(FrmQZNModel& form);

} // namespace kvr
