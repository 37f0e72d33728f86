#include "entry_samples.h"

namespace kvr::test {

std::vector<EntrySample> statementDetailSamples() {
    return {};
}

} // namespace kvr::test
