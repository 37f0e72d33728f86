#pragma once

#include <QList>

class QWidget;

namespace kvr {

// A row's caption goes with its fields: it is shown while one of them is
// shown and hidden with the last of them, and so is the line that holds
// them when they stand beside one another (`line`, nullptr for a row of one
// field). No caption stands where no field is.
void captionFollowsFields(QWidget& caption, QWidget* line, const QList<QWidget*>& fields);

} // namespace kvr
