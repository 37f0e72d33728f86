#include "button_row.h"

#include <QBoxLayout>
#include <QPushButton>

namespace kvr {

void addButtonRow(QBoxLayout* layout, QWidget* owner, const std::vector<ButtonDef>& buttons) {
    auto* row = new QHBoxLayout; // owned by the layout it is added to
    row->addStretch();
    for (const ButtonDef& def : buttons) {
        auto* button = new QPushButton(def.caption, owner); // owned by the dialog
        button->setObjectName(def.objectName);
        QObject::connect(button, &QPushButton::clicked, owner, def.onClick);
        row->addWidget(button);
    }
    layout->addLayout(row);
}

} // namespace kvr
