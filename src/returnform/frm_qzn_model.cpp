#include "frm_qzn_model.h"

#include "box_catalog.h"
#include "frm_qzn_grids.h"
#include "return_controls.h"
#include "vb_text.h"

#include <algorithm>

namespace kvr {

FrmQZNModel::FrmQZNModel(Services services)
    : services_(std::move(services)), boxes_(designBoxes()), controls_(returnControls()) {
    const std::vector<QString>& declared = frmQznBoundGrids();
    for (const ControlDef& control : controls_.definitions()) {
        if (control.kind == ControlKind::Grid) {
            auto list = std::make_unique<QueryTableModel>();
            if (std::find(declared.begin(), declared.end(), control.name) != declared.end()) {
                list->setColumns(frmQznGridColumns(control.name));
            }
            lists_.emplace(control.name, std::move(list));
        }
    }
    boxes_.setChangeHandler([this](int n) { TxtValor_Change(n); });
}

QueryTableModel& FrmQZNModel::list(const QString& grid) {
    const auto it = lists_.find(grid);
    if (it == lists_.end()) {
        throw UnknownControlError("the form has no grid " + grid.toStdString());
    }
    return *it->second;
}

QString FrmQZNModel::taxpayerName() const {
    if (iAccion != 0) {
        return sRazon;
    }
    return sRuc.isEmpty() ? QString() : vb::Trim(controls_.field(QStringLiteral("TxtRazon")).text);
}

} // namespace kvr
