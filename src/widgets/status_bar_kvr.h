#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>

namespace kvr {

// Stands for the maker's four-panel status bar: RUC, name, period and form,
// each a label named after its panel property.
class StatusBarKvr : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBarKvr(QWidget* parent = nullptr);

    void setPanels(const QString& ruc, const QString& razon, const QString& periodo,
                   const QString& formulario);
    QString panelText(const QString& panelName) const;

private:
    std::array<QLabel*, 4> labels_{}; // owned by the status bar
};

} // namespace kvr
