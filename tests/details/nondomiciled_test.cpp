#include "entry_samples.h"

namespace kvr::test {

std::vector<EntrySample> nonDomiciledSamples() {
    return {};
}

} // namespace kvr::test
