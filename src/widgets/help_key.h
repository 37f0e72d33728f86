#pragma once

#include <functional>

class QWidget;

namespace kvr {

// F1 in `window`, whichever of its widgets holds the focus, runs `show`.
void onHelpKey(QWidget& window, std::function<void()> show);

} // namespace kvr
