#pragma once

#include "frm_qzn_part.h"

#include <QString>
#include <initializer_list>

namespace kvr {

// The rectification question and the taxes a rectification covers, the ITF
// and ITAN questions and the payments on account they keep in step.
//
// The rectification answer is kept as the stored answer text of box 805
// ("1" rectifies, "0" does not); a rectifying return covers the income tax
// (ChkRenta) and the ITF (ChkITF), which show or hide the tabs of those taxes
// and open or close the debt boxes.
class FrmQZNRectification : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    void OptRectifica_Click(int Index);
    void ChkRenta_Click();
    void ChkITF_Click();
    void OptITF_Click(int Index);
    void OptItan_Click(int Index);
    void OptItanAnexo_Click(int Index);
    void chkItanPagos_Click(int Index);

private:
    bool rectifies() const;
    bool mining() const;
    bool miningOrHydrocarbons() const;

    // The income-tax tabs (financial statements, income tax, credits,
    // complementary information) and the identification sub-tabs shown; the
    // income tax and credits stay hidden for a mining or hydrocarbons return
    // as their own questions decide.
    void showIncomeTaxTabs();
    void hideIncomeTaxTabs();
    // The income tax covered or not: its tabs, the debt boxes, and the
    // rentals and trial-balance questions.
    void coverIncomeTax(bool covered);

    void enableItfQuestion(bool enabled);
    void enableRentalsQuestion(bool enabled);
    void enableTrialBalanceQuestion(bool enabled);
    // Runs the ITF handler for the answer the question shows.
    void reapplyItfAnswer();
    // Runs the non-taxable handler again when it is answered "Si".
    void reapplyNonTaxableAnswer();

    void setTabVisible(QLatin1StringView tabs, std::initializer_list<int> tab, bool visible);
    void enableLabel(int index, bool enabled);
    void enablePair(QLatin1StringView name, bool enabled);
    // Emptied, disabled and grey; the text first, so its change handling
    // runs before the box closes. While the form loads, only closed.
    void emptyAndClose(int box);
    // Enabled and cyan: its amount comes from the payments assistant.
    void openAssistantBox(int box);
    // Removes the working payments on account of the given kinds (TIPO_ASIST);
    // none while the form loads.
    void deletePayments(std::initializer_list<const char*> kinds);
};

} // namespace kvr
