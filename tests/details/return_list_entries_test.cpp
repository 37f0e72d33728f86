#include "entry_samples.h"

namespace kvr::test {

std::vector<EntrySample> returnListSamples() {
    return {};
}

} // namespace kvr::test
