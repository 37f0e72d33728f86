#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The Amazon-region questions, the domicile zone and its location code.
// Every answer opens, closes or empties the controls it governs and ends by
// recalculating the income tax (box 113), whose rate the region decides.
class FrmQZNAmazon : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    // Commerce with reinvestment in the region: "Si" closes the law question
    // and opens the region; "No" makes the law question answerable again.
    void OptUbicAmazonia_Click(int Index);
    // The promoted activities of the Amazon law: "Si" closes the commerce
    // question and opens the region; "No" reopens the commerce question and
    // closes and empties the region.
    void OptLeyAmazonia_Click(int Index);
    // The fiscal domicile in the region: "Si" opens the zone, the registry
    // data and the fixed assets; "No" closes and empties them.
    void OptDomFiscal_Click(int Index);
    // Zona 1 (0) or Zona 2 (1): a location code of the other zone is
    // dropped; the location button opens.
    void OptZona_Click(int Index);
    // Opens the location dialog for the zone chosen; the code it leaves in
    // the exchange is shown once it closes.
    void CmdZona1_Click();
    // The location code shown is the one exchanged with the location dialog.
    void TxtUbigeo_Change();

    // The zone the location code shown belongs to: "0" Zona 1, "1" Zona 2,
    // "" none (kept as the stored answer of box 811, which the opening loads).
    QString sZonaActual() const;

private:
    void setZonaActual(const QString& zone);
    // Opens the region: the domicile question unanswered and enabled, no
    // zone, the registry data and fixed assets open.
    void openRegion();
    // Closes the zone with its location code.
    void closeZone();
    // Opens or closes the registry data and the fixed assets (closing empties them).
    void setDetails(bool open);
    void emptyLocation();
    // A change the user made, not the opening.
    void markChanged();
};

} // namespace kvr
