#pragma once

#include "case_folder.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// A stored return whose every amount has one length: for the checks of the
// print-out's and the preview's fitted cells at every length their amounts
// take. The case folders of the print-out stand in KVR_PRINTOUT_CASES_DIR.
namespace kvr::test {

// The return of the case "annex_full" (every page, annex and listing of the
// print-out holds rows) with every amount it stores replaced by `amount`: the
// amount boxes and the amount columns of every table, the fixed-asset
// schedules' at most the digits their assistant takes (eleven in an opening
// balance, ten in the others). The partners' percentages take the widest the
// entries take, six characters, the last partner's country the longest name
// the listing prints.
inline QStringList everyAmountAs(const QString& amount) {
    const auto atMost = [&amount](int digits) {
        const bool negative = amount.startsWith(u'-');
        const qsizetype length = amount.size() - (negative ? 1 : 0);
        return length <= digits
                   ? amount
                   : (negative ? QStringLiteral("-") : QString()) + QString(digits, u'9');
    };
    static const QSet<QString> amountColumns{
        "efectivo",       "mto_donacion", "mto_caso_fort",    "mto_del_comet",  "mto_merma",
        "mto_desmedro",   "mto_regalia",  "mto_alquiler",     "monto",          "saldoini",
        "adicompmej",     "adiaportes",   "adicosto",         "adiincmayorval", "adiincrevvol",
        "adiotras",       "retventas",    "retotros",         "saldofin",       "cardpsaldoini",
        "cardpcompmej",   "cardpcosto",   "cardpincmayorval", "cardpincrevvol", "cardpotras",
        "cardptotcarper", "saluti",       "compen",           "pago_iean",      "pago_iean_r",
        "otrcre",         "pago_r",       "mto_credito",      "mto_impuesto",   "saldo",
        "no_retencion",   "retencion",    "mto_retenido",     "mto_imp_base",   "mto_retenc"};
    // The boxes that hold amounts (the others hold answers, codes and texts).
    const auto amountBox = [](int n) {
        return (n >= 100 && n <= 181 && n != 137) || (n >= 202 && n <= 204) || n == 215 ||
               n == 223 || (n >= 240 && n <= 243) || n == 289 || n == 290 ||
               (n >= 300 && n <= 358) || (n >= 461 && n <= 506) || (n >= 520 && n <= 559) ||
               n == 565 || n == 876 || n == 877 || (n >= 881 && n <= 888);
    };
    QStringList rows;
    for (const QString& row :
         CaseFolder{QStringLiteral(KVR_PRINTOUT_CASES_DIR "/annex_full")}.lines(
             QStringLiteral("rows.txt"))) {
        QStringList parts = row.split(u'|');
        const bool box = parts.first() == u"DET";
        int casilla = -1;
        for (QString& part : parts) {
            const QString column = part.section(u'=', 0, 0).toLower();
            const QString value = part.section(u'=', 1);
            if (column == u"casilla") {
                casilla = value.toInt();
            }
            const bool schedule =
                parts.first() == u"FMBWMOV_IME" || parts.first() == u"FMBWMOVDA_IME";
            if (column == u"porcentaje") {
                part = QStringLiteral("porcentaje=33.333");
            } else if (column == u"cod_pais" && value == u"9589") {
                part = QStringLiteral("cod_pais=US"); // ESTADOS UNIDOS DE AMERICA
            } else if (schedule && amountColumns.contains(column) && value != u"<null>") {
                part = column + u'=' + atMost(column == u"saldoini" ? 11 : 10);
            } else if (value != u"<null>" &&
                       ((box && column == u"i_valor" && amountBox(casilla)) ||
                        (column.startsWith(u"mto_") && column != u"mto_act_saldo") ||
                        amountColumns.contains(column))) {
                part = column + u'=' + amount;
            }
        }
        rows << parts.join(u'|');
    }
    // The amounts of the complementary information the case leaves empty.
    for (const int n : {240, 241, 242, 243, 289, 290, 876, 877}) {
        rows << QStringLiteral("DET|TIP_DOC_D=6|DOC_ID_D=20100066603|PERIODO=2006|FORMULARIO=0QZN|"
                               "Casilla=%1|i_valor=%2")
                    .arg(n)
                    .arg(amount);
    }
    return rows;
}

// The amounts of every length the entries take, one to twelve digits,
// positive then negative, each checked by `check` under its own trace.
inline void forEveryAmountLength(const std::function<void(const QString& amount)>& check) {
    for (const bool negative : {false, true}) {
        for (int digits = 1; digits <= 12; ++digits) {
            const QString amount =
                (negative ? QStringLiteral("-") : QString()) + QString(digits, u'9');
            SCOPED_TRACE(amount.toStdString());
            check(amount);
        }
    }
}

} // namespace kvr::test
