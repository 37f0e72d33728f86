#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The mining and hydrocarbons lists: New, Modify and Delete of a concession
// or block with its additions and deductions, the totals and box 142.
class FrmQZNMiningLists : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    // Index 0 New, 1 Modify, 2 Delete of a mining concession.
    void cmdMineria_Click(int Index);
    // Index 0 New, 1 Modify, 2 Delete of a hydrocarbons block.
    void cmdHidrocarburos_Click(int Index);

    // The totals of the mining statements and their REI check (box 142
    // follows the mining rows alone).
    void pTotalesMineria();
    // The total of the hydrocarbons statements and their REI check (box 142
    // follows the hydrocarbons rows alone).
    void pTotalesHidrocarburos();

    // The figures of both industries derived again after an industry's answer
    // changed, as opening the return with the answers now given derives them:
    // the totals count the rows of an industry only while it is answered Yes,
    // and box 142 takes the state the opening gives it. Nothing while the
    // return is being opened, which derives them once its rows are copied.
    void followAnswers();

private:
    void command(bool mining, int Index);
};

} // namespace kvr
