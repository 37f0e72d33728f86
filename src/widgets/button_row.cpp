#include "button_row.h"

#include <QBoxLayout>
#include <QPushButton>

namespace kvr {

void addButtonRow(QBoxLayout* layout, QWidget* owner, const std::vector<ButtonSpec>& buttons) {
    auto* row = new QHBoxLayout; // owned by the layout it is added to
    row->addStretch();
    for (const ButtonSpec& spec : buttons) {
        auto* button = new QPushButton(spec.caption, owner); // owned by the dialog
        button->setObjectName(spec.objectName);
        QObject::connect(button, &QPushButton::clicked, owner, spec.onClick);
        row->addWidget(button);
    }
    layout->addLayout(row);
}

} // namespace kvr
