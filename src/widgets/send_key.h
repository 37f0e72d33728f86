#pragma once

#include <QString>

namespace kvr {

// "TAB" moves the focus to the next control of the active window, after the
// current key has been handled; any other text (also "tab") does nothing.
void pEnviaTecla(const QString& key);

} // namespace kvr
