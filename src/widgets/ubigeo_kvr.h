#pragma once

#include "closed_text_combo.h"
#include "ubigeo_model.h"

#include <QWidget>

namespace kvr {

// Stands for the maker's location control: three lists (department,
// province, district) over UbigeoModel; CodUbigeo is the chosen district.
class UbigeoKvr : public QWidget {
    Q_OBJECT
public:
    explicit UbigeoKvr(QWidget* parent = nullptr);

    UbigeoModel& model() { return model_; }
    // Fills the lists from the model's data and masks and shows its code.
    void refresh();
    QString CodUbigeo() const { return model_.CodUbigeo(); }

    QComboBox* departmentList() const { return departments_; }
    QComboBox* provinceList() const { return provinces_; }
    QComboBox* districtList() const { return districts_; }

private:
    void showEveryNameWhole();
    void fillProvinces();
    void fillDistricts();
    UbigeoModel model_;
    ClosedTextComboBox* departments_ = nullptr; // the three lists are owned by the widget
    ClosedTextComboBox* provinces_ = nullptr;
    ClosedTextComboBox* districts_ = nullptr;
};

} // namespace kvr
