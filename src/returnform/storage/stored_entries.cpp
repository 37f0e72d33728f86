// What the save writes from the form's own entries: the single boxes of the
// identification data, the payment control and a sent copy's order number.
#include "stored_entries.h"

#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "save_steps.h"
#include "stored_boxes.h"
#include "vb_text.h"

namespace kvr {

namespace {

// The answer of a pair: "1" for its second element ("Si", "Domiciliado",
// "Zona 2", "B"), "0" for its first, "" when unanswered.
QString answer(const FrmQZNModel& form, const QString& pair) {
    const OptionPair& option = form.controls().option(pair);
    if (option.isSelected(1)) {
        return QStringLiteral("1");
    }
    return option.isSelected(0) ? QStringLiteral("0") : QString();
}

// The code at the end of a list's selected item.
QString codeOf(const FrmQZNModel& form, const QString& combo) {
    return vb::Trim(vb::Right(form.controls().combo(combo).text(), 10));
}

QString fieldText(const FrmQZNModel& form, const QString& field) {
    return form.controls().field(field).text;
}

QString trimmedField(const FrmQZNModel& form, const QString& field) {
    return vb::Trim(fieldText(form, field));
}

// The rectified concepts: "0" when not a rectification, else one digit each
// for the income tax and the ITF.
QString rectifiedConcepts(const FrmQZNModel& form) {
    const ControlRegistry& controls = form.controls();
    if (!controls.option(ctl::OptRectifica).isSelected(1)) {
        return QStringLiteral("0");
    }
    const auto digit = [&controls](QLatin1StringView check) {
        return controls.check(check).value() != 0 ? u'1' : u'0';
    };
    return QString(digit(ctl::ChkRenta)) + digit(ctl::ChkITF);
}

// The reorganisation date "dd/mm/yyyy" as "yyyymmdd" (an unfilled mask gives
// underscores, which count as no value).
QString reorganisationDate(const FrmQZNModel& form) {
    const QString date = fieldText(form, ctl::mkeFechaReorganiza);
    return vb::Trim(vb::Right(date, 4)) + vb::Mid(date, 4, 2) + vb::Trim(vb::Left(date, 2));
}

// The kinds whose value is no entry of the form: the key, the period, the
// fixed version, and box 137, whose change is a box's like any other.
bool isFormEntry(StoredKind kind) {
    switch (kind) {
    case StoredKind::Ruc:
    case StoredKind::Period:
    case StoredKind::Version:
    case StoredKind::RefundChoice:
        return false;
    default:
        return true;
    }
}

} // namespace

QString casillaOf(const StoredBox& row) {
    return QStringLiteral("%1").arg(row.box, 3, 10, QLatin1Char('0'));
}

QString identificationValue(const FrmQZNModel& form, const StoredBox& row, const SaveKey& key) {
    const QString& control = row.control;
    const PaymentState& payment = form.payment();
    switch (row.kind) {
    case StoredKind::Ruc:
        return key.sRuc;
    case StoredKind::TaxpayerName:
        // The name without the blanks that part it from the RUC in the
        // taxpayer list, so every save of the return stores the same text.
        return vb::Left(trimmedField(form, control), 15);
    case StoredKind::Name:
        return vb::Left(fieldText(form, control), 15);
    case StoredKind::Answer:
        return answer(form, control);
    case StoredKind::Checked:
        return form.controls().check(control).value() != 0 ? QStringLiteral("1")
                                                           : QStringLiteral("0");
    case StoredKind::Rectified:
        return rectifiedConcepts(form);
    case StoredKind::Rectifies:
        return form.controls().option(control).isSelected(1) ? QStringLiteral("1")
                                                             : QStringLiteral("0");
    case StoredKind::Field:
    case StoredKind::Location:
        return trimmedField(form, control);
    case StoredKind::Period:
        return key.periodo;
    case StoredKind::Code:
        return codeOf(form, control);
    case StoredKind::Date:
        return reorganisationDate(form);
    case StoredKind::RefundChoice:
        return form.boxes().text(row.box);
    case StoredKind::PaymentType:
        return payment.TipoPago;
    case StoredKind::Cheque:
        return payment.NumCheque;
    case StoredKind::Bank:
        return payment.CodBanco;
    case StoredKind::Version:
        return QStringLiteral("1.0");
    }
    return {};
}

bool writesIdentificationBox(const FrmQZNModel& form, const StoredBox& row) {
    if (row.scope == StoredScope::IncomeTax && !form.coversIncomeTax()) {
        return false;
    }
    if (!row.shownWith.isEmpty() && !form.controls().frame(row.shownWith).visible) {
        return false;
    }
    // A number typed before cash was chosen is not kept, as the header keeps none.
    const bool ofTheCheque = row.kind == StoredKind::Bank || row.kind == StoredKind::Cheque;
    return !ofTheCheque || form.payment().TipoPago == u"C";
}

std::map<QString, QString> entriesToStore(const FrmQZNModel& form) {
    std::map<QString, QString> entries;
    if (form.bHistorico) {
        for (int part = 0; part < 2; ++part) {
            const QString name = ctl::TxtNumOrdenE[part];
            entries[name] = trimmedField(form, name);
        }
        return entries;
    }
    for (const StoredBox& row : identificationBoxes()) {
        if (isFormEntry(row.kind) && writesIdentificationBox(form, row)) {
            const QString casilla = casillaOf(row);
            const QString stored =
                storedBoxValue(casilla, identificationValue(form, row, SaveKey()));
            if (!stored.isEmpty()) {
                entries[casilla] = stored;
            }
        }
    }
    return entries;
}

} // namespace kvr
