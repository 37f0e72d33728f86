/*
 * Parses the tables' box lists into entries, one per box or run of boxes, each with an optional
 * maximum length. boxNumbers then expands the runs through forEachBox into every number in order.
 */
#include "box_list.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace kvr {

namespace {

// Skips leading blanks, then reads a decimal integer; with no digits it returns 0 and consumes
// only the blanks.
int readNumber(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    int value = 0;
    const char* end = std::from_chars(text.data(), text.data() + text.size(), value).ptr;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

} // namespace

std::vector<ListedBox> boxList(std::string_view list) {
    std::vector<ListedBox> entries;
    while (!list.empty()) {
        const std::size_t before = list.size();
        ListedBox entry;
        entry.first = entry.last = readNumber(list);
        if (list.starts_with('-')) {
            list.remove_prefix(1);
            entry.last = readNumber(list);
        }
        if (list.starts_with(" (")) {
            list.remove_prefix(2);
            entry.maxLength = readNumber(list);
            // Skips one character as the closing bracket without checking what it is.
            list.remove_prefix(1); // ")"
        }
        if (list.starts_with(',')) {
            list.remove_prefix(1);
        }
        // Without the size check an entry that consumed nothing would loop forever; zero numbers
        // and reversed runs such as "126-123" are rejected too.
        if (list.size() == before || entry.first <= 0 || entry.last < entry.first) {
            throw std::invalid_argument("not a box list: " + std::string(list));
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<int> boxNumbers(std::string_view list) {
    std::vector<int> numbers;
    forEachBox(list, [&](int n) { numbers.push_back(n); });
    return numbers;
}

} // namespace kvr
