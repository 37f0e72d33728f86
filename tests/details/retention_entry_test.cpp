#include "entry_samples.h"

namespace kvr::test {

std::vector<EntrySample> retentionSamples() {
    return {};
}

} // namespace kvr::test
