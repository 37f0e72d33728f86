#pragma once

#include <string_view>
#include <vector>

// Box lists as the return's tables write them: "105, 108, 128", "123-126",
// and in the design table "854 (30)" with a maximum length.
namespace kvr {

// One entry of a box list: a box ("113") or a run of boxes ("289-291"), with
// the maximum length an entry may carry ("854 (30)"; 0 without one).
struct ListedBox {
    int first = 0;
    int last = 0;
    int maxLength = 0;
};

std::vector<ListedBox> boxList(std::string_view list);

// Every box number of a list, in the list's order.
std::vector<int> boxNumbers(std::string_view list);

template <typename Apply> void forEachBox(std::string_view list, Apply apply) {
    for (const ListedBox& entry : boxList(list)) {
        for (int n = entry.first; n <= entry.last; ++n) {
            apply(n);
        }
    }
}

} // namespace kvr
