#pragma once

#include "assistant_dialog.h"

// The assistant of box 108, the tax losses of earlier years compensated in
// this return: for each of the years 2002 to 2005 the balance of losses open
// at 31/12/2006 (boxes 881 to 884) and the part compensated now (885 to
// 888). With no net income in box 106 the compensation of each year is its
// whole balance; otherwise it is typed, never above the year's balance nor,
// in total, above box 106 (unless box 107 holds an amount). Accept checks
// first and writes only a worksheet that passes; Cancel closes without
// checking or writing. The total compensation is handed back as a number.
namespace kvr::assistants {

const AssistantDecl& lossCarryForward(); // FrmAnexo108

// The checks of Accept; shows a message for each rule that fails.
bool Valida(AssistantDialog& dialog);

} // namespace kvr::assistants
