#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// Moving between the tabs of the return form: what choosing a tab does (help
// topic, recalculation, the identification check on leaving the first tab,
// the preparation of a page, the notices). Each tab control's click handler
// reads the tab now shown; its GotFocus handler runs when the user has chosen
// a tab (after the click) and when a page hands the focus to a nested tab
// control.
class FrmQZNTabs : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    void SSTab1_Click();
    void SSTab1_GotFocus();
    void SSTab2_GotFocus();
    void SSTab3_Click();
    void SSTab3_GotFocus();
    void SSTab4_Click();
    void SSTab4_GotFocus();
    void SSTab6_Click();
    void SSTab7_Click();

    // The help topic of each tab of the main tab control and of the
    // complementary-information tabs (-1 for a tab that has none).
    static int mainTabHelp(int tab);
    static int complementaryTabHelp(int tab);
    static int statementTabHelp(int tab);

private:
    int currentTab(QLatin1StringView tabs) const;
    void preparePage(int tab);
    void prepareStatements();
    // Entering "Determinac. de la De&uda": opens, closes or clears boxes 137,
    // 141 and 145 and focuses the first box open for typing.
    void prepareDebt();
    void focusBox(int box);
    bool boxEnabled(int box) const;
    bool optionSelected(QLatin1StringView pair, int index) const;
    void loadNonDomiciled();
    // The list of the trial balance shows the working rows as they are now.
    void reloadTrialBalance();
};

} // namespace kvr
