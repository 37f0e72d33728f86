// The print chooser, the page range, the spool viewer and the self-contained
// preview.
#include "caption_inventory.h"

namespace kvr::test {

const std::vector<CaptionRow>& printingCaptions() {
    using enum CaptionPlace;
    static const std::vector<CaptionRow> rows{
        {"FrmTipPrnR", "Declaraciones Registradas", Over, nullptr},
        {"FrmTipPrnR-enviadas", "Declaraciones Enviadas", Over, nullptr},
    };
    return rows;
}

} // namespace kvr::test
