/*
 * Fills the form's lists from the parameter table (PARAM) and the taxpayer query: the
 * identification tab's combos, the distribution list's document types, the taxpayer list and the
 * payment control's banks. fillParameterLists runs the fillers in a fixed order and sets the
 * open-list widths, calling pLlenaZona and pLlenaBancos itself; the other fillers are called on
 * their own. Every filler writes straight into the form's ControlRegistry, list models or payment
 * state. The shared helper object must be set in the form's services, or filling throws
 * std::logic_error.
 */
#include "parameter_lists.h"

#include "document_types.h"
#include "frm_qzn_model.h"
#include "list_fillers.h"
#include "param_lookups.h"
#include "return_control_names.h"
#include "vb_number.h"
#include "vb_text.h"

#include <stdexcept>

namespace kvr {

namespace {

// Throws rather than dereferencing a null helper, so a form built without it fails at the first
// list that needs it.
const cUtilitarios& helper(const FrmQZNModel& form) {
    if (!form.services().util) {
        throw std::logic_error("the return form's lists need the helper object");
    }
    return *form.services().util;
}

} // namespace

void fillParameterLists(FrmQZNModel& form, db::Database& db) {
    ControlRegistry& controls = form.controls();
    const cUtilitarios& util = helper(form);
    controls.combo(ctl::cboTipDocRepLegal).dropWidth = 15;
    pLlenaZona(form, db);
    controls.combo(ctl::CmbZona).dropWidth = 40;
    pLlenaTipoDocCorto(db, util, controls.combo(ctl::cboTipDocRepLegal), kContextRepresentative,
                       true);
    struct Catalogue {
        QLatin1StringView combo;
        const char* numero;
        int length;
        int width;
    };
    // Each catalogue pairs a combo with its PARAM numero, the item length passed to
    // pLlenaComboParam and the width of its open list. The table is static, so it is built once
    // for all forms.
    static const Catalogue catalogues[] = {
        {ctl::cboBaseLegalExonera, "831", 150, 90},
        {ctl::cboBaseLegalInafecta, "832", 160, 90},
        {ctl::cboBeneficiosTrib, "834", 130, 85},
        {ctl::cboTipoReorganizacion, "835", 40, 40},
    };
    for (const Catalogue& c : catalogues) {
        pLlenaComboParam(db, util, controls.combo(c.combo), QString::fromLatin1(c.numero), c.length,
                         1, true, ParamOrder::ByCode);
    }
    // The widths are set in a second pass, after all four lists are filled.
    for (const Catalogue& c : catalogues) {
        controls.combo(c.combo).dropWidth = c.width;
    }
    pLlenaBancos(form, db);
}

void pLlenaBancos(FrmQZNModel& form, db::Database& db) {
    form.payment().banks = fListaBancos(db);
}

void pLlenaZona(FrmQZNModel& form, db::Database& db) {
    ComboState& zones = form.controls().combo(ctl::CmbZona);
    // vb::Mid is 1-based and returns at most 25 characters without padding, so the code's position
    // in an item varies with the name's length. For a name "NORTE" the item is those 5 characters,
    // 100 blanks, then the code.
    zones.addItem(QString(115, u' '));
    db::Query q = db.query(QStringLiteral("SELECT argumento, funcion FROM PARAM "
                                          "WHERE numero = '030' ORDER BY rowid"));
    while (q.next()) {
        zones.addItem(vb::Mid(q.text(1), 1, 25) + QString(100, u' ') + q.text(0));
    }
    zones.shownLength = 25; // the name; the code after it is for the rules
}

void pListaTipoDocDistribucion(FrmQZNModel& form, db::Database& db) {
    QueryTableModel& list = form.list(ctl::grdDistribucion);
    ValueList& values = list.column(list.columnIndex(QStringLiteral("tipo_doc"))).values;
    db::Query q = db.query(QStringLiteral("SELECT funcion, argumento FROM PARAM "
                                          "WHERE numero = '044' ORDER BY val(argumento), rowid"));
    while (q.next()) {
        const QString funcion = q.text(0);
        // Only rows whose funcion has "1" at position 88 are offered. The value is the numeric Val
        // of argumento and the label is the 12 characters from position 32. The query's ORDER BY
        // val(argumento) keeps numeric order, so "10" sorts after "9".
        if (vb::Mid(funcion, 88, 1) == u"1") {
            values.add(vb::Val(q.text(1)), vb::Mid(funcion, 32, 12));
        }
    }
}

void pLlenaContribuyentes(FrmQZNModel& form, db::Database& db) {
    ComboState& taxpayers = form.controls().combo(ctl::CmbRuc);
    // The SQL and its parameters come from fSqlContribuyentes for the current user, so the list
    // holds only that user's taxpayers.
    const TaxpayerQuery query = fSqlContribuyentes(db, form.services().usuario);
    db::Query q = db.query(query.sql, query.params);
    while (q.next()) {
        // By position: the document number second, the name fourth.
        taxpayers.addItem(vb::Trim(vb::Mid(q.text(1), 1, 11)) + QString(7, u' ') + q.text(3));
    }
}

} // namespace kvr
