// The box rows of a saved return (DET): the stored rows replaced by the boxes
// of the form, except the ranges that the assistants and schedules own.
#include "copy_back.h"
#include "frm_qzn_model.h"
#include "identification_boxes.h"
#include "in_place_rows.h"
#include "return_control_names.h"
#include "save_steps.h"
#include "stored_boxes.h"
#include "stored_entries.h"
#include "vb_text.h"
#include "working_copies.h"

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace kvr {

namespace {

bool isItfBox(int n) {
    return (n >= 155 && n <= 165) || n == 181 || n == 565;
}

// The box ranges the rewrite leaves as the assistants and schedules left
// them; the depreciation of box 328 survives only while the box has a value.
std::vector<std::pair<int, int>> keptRanges(const FrmQZNModel& form) {
    std::vector<std::pair<int, int>> ranges;
    for (const auto& range : assistantBoxRanges()) {
        if (range != std::pair{328, 328} || !form.boxes().text(328).isEmpty()) {
            ranges.push_back(range);
        }
    }
    return ranges;
}

void deleteBoxRows(const FrmQZNModel& form, db::Database& db, const SaveKey& key) {
    QString sql = deleteStoredBoxesSql();
    db::Params params{key.sRuc, key.periodo, key.formulario};
    for (const auto& [first, last] : keptRanges(form)) {
        sql += QStringLiteral(" AND (val(CASILLA) < ? OR val(CASILLA) > ?)");
        params.push_back(first);
        params.push_back(last);
    }
    db.execute(sql, params);
}

// A rectification of the ITF alone keeps only the ITF boxes.
void deleteAllButItfRows(db::Database& db, const SaveKey& key) {
    db.execute(deleteStoredBoxesSql() +
                   QStringLiteral(" AND (val(CASILLA) < 155 OR val(CASILLA) > 165) "
                                  "AND val(CASILLA) <> 565 AND val(CASILLA) <> 181"),
               {key.sRuc, key.periodo, key.formulario});
}

// Whether a box of the list is written: an ITF box when the return covers
// the ITF, any other when it covers the income tax.
bool writtenByScope(const FrmQZNModel& form, int n) {
    return isItfBox(n) ? form.coversItf() : form.coversIncomeTax();
}

// The stored boxes of the identification data, the payment control and the
// fixed values, in the order they are written; the payment type is written
// under the working RUC.
void writeSingleBoxes(FrmQZNModel& form, const SaveKey& key) {
    for (const StoredBox& row : identificationBoxes()) {
        if (writesIdentificationBox(form, row)) {
            GrabaCasilla(form, casillaOf(row), identificationValue(form, row, key),
                         row.kind == StoredKind::PaymentType ? key.workingRuc : key.sRuc,
                         key.periodo);
        }
    }
}

// The Amazon-region answers of a return whose Amazon page is off are cleared
// before the single boxes are written, so they get no rows.
void clearAmazonAnswers(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    if (!form.coversIncomeTax() || controls.tabs(ctl::SSTab2).isEnabled(3)) {
        return;
    }
    for (const QLatin1StringView pair :
         {ctl::OptLeyAmazonia, ctl::OptUbicAmazonia, ctl::OptDomFiscal, ctl::OptZona}) {
        controls.option(pair).clear();
    }
    for (const QLatin1StringView field : {ctl::TxtUbigeo, ctl::TxtOfReg, ctl::TxtFicha,
                                          ctl::TxtFolio, ctl::TxtAsiento, ctl::TxtActFijAmazonia}) {
        controls.setFieldText(field, QString());
    }
}

} // namespace

QString deleteStoredBoxesSql() {
    return QStringLiteral("DELETE FROM DET WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 "
                          "AND PERIODO = ? AND FORMULARIO = ?");
}

void writeBoxRows(FrmQZNModel& form, db::Database& db, const SaveKey& key) {
    deleteBoxRows(form, db, key);
    const ControlRegistry& controls = form.controls();
    const bool rectifies = controls.option(ctl::OptRectifica).isSelected(1);
    const int renta = controls.check(ctl::ChkRenta).value();
    const int itf = controls.check(ctl::ChkITF).value();
    if (rectifies && renta == 0) {
        deleteAllButItfRows(db, key);
    }
    // A rectification of the income tax alone leaves the ITF boxes empty
    // (box 162 is not one of them).
    if (rectifies && renta == 1 && itf == 0) {
        for (const int n : {155, 156, 157, 158, 159, 160, 163, 164, 161, 565, 165, 181}) {
            form.boxes().setText(n, QString());
        }
    }
    // Boxes 240 to 243 follow the trial balance that is kept: without one they
    // are stored as a return without amounts reads them when opened again,
    // whatever the working balance left behind still sums to.
    const std::optional<ResultOfTheYear> resultWithoutBalance =
        trialBalanceDeclared(form)
            ? std::nullopt
            : std::optional<ResultOfTheYear>(resultOfAnEmptyTrialBalance(db));
    for (const int n : aListaCasillas()) {
        const int result = n - kFirstResultOfTheYearBox;
        const bool ofTheResult = result >= 0 && result < static_cast<int>(ResultOfTheYear().size());
        const QString value = resultWithoutBalance && ofTheResult
                                  ? resultWithoutBalance->at(static_cast<std::size_t>(result))
                                  : vb::Trim(form.boxes().text(n));
        if (writtenByScope(form, n)) {
            GrabaCasilla(form, QString::number(n), value, key.workingRuc, key.periodo);
        }
    }
    clearAmazonAnswers(form);
    writeSingleBoxes(form, key);
}

} // namespace kvr
