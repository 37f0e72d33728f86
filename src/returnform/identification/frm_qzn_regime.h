#pragma once

#include "frm_qzn_part.h"

#include <QString>
#include <initializer_list>

namespace kvr {

// The tax regime questions: domicile, non-taxable, exonerated, tax benefits
// and stability agreements with their legal bases, which set the rate of
// box 113 and open or close the topics they govern.
//
// Each question is a Yes/No pair (element 1 "Si", element 0 "No"); its
// handler acts on the Index alone, so other handlers apply a "No" by calling
// it with 0. The answers are kept as the stored answer texts of their boxes
// (807 domicile, 217 non-taxable, 803 exonerated, 804 agreements), which the
// rate of box 113 reads together with the selected options.
class FrmQZNRegime : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    void OptDomiciliado_Click(int Index);
    void OptInafectacion_Click(int Index);
    void OptTipoCont_Click(int Index);
    void OptBeneficiosTrib_Click(int Index);
    void OptConvEstab_Click(int Index);
    void cboBaseLegalInafecta_Click();
    void cboBaseLegalExonera_Click();
    void cboBaseLegalExonera_Change();
    void cboBeneficiosTrib_Click();
    void cboBeneficiosTrib_Change();

private:
    OptionPair& pair(QLatin1StringView name);
    // Both options of a pair enabled or disabled.
    void unlockPair(QLatin1StringView name);
    void lockPair(QLatin1StringView name);
    // No option selected. A regime question left without an answer no longer
    // holds its former answer either: its answer text is cleared, so the rate
    // of box 113 follows the answers the form shows.
    void deselect(QLatin1StringView name);
    // Selects an option from code, which runs its handler when it was not
    // selected yet.
    void select(QLatin1StringView name, int index);
    // Runs the handler of a question of another part of the form.
    // The complementary-information pages and the boxes of the income tax's
    // complementary data, shown or taken away with the income tax (the
    // rentals page follows its own question).
    void showComplementaryPages(bool shown, bool rentals);
    // A question another answer takes away: answered No (by its own handler,
    // or through its control), left unanswered and locked, with its frame or
    // label switched off.
    void withdraw(QLatin1StringView name, void (FrmQZNRegime::*no)(int), QLatin1StringView frame,
                  int label = -1);
    void applyAnswer(QLatin1StringView name, int index);

    void enableLabel(int index, bool enabled);
    void enableFrame(QLatin1StringView name, bool enabled);
    void enableLabels(std::initializer_list<int> indexes, bool enabled);
    void openCombo(QLatin1StringView name);
    // Disabled with no item selected; its click handler runs when the
    // selection changes.
    void closeCombo(QLatin1StringView name);
    // The code of the item chosen in a list ("" for none or the blank item).
    QString chosenCode(QLatin1StringView name) const;
    // A legal-basis or benefits list: its "Otros" code opens the label and the
    // box where the other one is written; any other code closes and empties them.
    void otherChoiceBox(QLatin1StringView list, QStringView otherCode, int label, int box);

    void openTab(QLatin1StringView tabs, int tab);
    void withdrawTab(QLatin1StringView tabs, int tab);
    // Domiciled, and each question given answered "No".
    bool amazonCondition(std::initializer_list<QLatin1StringView> questions);
    void openAmazonTabWhen(std::initializer_list<QLatin1StringView> questions);
    // While an agreement holds the tax is the user's to type: box 113 is
    // emptied (not while a return is being opened).
    void clear113ForAgreement();
    // The tax of box 113 for the answers; the opening leaves box 113 alone
    // and sets it once the answers are all restored.
    void recalculateTax();
};

} // namespace kvr
