#pragma once

#include "error.h"

#include <optional>
#include <utility>

namespace kvr::test {

// The number of the kvr::Error that the call raises; 0 when it raises none.
template <typename Call> int errorNumberOf(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// The kvr::Error that the call raises; none when it raises none.
template <typename Call> std::optional<Error> errorOf(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace kvr::test
