#pragma once

#include <QString>
#include <functional>
#include <vector>

class QBoxLayout;
class QWidget;

namespace kvr {

// A right-aligned row of push buttons under a dialog's content.
struct ButtonDef {
    QString caption;
    QString objectName;
    std::function<void()> onClick;
};

void addButtonRow(QBoxLayout* layout, QWidget* owner, const std::vector<ButtonDef>& buttons);

} // namespace kvr
