// The imports.
#include "caption_inventory.h"

namespace kvr::test {

const std::vector<CaptionRow>& importCaptions() {
    using enum CaptionPlace;
    static const std::vector<CaptionRow> rows{};
    return rows;
}

} // namespace kvr::test
