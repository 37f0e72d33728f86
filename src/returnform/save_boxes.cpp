// The box rows of a saved return (DET): the stored rows replaced by the boxes
// of the form, except the ranges that the assistants and schedules own.
#include "frm_qzn_model.h"
#include "save_steps.h"
#include "stored_boxes.h"
#include "vb_text.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kvr {

namespace {

const QString kDetKey = QStringLiteral("DELETE FROM DET WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 "
                                       "AND PERIODO = ? AND FORMULARIO = ?");

bool isItfBox(int n) {
    return (n >= 155 && n <= 165) || n == 181 || n == 565;
}

// The box ranges whose rows the assistants and schedules write: the rewrite
// leaves them as those dialogs left them.
std::vector<std::pair<int, int>> keptRanges(const FrmQZNModel& form) {
    std::vector<std::pair<int, int>> ranges{
        {510, 554}, {202, 204}, {250, 264}, {318, 319}, {321, 324}};
    // The depreciation of box 328 survives only while the box has a value.
    if (!form.boxes().text(328).isEmpty()) {
        ranges.emplace_back(328, 328);
    }
    for (const auto& range :
         {std::pair{395, 397}, std::pair{495, 497}, std::pair{555, 559}, std::pair{594, 597},
          std::pair{655, 659}, std::pair{694, 697}, std::pair{881, 888}}) {
        ranges.push_back(range);
    }
    return ranges;
}

void deleteBoxRows(const FrmQZNModel& form, db::Database& db, const SaveKey& key) {
    QString sql = kDetKey;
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
    db.execute(kDetKey + QStringLiteral(" AND (val(CASILLA) < 155 OR val(CASILLA) > 165) "
                                        "AND val(CASILLA) <> 565 AND val(CASILLA) <> 181"),
               {key.sRuc, key.periodo, key.formulario});
}

// Whether a box of the list is written: an ITF box when the return covers
// the ITF, any other when it covers the income tax.
bool writtenByScope(const FrmQZNModel& form, int n) {
    return isItfBox(n) ? form.coversItf() : form.coversIncomeTax();
}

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
    if (!controls.option(QStringLiteral("OptRectifica")).isSelected(1)) {
        return QStringLiteral("0");
    }
    const auto digit = [&controls](const char* check) {
        return controls.check(QString::fromLatin1(check)).value() != 0 ? u'1' : u'0';
    };
    return QString(digit("ChkRenta")) + digit("ChkITF");
}

// The reorganisation date "dd/mm/yyyy" as "yyyymmdd" (an unfilled mask gives
// underscores, which count as no value).
QString reorganisationDate(const FrmQZNModel& form) {
    const QString date = fieldText(form, QStringLiteral("mkeFechaReorganiza"));
    return vb::Trim(vb::Right(date, 4)) + vb::Mid(date, 4, 2) + vb::Trim(vb::Left(date, 2));
}

// The boxes of the identification answers, the payment control and the fixed
// values, in the order they are written.
void writeSingleBoxes(FrmQZNModel& form, const SaveKey& key) {
    const ControlRegistry& controls = form.controls();
    const PaymentState& payment = form.payment();
    const auto write = [&form, &key](const char* box, const QString& value) {
        GrabaCasilla(form, QString::fromLatin1(box), value, key.sRuc, key.periodo);
    };
    // Stretches written only when the return covers the income tax; the
    // condition is asked afresh for each stretch.
    const auto inScope = [&form](const std::function<void()>& stretch) {
        if (form.coversIncomeTax()) {
            stretch();
        }
    };

    write("002", key.sRuc);
    write("801", vb::Left(fieldText(form, QStringLiteral("TxtRazon")), 15));
    // The rectification indicator, as the header row has it.
    write("805", answer(form, QStringLiteral("OptRectifica")));
    write("871", rectifiedConcepts(form));
    write("005", controls.option(QStringLiteral("OptRectifica")).isSelected(1)
                     ? QStringLiteral("1")
                     : QStringLiteral("0"));
    write("028", trimmedField(form, QStringLiteral("TxtTelefono")));
    write("007", key.periodo);
    inScope([&] {
        write("802", answer(form, QStringLiteral("OptBeneficiosTrib")));
        write("199", codeOf(form, QStringLiteral("cboBeneficiosTrib")));
        write("803", answer(form, QStringLiteral("OptTipoCont")));
        write("808", answer(form, QStringLiteral("OptIngAnual")));
        write("210", codeOf(form, QStringLiteral("cboBaseLegalExonera")));
        write("804", answer(form, QStringLiteral("OptConvEstab")));
        write("807", answer(form, QStringLiteral("OptDomiciliado")));
        write("809", answer(form, QStringLiteral("OptUbicAmazonia")));
        write("810", answer(form, QStringLiteral("OptLeyAmazonia")));
        write("860", answer(form, QStringLiteral("OptDomFiscal")));
        write("811", answer(form, QStringLiteral("OptZona")));
        write("812", trimmedField(form, QStringLiteral("TxtUbigeo")));
        write("821", answer(form, QStringLiteral("OptActEco")));
        write("217", answer(form, QStringLiteral("OptInafectacion")));
        write("221", codeOf(form, QStringLiteral("cboBaseLegalInafecta")));
        write("819", answer(form, QStringLiteral("OptDonaciones")));
        write("813", answer(form, QStringLiteral("OptContMonExt")));
        write("816", answer(form, QStringLiteral("OptDecPagMonExt")));
        write("822", answer(form, QStringLiteral("OptMineria")));
        write("820", answer(form, QStringLiteral("OptHidrocarburos")));
        write("823", answer(form, QStringLiteral("OptReorganizacion")));
        write("233", codeOf(form, QStringLiteral("cboTipoReorganizacion")));
        write("239", reorganisationDate(form));
        write("824", answer(form, QStringLiteral("OptItan")));
        write("825", answer(form, QStringLiteral("OptItanAnexo")));
        write("826", controls.check(QStringLiteral("chkItanPagos_0")).value() != 0
                         ? QStringLiteral("1")
                         : QStringLiteral("0"));
        write("828", controls.check(QStringLiteral("chkItanPagos_1")).value() != 0
                         ? QStringLiteral("1")
                         : QStringLiteral("0"));
    });
    write("829", answer(form, QStringLiteral("OptAlquileres")));
    write("874", answer(form, QStringLiteral("OptMermas")));
    write("873", answer(form, QStringLiteral("OptDesmedros")));
    write("875", answer(form, QStringLiteral("OptRegalias")));
    write("827", answer(form, QStringLiteral("OptPerdidaExtraord")));
    write("137", form.boxes().text(137));
    write("878", answer(form, QStringLiteral("OptITF")));
    write("218", answer(form, QStringLiteral("OptOperFinAdmin")));
    write("219", answer(form, QStringLiteral("OptOperAdminFin")));
    inScope([&] {
        if (controls.frame(QStringLiteral("FrameArrastre2005")).visible) {
            write("880", answer(form, QStringLiteral("OptArrastre2005")));
        }
        write("280", trimmedField(form, QStringLiteral("TxtOfReg")));
        write("281", trimmedField(form, QStringLiteral("TxtFicha")));
        write("282", trimmedField(form, QStringLiteral("TxtFolio")));
        write("283", trimmedField(form, QStringLiteral("TxtAsiento")));
        write("223", trimmedField(form, QStringLiteral("TxtActFijAmazonia")));
    });
    GrabaCasilla(form, QStringLiteral("599"), payment.TipoPago, key.workingRuc, key.periodo);
    write("012", payment.NumCheque);
    if (payment.TipoPago == u"C") {
        write("015", payment.CodBanco);
    }
    write("721", QStringLiteral("1.0"));
    inScope([&] {
        write("815", vb::Left(fieldText(form, QStringLiteral("TxtNombreA")), 15));
        write("814", vb::Left(fieldText(form, QStringLiteral("TxtNombreN")), 15));
        write("817", vb::Left(fieldText(form, QStringLiteral("txtApellidoRL")), 15));
        write("818", vb::Left(fieldText(form, QStringLiteral("txtNombreRL")), 15));
    });
}

// The Amazon-region answers of a return whose Amazon page is off are cleared
// before the single boxes are written, so they get no rows.
void clearAmazonAnswers(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    if (!form.coversIncomeTax() || controls.tabs(QStringLiteral("SSTab2")).isEnabled(3)) {
        return;
    }
    for (const char* pair : {"OptLeyAmazonia", "OptUbicAmazonia", "OptDomFiscal", "OptZona"}) {
        controls.option(QString::fromLatin1(pair)).clear();
    }
    for (const char* field :
         {"TxtUbigeo", "TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento", "TxtActFijAmazonia"}) {
        controls.setFieldText(QString::fromLatin1(field), QString());
    }
}

} // namespace

void writeBoxRows(FrmQZNModel& form, db::Database& db, const SaveKey& key) {
    deleteBoxRows(form, db, key);
    const ControlRegistry& controls = form.controls();
    const bool rectifies = controls.option(QStringLiteral("OptRectifica")).isSelected(1);
    const int renta = controls.check(QStringLiteral("ChkRenta")).value();
    const int itf = controls.check(QStringLiteral("ChkITF")).value();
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
    for (const int n : aListaCasillas()) {
        const QString value = vb::Trim(form.boxes().text(n));
        if (writtenByScope(form, n)) {
            GrabaCasilla(form, QString::number(n), value, key.workingRuc, key.periodo);
        }
    }
    clearAmazonAnswers(form);
    writeSingleBoxes(form, key);
}

} // namespace kvr
