#include "box_detail_import.h"

#include "document_types.h"
#include "import_line_checks.h"
#include "uit.h"
#include "vb_number.h"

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
    const auto fExisteDetalle = [&db, rowKey](const QStringList& campos) {
        return rowExists(db, kBoxDetailTable, rowKey(campos));
    };
    TextImportMember member;
    member.fileName = QStringLiteral("0QZN") + key.ruc + casilla + QStringLiteral(".TXT");
    member.fieldCount = kBoxDetailFields;
    member.reportCode = QStringLiteral("RPJ026");
    member.titleLine = QString(10, u' ') +
                       QStringLiteral("ERRORES AL IMPORTAR DETALLE DE CASILLAS EN ESTADOS "
                                      "FINANCIEROS - CASILLA ") +
                       casilla;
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
    member.pGrabaDetalle = [&db, rowKey](const QStringList& campos, bool bNuevo) {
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
        writeRow(db, kBoxDetailTable, bNuevo, rowKey(campos), columns,
                 {{QStringLiteral("semana"), 0}});
    };
    return member;
}

} // namespace kvr::importing
