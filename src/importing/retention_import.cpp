/*
 * Builds the text-import member for the retention detail file: its file name, field count, report
 * code and title line, plus three callbacks that the import runs. beforeLines clears the return's
 * TMPFQZNREDUIT rows and resets the cached state. fValidaLinea checks each line's document, dates,
 * taxable base and rate, reporting every failure through LineCheck. pGrabaDetalle writes a line
 * that passed, with the next correlative and the computed retention. The cached correlative and
 * rates live in shared_ptrs captured by the callbacks, so they persist from call to call and
 * depend on beforeLines resetting them at the start of each run.
 */
#include "retention_import.h"

#include "db_row.h"
#include "document_types.h"
#include "import_line_checks.h"
#include "retention_rate.h"
#include "vb_number.h"
#include "vb_text.h"

#include <QDate>
#include <memory>
#include <optional>

namespace kvr::importing {

namespace {

constexpr int kFields = 10;

// A "yyyymmdd" field read by position; nullopt when it is no calendar day.
std::optional<QDate> dayOf(const QString& text) {
    // Only the first eight characters are read, so longer text is accepted. Example: "20070315"
    // gives 2007-03-15, while "20070230" is no calendar day and gives nullopt.
    if (text.size() < 8) {
        return std::nullopt;
    }
    // The eight ASCII digits read as year, month and day.
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        // Characters 0 to 3 build the year, 4 and 5 the month, and 6 and 7 the day.
        int& part = parts[i < 4 ? 0 : (i < 6 ? 1 : 2)];
        part = part * 10 + (c - u'0');
    }
    const QDate day(parts[0], parts[1], parts[2]);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

void baseChecks(LineCheck& line, const cUtilitarios& util) {
    // LineCheck counts fields from 1: field(9) is campos.at(8), the base that pGrabaDetalle
    // stores.
    const QString& f9 = line.field(9);
    const QString upTo12 = QStringLiteral("La Base Imponible debe ser Numérico de hasta 12 "
                                          "posiciones incluyendo decimales con punto. ");
    if (f9.isEmpty()) {
        line.fail(QStringLiteral("Debe registar la Base Imponible. Numérico de hasta 15 "
                                 "posiciones incluyendo decimales con punto. No usar comas."),
                  util);
        return;
    }
    // An empty or non-numeric base ends the checks here; the checks below are independent, so one
    // value can report several failures, for instance a negative base longer than 15 characters.
    if (!util.EsNumerico(f9, -1, 0, 0)) {
        line.fail(QStringLiteral("La Base Imponible debe ser Numérico de hasta 15 posiciones "
                                 "incluyendo decimales con punto. No usar comas."),
                  util);
        return;
    }
    const double value = vb::Val(f9);
    if (f9.count(u'.') > 1) {
        line.fail(upTo12 + QStringLiteral("No usar comas."), util);
    }
    if (value < 0) {
        line.fail(upTo12 + QStringLiteral("No usar comas."), util);
    }
    if (value == 0) {
        line.fail(upTo12 + QStringLiteral("No puede ser 0. No usar comas."), util);
    }
    // The length counts the point and any sign.
    if (f9.size() > 15) {
        line.fail(upTo12 + QStringLiteral("No usar comas."), util);
    }
}

void dateChecks(LineCheck& line, const cUtilitarios& util, const QString& periodo) {
    const QString& f8 = line.field(8);
    if (f8.isEmpty()) {
        line.fail(QStringLiteral("Debe registar la fecha de Acuerdo."), util);
    } else if (!dayOf(f8)) {
        line.fail(QStringLiteral("La fecha de Acuerdo no es válida."), util);
    } else if (f8.left(4) > periodo) {
        line.fail(QStringLiteral("El año de la fecha de Acuerdo no es válida."), util);
    }
    // The payment date is optional; an empty one skips every check below.
    const QString& f10 = line.field(10);
    if (f10.isEmpty()) {
        return;
    }
    if (!dayOf(f10)) {
        line.fail(QStringLiteral("La fecha de Pago no es válida."), util);
    } else if (f10.left(4) < periodo || vb::Val(f10.left(4)) > vb::Val(periodo) + 1) {
        line.fail(QStringLiteral("El año de la fecha de Pago no es válida."), util);
    } else if (f10.left(8) > QStringLiteral("20070417")) {
        line.fail(QStringLiteral("La fecha de Pago no puede ser mayor a 17/04/2007."), util);
    }
}

// The rate in force on the line's agreement day (the period's last day when
// the line holds no day, which the date checks refuse on their own), from
// the rates read at the run's first line: the run holds PARAM unchanged.
std::optional<double> rateOfLine(std::optional<details::RetentionRates>& rates, db::Database& db,
                                 const QString& periodo, const QStringList& campos) {
    // The rates are built on first use from periodo and then reused for the rest of the run.
    if (!rates) {
        rates.emplace(db, periodo);
    }
    const QString& agreed = campos.at(7);
    // When the agreement day is not a valid date, empty text is passed to on().
    return rates->on(dayOf(agreed) ? agreed.left(8) : QString());
}

} // namespace

TextImportMember retentionImport(db::Database& db, const cUtilitarios& util, const ReturnKey& key) {
    TextImportMember member;
    member.fileName = QStringLiteral("0QZN") + key.ruc + QStringLiteral("RETENC41.TXT");
    member.fieldCount = kFields;
    member.reportCode = QStringLiteral("RPJ026");
    member.titleLine = QString(10, u' ') + QStringLiteral("ERRORES AL IMPORTAR DETALLE DE "
                                                          "RETENCION - DISTRIBUCION DE "
                                                          "UTILIDADES (4.1%)");
    member.nHojasOnce = true;
    // These parameters both filter the return's rows with returnRows and, by position, fill
    // doc_id_d, periodo and formulario below.
    const db::Params returnKey = key.rowsParams();
    // The last correlative of the return's rows, read at the run's first
    // row and then counted: the run holds the table in its transaction, so
    // only its own rows raise it (reading max() for each row made a run's
    // time grow with the square of its lines).
    const auto lastCorrelative = std::make_shared<std::optional<int>>();
    const auto rates = std::make_shared<std::optional<details::RetentionRates>>();
    // Must run before a run's first line so that a second run neither reuses the previous run's
    // correlative nor keeps its rates.
    member.beforeLines = [&db, returnKey, lastCorrelative, rates] {
        db.execute(QStringLiteral("DELETE FROM TMPFQZNREDUIT") + returnRows, returnKey);
        lastCorrelative->reset();
        rates->reset();
    };
    member.fValidaLinea = [&db, &util, key, rates](const QStringList& campos, bool& bNuevo,
                                                   ImportReport& report, long&) {
        LineCheck line(campos, report);
        const int type = documentType(campos.at(0));
        if (campos.at(0).isEmpty()) {
            line.fail(QStringLiteral("El tipo de documento está en blanco"), util);
        } else if (type < 0 || type == 99 || !fTipoDocValido(db, QString::number(type), 88)) {
            line.fail(QStringLiteral("El tipo de documento no es válido."), util);
        }
        numberAndNameChecks(line, type, db, util);
        dateChecks(line, util, key.periodo);
        baseChecks(line, util);
        if (!rateOfLine(*rates, db, key.periodo, campos)) {
            line.fail(QStringLiteral("No existe tasa de retención vigente para el periodo."), util);
        }
        // Every line that passes counts as new.
        bNuevo = line.valid();
        return line.valid();
    };
    member.pGrabaDetalle = [&db, key, returnKey, lastCorrelative, rates](const QStringList& campos,
                                                                         bool /*bNuevo*/) {
        const int type = campos.at(0).toInt();
        // On an empty table max() is Null, which toInt reads as 0, so the first correlative is 1.
        if (!*lastCorrelative) {
            *lastCorrelative =
                db.scalar(QStringLiteral("SELECT max(num_correlativo) FROM TMPFQZNREDUIT") +
                              returnRows,
                          returnKey)
                    .toInt();
        }
        // Example: a stored maximum of 4 gives this run the correlatives 5, 6 and so on.
        const int correlative = ++**lastCorrelative;
        // A missing payment day is stored as Null.
        const auto paid = dayOf(campos.at(9));
        std::vector<ColumnValue> columns{
            {QStringLiteral("tip_doc_d"), 6},
            {QStringLiteral("doc_id_d"), returnKey.at(0)},
            {QStringLiteral("periodo"), returnKey.at(1)},
            {QStringLiteral("formulario"), returnKey.at(2)},
            {QStringLiteral("tipo_doc"), type},
            {QStringLiteral("nro_doc"), campos.at(1)},
            {QStringLiteral("num_correlativo"), correlative},
            {QStringLiteral("fec_dist_div"), *dayOf(campos.at(7))},
            {QStringLiteral("fec_pago"), paid ? QVariant(*paid) : QVariant()},
            {QStringLiteral("mto_imp_base"), campos.at(8)},
            {QStringLiteral("mto_retenc"),
             details::retentionText(campos.at(8),
                                    rateOfLine(*rates, db, key.periodo, campos).value())},
            {QStringLiteral("cnumero"), QStringLiteral("000000")}};
        const auto names = nameColumns(campos, type, 60);
        columns.insert(columns.end(), names.begin(), names.end());
        db::RowWriter(db, QStringLiteral("TMPFQZNREDUIT")).insert(columns);
    };
    return member;
}

} // namespace kvr::importing
