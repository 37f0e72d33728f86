#include "status_bar_kvr.h"

#include "accent_room.h"

namespace kvr {

namespace {

const std::array<const char*, 4> kPanelNames{"PanelRuc", "PanelRazon", "PanelPeriodo",
                                             "PanelFormulario"};
const std::array<int, 4> kStretch{1, 4, 1, 1};

} // namespace

StatusBarKvr::StatusBarKvr(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("BarradeEstadoKVR1"));
    setSizeGripEnabled(false);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        auto* label = new QLabel(this); // parented: the status bar owns it
        label->setObjectName(QString::fromLatin1(kPanelNames[i]));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        keepRoomForAccents(*label); // the name of the taxpayer
        label->setMinimumWidth(60);
        addPermanentWidget(label, kStretch[i]);
        labels_[i] = label;
    }
}

void StatusBarKvr::setPanels(const QString& ruc, const QString& razon, const QString& periodo,
                             const QString& formulario) {
    labels_[0]->setText(ruc);
    labels_[1]->setText(razon);
    labels_[2]->setText(periodo);
    labels_[3]->setText(formulario);
}

QString StatusBarKvr::panelText(const QString& panelName) const {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (panelName == QLatin1String(kPanelNames[i])) {
            return labels_[i]->text();
        }
    }
    return {};
}

} // namespace kvr
