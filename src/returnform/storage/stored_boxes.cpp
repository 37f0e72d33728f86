// The stored boxes of a return: where each stored box is shown on the form,
// the loading of every stored box of the return, and the writing of one box.
#include "stored_boxes.h"

#include "box_catalog.h"
#include "box_list.h"
#include "box_row.h"
#include "box_values.h"
#include "error.h"
#include "frm_qzn_model.h"
#include "identification_boxes.h"
#include "list_fillers.h"
#include "return_control_names.h"
#include "session.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"
#include "working_copies.h"

#include <QSet>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace kvr {

namespace {

// Where a stored box goes.
enum class Place {
    Nothing,       // kept for the print-out and the assistants only
    Parenthesised, // a credit, payment or loss: its amount in parentheses
    Signed,        // an amount that may be negative: negatives in parentheses
    WholeOrEmpty,  // 208: the number without grouping, 0 shown empty
    AsStored,      // codes, texts and the percentage, unchanged
    Tax,           // 113: the box and its answer text
};

// The number boxes and the boxes kept for others; the identification data
// are placed by their own catalogue.
struct Placing {
    const char* boxes;
    Place place;
};

const std::vector<Placing>& placings() {
    static const std::vector<Placing> table{
        {"202-204, 250-264, 284, 318, 319, 321-324, 395-397, 495-497, 510-559, 594-597, 655-659, "
         "694-697, 806, 881-888",
         Place::Nothing},
        {"101, 105, 107, 108, 111, 119, 123-131, 134, 136, 138, 141, 144, 150, 163, 279, 303, 326, "
         "328, 353, 355, 462, 464, 467-469, 471, 472, 478, 480, 483, 485, 486, 489, 490, 493",
         Place::Parenthesised},
        // The balance of the tax debt (146) is what the taxpayer owes: never
        // below zero and shown as its calculation writes it, as the balances
        // beside it are.
        {"146, 330, 342, 356, 358, 505, 506, 508, 565", Place::Signed},
        {"208", Place::WholeOrEmpty},
        {"201, 209, 211, 212, 216, 222, 224-226, 291", Place::AsStored},
        {"113", Place::Tax},
    };
    return table;
}

const Placing* placingOf(int box) {
    static const std::map<int, const Placing*> index = [] {
        std::map<int, const Placing*> byBox;
        for (const Placing& p : placings()) {
            forEachBox(p.boxes, [&](int n) {
                if (identificationBox(n) || !byBox.emplace(n, &p).second) {
                    throw std::logic_error("box " + std::to_string(n) + " is placed twice");
                }
            });
        }
        return byBox;
    }();
    const auto it = index.find(box);
    return it == index.end() ? nullptr : it->second;
}

const QString kParenthesised = QStringLiteral("(###,###,###,##0)");

// The value of one character of the rectification answer as a check box
// value; anything but 0, 1 or 2 leaves it unchecked.
int checkValue(const QString& character) {
    if (character == u"1") {
        return 1;
    }
    if (character == u"2") {
        return 2;
    }
    return 0;
}

// A stored number box shown when the form has it (a sent copy, whose boxes
// keep their texts, shows it too).
void writeBox(BoxStore& boxes, int n, const QString& text) {
    if (boxes.has(n)) {
        boxes.showStoredText(n, text);
    }
}

// Boxes stored as typed, by the box text the save passes (three digits for
// the boxes of the identification data, the number alone for the form's box
// list): the texts, codes and numbers of documents, which a number format
// would change ("012345" into "12345", "1E3" into "1000"). The amounts, the
// answers, the period and the date take the number format, and so does the
// accountant's RUC (box 208), which its box takes as digits and shows as a
// number.
bool storedAsTyped(const QString& casilla) {
    static const QSet<QString> boxes{
        // Texts: the telephone, the "Otros - Especifique" of the regime
        // questions, the registry data, the taxpayer's, accountant's and
        // legal representative's names.
        "028", "201", "216", "222", "280", "281", "282", "283", "801", "814", "815", "817", "818",
        // Codes: the bank, the zone, the legal bases, the benefit, the
        // reorganisation type, the document type, the payment type, the
        // location, the rectified concepts, the version.
        "015", "199", "209", "210", "221", "225", "233", "599", "721", "812", "871",
        // Numbers of documents: the RUC, the cheque, the accountant's
        // registrations, the order number of the agreement's form and the
        // legal representative's document.
        "002", "012", "211", "212", "224", "226",
        // Kept for others as they wrote them.
        "245", "247", "248", "249", "250", "251", "252", "253", "254"};
    return boxes.contains(casilla);
}

bool countsAsEmpty(const QString& valor) {
    const QString trimmed = vb::Trim(valor);
    return trimmed.isEmpty() || valor == u"\t" || valor == u"\n" || valor == u"\r" ||
           trimmed == u"________";
}

// A box that the opening shows in parentheses whatever the sign of its
// stored amount: a deduction, credit or loss. Its amount is stored negative
// whichever text holds it (a calculation may write it plain), so that the
// opening shows and the save stores the same again. Every other box keeps the
// sign its text shows: box 227, whose list hands back a plain total, stores
// that total as it is.
bool shownInParentheses(const QString& casilla) {
    const Placing* placing = placingOf(static_cast<int>(vb::Val(casilla)));
    return placing && placing->place == Place::Parenthesised;
}

} // namespace

QString storedBoxValue(const QString& casilla, const QString& valor) {
    if (valor.isNull() || countsAsEmpty(valor)) {
        return {};
    }
    if (storedAsTyped(casilla)) {
        return valor;
    }
    if (casilla == u"291") {
        return vb::Format(valor, QStringLiteral("##0.00"));
    }
    const QString whole = vb::Format(valor, QStringLiteral("###########0"));
    if (shownInParentheses(casilla) && vb::IsNumeric(whole) && vb::Val(whole) > 0) {
        return u'-' + whole;
    }
    return whole;
}

const std::vector<int>& aListaCasillas() {
    static const std::vector<int> list = boxNumbers(
        "100, 101, 103, 105-108, 110, 111, 113, 123-131, 134, 136-142, 144-146, 150, 155-161, "
        "163-165, 180, 181, 201, 208, 209, 211, 212, 215, 216, 222, 224-228, 240-243, 275-279, "
        "289-291, 300-308, 310, 311, 313-317, 325-333, 335-342, 344-350, 352-356, 358, 461-464, "
        "466-473, 475-478, 480, 484-487, 489, 490, 492, 493, 504-506, 565, 876, 877");
    return list;
}

namespace {

// A stored box of the identification data put where the form keeps it.
void showStored(FrmQZNModel& form, const StoredBox& row, const QString& valor) {
    ControlRegistry& controls = form.controls();
    const QString& control = row.control;
    switch (row.kind) {
    case StoredKind::Ruc:
    case StoredKind::TaxpayerName:
    case StoredKind::Rectifies:
    case StoredKind::Period:
    case StoredKind::Cheque:
    case StoredKind::Bank:
    case StoredKind::Version:
        return;
    case StoredKind::Answer:
    case StoredKind::Checked:
        // Restored once every stored box is in (FrmQZNLoad::restoreAnswers).
        form.sCasilla[row.box] = valor;
        form.loadedAnswers[row.box] = valor;
        return;
    case StoredKind::Rectified:
        if (valor == u"0") {
            controls.option(ctl::OptRectifica).select(0);
        } else {
            controls.option(ctl::OptRectifica).select(1);
            controls.check(ctl::ChkRenta).set(checkValue(vb::Left(valor, 1)));
            controls.check(ctl::ChkITF).set(checkValue(vb::Mid(valor, 2, 1)));
        }
        return;
    case StoredKind::Field:
    case StoredKind::Name:
        controls.setFieldText(control, valor);
        return;
    case StoredKind::Code:
        pSeleccionaCodigoFinal(controls.combo(control), valor, 1);
        return;
    case StoredKind::Location:
        if (ReturnExchange* exchange = form.services().exchange) {
            exchange->gsUbigeo = valor;
        }
        controls.setFieldText(control, valor);
        return;
    case StoredKind::Date: {
        // A stored date that is not the eight digits of a day leaves the field empty.
        const bool digits = valor.size() == 8 && vb::IsNumeric(valor) && !valor.contains(u'.');
        controls.setFieldText(control, digits ? vb::Right(valor, 2) + u'/' + vb::Mid(valor, 5, 2) +
                                                    u'/' + vb::Left(valor, 4)
                                              : QStringLiteral("__/__/____"));
        return;
    }
    case StoredKind::RefundChoice:
        writeBox(form.boxes(), row.box, valor);
        form.sCasilla137 = valor;
        return;
    case StoredKind::PaymentType:
        form.payment().TipoPago = valor;
        return;
    }
}

// The boxes that the opening computes again from the rows behind them
// rather than showing them as stored: the additions and deductions, the
// losses carried forward and the fixed-asset schedules. Where that gives
// another value than the one stored, the boxes computed from them were shown
// afterwards with their stored values; their change handling runs once more,
// so that those boxes follow the rows too.
void followBoxesComputedFromRows(FrmQZNModel& form,
                                 const std::vector<std::pair<QString, QString>>& stored) {
    for (const int n : {103, 105, 108, 317, 328}) {
        QString storedValue;
        for (const auto& [casilla, valor] : stored) {
            if (vb::Val(casilla) == n) {
                storedValue = valor;
            }
        }
        if (savedTextOfBox(n, form.boxes().text(n)) != storedValue) {
            form.TxtValor_Change(n);
        }
    }
}

} // namespace

void MuestraCasilla(FrmQZNModel& form, const QString& casilla, const QString& valor) {
    const int n = static_cast<int>(vb::Val(vb::Trim(casilla)));
    if (const StoredBox* row = identificationBox(n)) {
        showStored(form, *row, valor);
        return;
    }
    BoxStore& boxes = form.boxes();
    const Placing* placing = placingOf(n);
    if (!placing) {
        writeBox(boxes, n, vb::Format(valor, boxes::F1));
        return;
    }
    switch (placing->place) {
    case Place::Nothing:
        return;
    case Place::Parenthesised:
        writeBox(boxes, n, boxes::format(std::fabs(vb::Val(valor)), kParenthesised));
        if (n == 138) {
            form.Calcular505_138y139();
        }
        return;
    case Place::Signed:
        writeBox(boxes, n, boxes::format(vb::Val(valor), boxes::F2));
        return;
    case Place::WholeOrEmpty:
        writeBox(boxes, n, boxes::format(std::fabs(vb::Val(valor)), QStringLiteral("########")));
        return;
    case Place::AsStored:
        writeBox(boxes, n, valor);
        return;
    case Place::Tax:
        writeBox(boxes, n, vb::Format(valor, boxes::F1));
        form.sCasilla[113] = valor;
        return;
    }
}

namespace {

// The stored boxes of the return (DET, or HDET of the sent copy), box and
// value trimmed, in box order.
std::vector<std::pair<QString, QString>> storedRows(FrmQZNModel& form, db::Database& db) {
    std::vector<std::pair<QString, QString>> stored;
    if (const QString ruc = keyRuc(form.sRuc); !ruc.isEmpty()) {
        auto [sql, params] =
            form.rowsOfReturn(QStringLiteral("Casilla, i_valor"), QStringLiteral("DET"), ruc);
        // In box order, so the boxes that recalculate others come in a fixed order.
        sql += QStringLiteral(" ORDER BY val(Casilla), Casilla");
        db::Query q = db.query(sql, params);
        while (q.next()) {
            stored.emplace_back(vb::Trim(q.text(0)), vb::Trim(q.text(1)));
        }
    }
    return stored;
}

} // namespace

bool CargaCasillas(FrmQZNModel& form) {
    db::Database* db = form.services().db;
    if (!db) {
        return false;
    }
    // The stored rows are read whole first: showing them runs calculations
    // that read the database too.
    const std::vector<std::pair<QString, QString>> stored = storedRows(form, *db);
    {
        const FrmQZNModel::StoredRangesReadOnce readOnce(form);
        // The industry answers first: the subtotals of the debt, shown
        // before them, are computed by them.
        for (const auto& [casilla, valor] : stored) {
            const int n = static_cast<int>(vb::Val(casilla));
            if (n == FrmQZNModel::industryAnswerBox(ctl::OptMineria) ||
                n == FrmQZNModel::industryAnswerBox(ctl::OptHidrocarburos)) {
                MuestraCasilla(form, casilla, valor);
            }
        }
        for (const auto& [casilla, valor] : stored) {
            MuestraCasilla(form, casilla, valor);
        }
        if (form.bCargando) {
            followBoxesComputedFromRows(form, stored);
        }
    }

    const QString headerRuc = keyRuc(vb::Trim(form.controls().text(ctl::txtNumRUC)));
    if (!headerRuc.isEmpty()) {
        const auto [sql, params] = form.rowsOfReturn(QStringLiteral("bcolibrad, nrocheque"),
                                                     QStringLiteral("CAB"), headerRuc);
        db::Query q = db->query(sql, params);
        if (q.next()) {
            if (!q.value(0).isNull()) {
                form.payment().CodBanco = q.text(0);
            }
            form.payment().NumCheque = vb::Trim(q.text(1));
        }
    }
    return !stored.empty();
}

void keepSentFigures(FrmQZNModel& form) {
    BoxStore& boxes = form.boxes();
    boxes.keepTexts(true, [](int box, const QString& kept, const QString& written) {
        return savedTextOfBox(box, kept) == savedTextOfBox(box, written);
    });
    db::Database* db = form.services().db;
    if (!db) {
        return;
    }
    std::map<int, std::pair<QString, QString>> sent;
    for (const auto& [casilla, valor] : storedRows(form, *db)) {
        sent[static_cast<int>(vb::Val(casilla))] = {casilla, valor};
    }
    for (const int n : aListaCasillas()) {
        if (identificationBox(n) || !boxes.has(n)) {
            continue;
        }
        const auto row = sent.find(n);
        const QString figure =
            row == sent.end() ? QString() : storedBoxValue(row->second.first, row->second.second);
        if (savedTextOfBox(n, boxes.text(n)) == figure) {
            continue;
        }
        if (row == sent.end()) {
            boxes.showStoredText(n, QString());
        } else {
            MuestraCasilla(form, row->second.first, row->second.second);
        }
    }
}

QString savedTextOfBox(int box, const QString& text) {
    static const std::set<int> saved(aListaCasillas().begin(), aListaCasillas().end());
    if (!saved.count(box)) {
        return text;
    }
    return storedBoxValue(QString::number(box), vb::Trim(text));
}

bool GrabaCasilla(FrmQZNModel& form, const QString& casilla, const QString& valor,
                  const QString& ruc, const QString& periodo) {
    const QString stored = storedBoxValue(casilla, valor);
    if (stored.isEmpty()) {
        return false;
    }
    const QString doc = keyRuc(ruc);
    if (doc.isEmpty()) {
        throw Error(err::InvalidCall);
    }
    const double number = vb::Val(casilla);
    BoxRow row(*form.services().db,
               {doc, vb::Trim(periodo), form.services().formulario, std::nullopt, casilla});
    row.write({{QStringLiteral("i_valor"), stored},
               {QStringLiteral("idcasilla"),
                number == 180 || number == 181 ? QStringLiteral("05") : QStringLiteral("01")}});
    if (casilla == u"291") {
        form.boxes().setText(291, row.row().value(QStringLiteral("i_valor")).toString());
    }
    return true;
}

} // namespace kvr
