#pragma once

#include <QStringList>

namespace kvr {

// The final tables that the copy-back of the save writes, in its order.
QStringList copyBackTableNames();

} // namespace kvr
