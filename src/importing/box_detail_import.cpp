#include "box_detail_import.h"

#include "document_types.h"
#include "import_line_checks.h"
#include "uit.h"
#include "vb_number.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace kvr::importing {

namespace {

constexpr int kBoxDetailFields = 8;
constexpr int kConsolidation = 99;
const QString kConsolidationNumber = QStringLiteral("000000000000");
const QString kConsolidationText = QStringLiteral("CONSOLIDADO SALDOS MENORES A 3 UIT");
const QString kBoxDetailTable = QStringLiteral("TMPFMBWCASEF");

void balanceChecks(LineCheck& line, const cUtilitarios& util, int type, double uit) {
    const QString& f8 = line.field(8);
    if (f8.isEmpty()) {
        line.fail(QStringLiteral("Debe registar el Saldo. Numérico de hasta 12 posiciones sin "
                                 "Decimales ni comas"),
                  util);
        return;
    }
    if (!util.EsNumerico(f8, 0, 0, 0) || f8.size() > 12) {
        line.fail(QStringLiteral("El Saldo debe ser Numérico de hasta 12 posiciones sin "
                                 "Decimales ni comas"),
                  util);
    }
    if (type != kConsolidation && !details::aboveThreeUit(vb::Val(f8), uit)) {
        line.fail(QStringLiteral("El Saldo debe ser Mayor a 3 UIT"), util);
    }
    if (type == kConsolidation && vb::Val(f8) == 0) {
        line.fail(QStringLiteral("El Saldo no puede ser 0"), util);
    }
}

// Finds the row of the return that a line names. The key's index leads with
// the return's columns and the week (`semana`) before the box and the
// document: a lookup that skipped the week read every row of the return, so
// a run took time with the square of its lines. The lookup names every week
// the return's rows stand under, read once at the run's start (the run holds
// the table in its transaction, and writes week 0 only), and so seeks the
// row through the index; it still finds a row of any week, as before.
class BoxDetailLookup {
public:
    BoxDetailLookup(db::Database& db, const ReturnKey& key, const QString& casilla)
        : db_(db), returnKey_(key.rowsParams()), casilla_(casilla) {}

    void readWeeks() {
        weeks_ = {0};
        db::Query rows = db_.query(
            QStringLiteral("SELECT DISTINCT semana FROM TMPFMBWCASEF ") + returnRows, returnKey_);
        while (rows.next()) {
            const QVariant week = rows.value(0);
            if (!week.isNull() &&
                std::find(weeks_.begin(), weeks_.end(), week.toInt()) == weeks_.end()) {
                weeks_.push_back(week.toInt());
            }
        }
    }

    // The week of the row of this box, type and number; none when the
    // return holds no such row.
    std::optional<int> weekOf(int type, const QString& number) {
        QStringList marks;
        db::Params params = returnKey_;
        for (const int week : weeks_) {
            marks << QStringLiteral("?");
            params.push_back(week);
        }
        params.push_back(casilla_);
        params.push_back(type);
        params.push_back(number);
        const QVariant week =
            db_.scalar(QStringLiteral("SELECT semana FROM TMPFMBWCASEF ") + returnRows +
                           QStringLiteral(" AND semana IN (") + marks.join(u',') +
                           QStringLiteral(") AND Casilla = ? AND tipo_doc = ? "
                                          "AND nro_doc = ? LIMIT 1"),
                       params);
        return week.isNull() ? std::nullopt : std::optional<int>(week.toInt());
    }

private:
    db::Database& db_;
    db::Params returnKey_;
    QString casilla_;
    std::vector<int> weeks_{0};
};

} // namespace

TextImportMember boxDetailImport(db::Database& db, const cUtilitarios& util, const ReturnKey& key,
                                 const QString& casilla, double uit) {
    // The key of the row a valid line writes, every part bound.
    const auto rowKey = [key, casilla](const QStringList& campos) {
        const int type = campos.at(0).toInt();
        return std::vector<ColumnValue>{{QStringLiteral("tip_doc_d"), 6},
                                        {QStringLiteral("doc_id_d"), key.ruc},
                                        {QStringLiteral("periodo"), key.periodo},
                                        {QStringLiteral("formulario"), key.formulario},
                                        {QStringLiteral("casilla"), casilla},
                                        {QStringLiteral("tipo_doc"), type},
                                        {QStringLiteral("nro_doc"), type == kConsolidation
                                                                        ? kConsolidationNumber
                                                                        : campos.at(1)}};
    };
    const auto lookup = std::make_shared<BoxDetailLookup>(db, key, casilla);
    // The week of the row the line names; none when it is new.
    const auto weekOf = [lookup](const QStringList& campos) {
        const int type = campos.at(0).toInt();
        return lookup->weekOf(type, type == kConsolidation ? kConsolidationNumber : campos.at(1));
    };
    const auto fExisteDetalle = [weekOf](const QStringList& campos) {
        return weekOf(campos).has_value();
    };
    TextImportMember member;
    member.fileName = QStringLiteral("0QZN") + key.ruc + casilla + QStringLiteral(".TXT");
    member.fieldCount = kBoxDetailFields;
    member.reportCode = QStringLiteral("RPJ026");
    member.titleLine = QString(10, u' ') +
                       QStringLiteral("ERRORES AL IMPORTAR DETALLE DE CASILLAS EN ESTADOS "
                                      "FINANCIEROS - CASILLA ") +
                       casilla;
    member.beforeLines = [lookup] { lookup->readWeeks(); };
    member.fValidaLinea = [&db, &util, uit, fExisteDetalle](const QStringList& campos, bool& bNuevo,
                                                            ImportReport& report,
                                                            long& lModificados) {
        LineCheck line(campos, report);
        const int type = documentType(campos.at(0));
        if (campos.at(0).isEmpty()) {
            line.fail(QStringLiteral("El tipo de documento está en blanco"), util);
        } else {
            if (type < 0 || !fTipoDocValido(db, QString::number(type), 88)) {
                line.fail(QStringLiteral("El tipo de documento no es válido."), util);
            }
            if (type != kConsolidation) {
                numberAndNameChecks(line, type, db, util);
            }
        }
        balanceChecks(line, util, type, uit);
        if (!line.valid()) {
            return false;
        }
        bNuevo = newOrUpdated(line, fExisteDetalle(campos), lModificados, util);
        return true;
    };
    member.pGrabaDetalle = [&db, rowKey, weekOf](const QStringList& campos, bool bNuevo) {
        const int type = campos.at(0).toInt();
        std::vector<ColumnValue> columns;
        if (type == kConsolidation) {
            columns = {{QStringLiteral("tipo_des"), QStringLiteral("0")},
                       {QStringLiteral("des_nom_razon"), kConsolidationText},
                       {QStringLiteral("des_razon"), kConsolidationText}};
        } else {
            columns = nameColumns(campos, type, 40);
        }
        columns.push_back({QStringLiteral("saldo"), campos.at(7)});
        columns.push_back({QStringLiteral("cNumero"), QStringLiteral("000000")});
        // A row found is updated by its whole key, its week included, so
        // that the update too seeks it through the index.
        std::vector<ColumnValue> key = rowKey(campos);
        if (!bNuevo) {
            key.push_back({QStringLiteral("semana"), weekOf(campos).value_or(0)});
        }
        writeRow(db, kBoxDetailTable, bNuevo, key, columns, {{QStringLiteral("semana"), 0}});
    };
    return member;
}

} // namespace kvr::importing
