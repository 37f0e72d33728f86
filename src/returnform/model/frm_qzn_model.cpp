/*
 * Holds the return form's state without a window. The constructor takes both checks, builds the
 * boxes and controls, gives every grid control a list model and then routes each box change into
 * the dispatch. The change mark compares a snapshot of the stored entries with what a save would
 * store now. Small helpers read the rectification answer and its check boxes, and `rowsOfReturn`
 * builds the key-bound query of a return's rows.
 */
#include "frm_qzn_model.h"

#include "box_catalog.h"
#include "frm_qzn_grids.h"
#include "return_control_names.h"
#include "return_controls.h"
#include "stored_entries.h"
#include "vb_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace kvr {

namespace {

// Returns the check unchanged, or throws std::invalid_argument when the std::function is empty;
// the constructor and both setters pass every check through here.
template <typename Check> Check given(Check check, const char* which) {
    if (!check) {
        throw std::invalid_argument(std::string("a return form model needs its ") + which);
    }
    return check;
}

bool rectifies(const ControlRegistry& controls, int answer) {
    return controls.option(ctl::OptRectifica).isSelected(answer);
}

bool ticked(const ControlRegistry& controls, const QString& check) {
    return controls.check(check).value() == 1;
}

} // namespace

FrmQZNModel::FrmQZNModel(Services services, Checks checks)
    : services_(std::move(services)), checks_{given(std::move(checks.identification),
                                                    "identification check"),
                                              given(std::move(checks.full), "full check")},
      boxes_(designBoxes()), controls_(returnControls()) {
    const std::vector<QString>& declared = frmQznBoundGrids();
    for (const ControlDef& control : controls_.definitions()) {
        if (control.kind == ControlKind::Grid) {
            auto list = std::make_unique<QueryTableModel>();
            // A grid not among the declared bound grids still gets a list, but one with no columns
            // or design.
            if (std::find(declared.begin(), declared.end(), control.name) != declared.end()) {
                list->setColumns(frmQznGridColumns(control.name));
                list->setDesign(frmQznGridDesign(control.name));
            }
            lists_.emplace(control.name, std::move(list));
        }
    }
    // Installed last, once the lists exist; from here on every box text change runs
    // TxtValor_Change.
    boxes_.setChangeHandler([this](int n) { TxtValor_Change(n); });
}

void FrmQZNModel::setIdentificationCheck(IdentificationCheck check) {
    checks_.identification = given(std::move(check), "identification check");
}

void FrmQZNModel::setFullCheck(FullCheck check) {
    checks_.full = given(std::move(check), "full check");
}

QueryTableModel& FrmQZNModel::list(const QString& grid) {
    // Forwards to the const overload, so an unknown grid throws UnknownControlError here too.
    return const_cast<QueryTableModel&>(std::as_const(*this).list(grid));
}

const QueryTableModel& FrmQZNModel::list(const QString& grid) const {
    const auto it = lists_.find(grid);
    if (it == lists_.end()) {
        throw UnknownControlError("the form has no grid " + grid.toStdString());
    }
    return *it->second;
}

bool FrmQZNModel::coversIncomeTax() const {
    return rectifies(controls_, 0) || (rectifies(controls_, 1) && ticked(controls_, ctl::ChkRenta));
}

bool FrmQZNModel::coversItf() const {
    return rectifies(controls_, 0) || (rectifies(controls_, 1) && ticked(controls_, ctl::ChkITF));
}

bool FrmQZNModel::answeredNoOrIncomeTaxTicked() const {
    return rectifies(controls_, 0) || ticked(controls_, ctl::ChkRenta);
}

bool FrmQZNModel::rectifiesWithoutIncomeTax() const {
    return rectifies(controls_, 1) && !ticked(controls_, ctl::ChkRenta);
}

int FrmQZNModel::industryAnswerBox(QLatin1StringView question) {
    if (question == ctl::OptMineria) {
        return 822;
    }
    if (question == ctl::OptHidrocarburos) {
        return 820;
    }
    throw UnknownControlError("no industry is asked by " + QString(question).toStdString());
}

bool FrmQZNModel::hasIndustry(QLatin1StringView question) const {
    const OptionPair& answer = controls_.option(question);
    // The on-screen answer decides unless the form is loading and the option is still unanswered
    // (value below 0); then the stored answer box decides (822 for mining, 820 for hydrocarbons),
    // and only "1" counts as Yes.
    if (!bCargando || answer.value() >= 0) {
        return answer.isSelected(1);
    }
    return storedAnswer(industryAnswerBox(question)) == u"1";
}

void FrmQZNModel::takeEntriesAsStored() {
    storedEntries_ = entriesToStore(*this);
    rowsAsStored.clear();
    changedBesidesRows = false;
}

void FrmQZNModel::markChanged() {
    // While a list's rows command runs (rowsCommands above 0), the mark belongs to that command
    // and leaves changedBesidesRows as it was.
    if (rowsCommands == 0) {
        changedBesidesRows = true;
    }
    // A working return is always marked. A sent copy is marked only while its entries differ from
    // those taken, so this can also set AlgunCambio back to false.
    AlgunCambio = !bHistorico || entriesChanged();
}

bool FrmQZNModel::entriesChanged() const {
    // False until takeEntriesAsStored has taken a snapshot.
    return storedEntries_ && entriesToStore(*this) != *storedEntries_;
}

void FrmQZNModel::markChangedWhenEntriesChanged() {
    if (bCargando) {
        return;
    }
    // A sent copy's mark follows its order number both ways.
    if (bHistorico || (!AlgunCambio && entriesChanged())) {
        markChanged();
    }
}

QString FrmQZNModel::rowsRuc() const {
    // A new return (iAccion 0) whose sRuc is empty uses the taxpayer it adopted last.
    return vb::Trim(sRuc.isEmpty() && iAccion == 0 ? adoptedRuc : sRuc);
}

QString FrmQZNModel::taxpayerName() const {
    if (iAccion != 0) {
        return sRazon;
    }
    return sRuc.isEmpty() ? QString() : vb::Trim(controls_.field(ctl::TxtRazon).text);
}

std::pair<QString, db::Params>
FrmQZNModel::rowsOfReturn(const QString& columns, const QString& table, const QString& ruc) const {
    // For a sent copy the table name gets an "H" prefix. The parameters follow the placeholders in
    // order, so the Correl filter and its value are appended last.
    QString sql = QStringLiteral("SELECT %1 FROM %2%3 WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 "
                                 "AND PERIODO = ? AND FORMULARIO = ?")
                      .arg(columns, bHistorico ? QStringLiteral("H") : QString(), table);
    db::Params params{ruc, services_.periodo, services_.formulario};
    if (bHistorico) {
        sql += QStringLiteral(" AND Correl = ?");
        params.push_back(sCorrel);
    }
    return {sql, params};
}

} // namespace kvr
