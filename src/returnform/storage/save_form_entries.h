#pragma once

#include "box_store.h"
#include "control_registry.h"

#include <QString>
#include <array>
#include <map>
#include <vector>

namespace kvr {

class FrmQZNModel;

// What the user sees and has entered on the return form, taken before a save
// changes it (the save empties boxes and answers of excluded topics, and the
// recalculation follows): a save that fails puts it all back, so the form
// shows the entries the user made.
class SaveFormEntries {
public:
    explicit SaveFormEntries(FrmQZNModel& form);
    // Puts back every box, control and calculated member that differs.
    void restore(FrmQZNModel& form) const;

private:
    std::map<int, Box> boxes_;
    std::map<QString, OptionPair> options_;
    std::map<QString, CheckState> checks_;
    std::map<QString, ComboState> combos_;
    std::map<QString, TabState> tabs_;
    std::map<QString, FrameState> frames_;
    std::map<QString, Box> fields_;
    PaymentState payment_;
    std::map<int, QString> sCasilla_;
    std::array<QString, 14> cyTotalBalance_;
    QString gsTasa_;
    QString sCasilla137_;
    bool bHaySaldo881_ = false;
    bool bHaySaldo882_ = false;
    bool bHaySaldo883_ = false;
    bool bHaySaldo884_ = false;
    bool bHayBalance_ = false;
    bool gbHayReinversion_ = false;
    int giEstadoDecl_ = 0;
};

} // namespace kvr
