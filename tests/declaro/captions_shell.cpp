// The main window, the choosers, the reference viewers, the location dialog,
// the about box and the inconsistency list.
#include "caption_inventory.h"

namespace kvr::test {

const std::vector<CaptionRow>& shellCaptions() {
    using enum CaptionPlace;
    static const std::vector<CaptionRow> rows{};
    return rows;
}

} // namespace kvr::test
