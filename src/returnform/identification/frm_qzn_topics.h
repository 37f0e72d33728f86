#pragma once

#include "frm_qzn_part.h"

namespace kvr {

struct ListTopic;

// The Yes/No topic questions: what a Yes opens and a No closes or clears
// (detail lists, boxes, tabs, dependent questions), with the confirmation
// before a No discards a list's rows.
//
// Every handler decides on its Index alone (1 Yes, 0 No; A/B for the loss
// carry-forward), so other handlers apply an answer by calling it with an
// Index while the pair shows another. While the form is loading a return
// (bCargando) the handlers switch controls only: they show no message,
// delete no row, empty no stored value and leave the changed mark alone.
class FrmQZNTopics : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    // Questions that govern a detail list: a No with rows asks, and on Yes
    // deletes the topic's working rows.
    void OptMermas_Click(int Index);
    void OptDesmedros_Click(int Index);
    void OptRegalias_Click(int Index);
    void OptPerdidaExtraord_Click(int Index);
    void OptOperFinAdmin_Click(int Index);
    void OptOperAdminFin_Click(int Index);

    // Questions that govern boxes.
    void OptIngAnual_Click(int Index);
    void OptDonaciones_Click(int Index);
    void OptReorganizacion_Click(int Index);

    // Questions that govern a tab.
    void OptActEco_Click(int Index);
    void OptAlquileres_Click(int Index);

    // Mining and hydrocarbons: at most one of them answered Yes. The
    // industries' figures (hidden totals, box 142) follow the answers given.
    void OptMineria_Click(int Index);
    void OptHidrocarburos_Click(int Index);

    // Dependent questions.
    void OptContMonExt_Click(int Index);
    void OptPTransfRealizo_Click(int Index);
    void OptPTransaccPaisesNBI_Click(int Index);

    // The loss carry-forward system (0 = A, 1 = B).
    void OptArrastre2005_Click(int Index);

private:
    void listTopicClick(const ListTopic& topic, int index);
    // What an industry's answer opens and closes, each Yes applying the
    // other's No; the handlers derive the figures once both are applied.
    void answerMining(int Index);
    void answerHydrocarbons(int Index);
    bool deleteTopicRows(const ListTopic& topic);
    void setListEnabled(const ListTopic& topic, bool enabled);
    // Closes a box a No switches off: disabled, grey and, outside an
    // opening, emptied.
    void closeBox(int box);
    void withdrawDonationDrop();
    void setPairEnabled(const QString& pair, bool enabled);
    void setLabelEnabled(const QString& label, bool enabled);
    void lockBenefitQuestion();
    void setObligationQuestionsOpen(bool open);
};

} // namespace kvr
