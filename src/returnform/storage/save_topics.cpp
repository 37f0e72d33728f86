// The first step of a save: what the topics answered No leave behind goes, on
// the form and in the database, before anything is written.
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "save_steps.h"

#include <initializer_list>

namespace kvr {

namespace {

void clearBoxes(FrmQZNModel& form, std::initializer_list<int> boxes) {
    for (const int n : boxes) {
        form.boxes().setText(n, QString());
    }
}

// The stored rows of the boxes first to last of the return.
void deleteStoredBoxes(db::Database& db, const SaveKey& key, int first, int last) {
    db.execute(deleteStoredBoxesSql() +
                   QStringLiteral(" AND val(CASILLA) >= ? AND val(CASILLA) <= ?"),
               {key.sRuc, key.periodo, key.formulario, first, last});
}

// The working rows of one box of a working detail table of the return.
void deleteWorkingRows(db::Database& db, const SaveKey& key, const QString& table,
                       const QString& casilla) {
    db.execute(QStringLiteral("DELETE FROM %1 WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? "
                              "AND PERIODO = ? AND FORMULARIO = ? AND CASILLA = ?")
                   .arg(table),
               {key.workingRuc, key.periodo, key.formulario, casilla});
}

// The income-tax topics of a return that declares no income tax.
void clearIncomeTaxTopics(FrmQZNModel& form, db::Database& db, const SaveKey& key) {
    clearBoxes(form, {100, 101, 106, 107});
    // The additions and deductions of boxes 103 and 105.
    deleteStoredBoxes(db, key, 520, 554);
    clearBoxes(form, {103, 105});
    // The loss carried forward of box 108.
    deleteStoredBoxes(db, key, 881, 888);
    clearBoxes(form, {108});
    deleteWorkingRows(db, key, QStringLiteral("TMPFMBWDETVAR"), QStringLiteral("150"));
    clearBoxes(form, {150, 110, 113, 111});
    deleteWorkingRows(db, key, QStringLiteral("TMPFMBWRTAFTEEXT"), QStringLiteral("123"));
    clearBoxes(form, {123});
    db.execute(QStringLiteral("DELETE FROM TMPFMBWCREDITOS WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? "
                              "AND PERIODO = ? AND FORMULARIO = ?"),
               {key.workingRuc, key.periodo, key.formulario});
    clearBoxes(form, {136, 125, 134, 504});
    // The prior-year credit balance of box 127.
    deleteStoredBoxes(db, key, 202, 204);
    clearBoxes(form, {127});
    // The working payments on account hold only this return.
    db.execute(QStringLiteral("DELETE FROM TMPACTA WHERE TIPO_ASIST = '4' OR TIPO_ASIST = '8'"));
    clearBoxes(form, {128, 130, 129, 124, 506, 131});
}

} // namespace

bool clearsIncomeTaxTopics(const FrmQZNModel& form) {
    const ControlRegistry& controls = form.controls();
    const TabState& mainTabs = controls.tabs(ctl::SSTab1);
    return controls.option(ctl::OptInafectacion).isSelected(1) ||
           (!mainTabs.isEnabled(2) && !mainTabs.isEnabled(3));
}

void clearTopicsAnsweredNo(FrmQZNModel& form, db::Database& db, const SaveKey& key) {
    if (clearsIncomeTaxTopics(form)) {
        clearIncomeTaxTopics(form, db, key);
    }
    if (form.boxes().text(278).isEmpty()) {
        deleteWorkingRows(db, key, QStringLiteral("TMPFMBWDETVAR"), QStringLiteral("278"));
        clearBoxes(form, {278});
    }
    // Stored boxes that an answer dropped (the donations answered No): the
    // box-row rewrite keeps these ranges, so they go here.
    for (const auto& [first, last] : form.droppedBoxes()) {
        deleteStoredBoxes(db, key, first, last);
    }
}

} // namespace kvr
