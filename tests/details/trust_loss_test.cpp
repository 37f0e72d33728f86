#include "entry_samples.h"

namespace kvr::test {

std::vector<EntrySample> trustAndLossSamples() {
    return {};
}

} // namespace kvr::test
