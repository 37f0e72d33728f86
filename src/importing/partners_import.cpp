/*
 * Imports a return's partner detail, eight fields a line, into TMPFMBWSOCIOS. partnersImport
 * builds the TextImportMember whose callbacks fImportaArchivo is given. fValidaLinea runs three
 * groups of checks over a PartnerLine reading and decides between insert and update. limitReached
 * ends the run at the partner limit, and pGrabaDetalle writes the row. sRegActuales, held by the
 * caller, counts the partners present: each insert raises it, and importPartners restores it when
 * a run fails.
 */
#include "partners_import.h"

#include "db_types.h"
#include "document_types.h"
#include "field_kit.h"
#include "import_line_checks.h"
#include "param_lookups.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::importing {

namespace {

constexpr int kPartnerFields = 8;
// The cap on partners, applied in limitReached.
constexpr int kMostPartners = 100;
// The widest nro_doc_socio (f3) and porcentaje (f7) texts that the checks accept.
constexpr int kNumberWidth = 15;
constexpr int kPercentageWidth = 6;
// A D of 6 takes the RUC check and is the only type allowed for kind 2.
constexpr int kRucField = 6;
// A D of 1 requires an 8-character number and a birth date.
constexpr int kDni = 1;

const QString kPartnersTable = QStringLiteral("TMPFMBWSOCIOS");

// The fields of a line as the checks and the writer read them.
struct PartnerLine {
    int kind = -1;     // T: 1 to 4 for a partner; -1 when f1 is not written in digits alone
    int document = -1; // D: 0 for an empty f2; -1 when f2 is not written in digits alone

    // An empty f2 gives 0 before documentType, which would give -1. For example, f1 "03" and f2 ""
    // give kind 3 and document 0.
    explicit PartnerLine(const QStringList& campos)
        : kind(documentType(campos.at(0))),
          document(campos.at(1).isEmpty() ? 0 : documentType(campos.at(1))) {}

    // The text of D, as the document-type lookups take it ("" for no type).
    QString documentText() const { return document < 0 ? QString() : QString::number(document); }
    // For example, kind 3 becomes "03".
    QString kindCode() const { return vb::Format(kind, QStringLiteral("00")); }
};

void kindAndDocumentChecks(LineCheck& line, const PartnerLine& p, db::Database& db,
                           const cUtilitarios& util) {
    if (line.field(1).isEmpty()) {
        line.fail(QStringLiteral("El tipo de socio está en blanco"), util);
    } else if (p.kind < 1 || p.kind > 4) {
        line.fail(QStringLiteral("El tipo de socio no es válido."), util);
    }
    // Kind 4 skips the document-type check but must leave f2 empty.
    if (p.kind == 4) {
        if (!line.field(2).isEmpty()) {
            line.fail(QStringLiteral("No debe Registrar Tipo de documento."), util);
        }
    } else if (p.document < 0 || !fTipoDocValido(db, p.documentText(), kContextPartner)) {
        line.fail(QStringLiteral("El tipo de documento no es válido."), util);
    } else if (p.kind == 2 && p.document != kRucField) {
        line.fail(QStringLiteral("El tipo de documento no es válido. Para Persona Juridica "
                                 "Domiciliado solo se debe registrar RUC"),
                  util);
    }
    const QString& f3 = line.field(3);
    if (f3.isEmpty()) {
        line.fail(QStringLiteral("El número de documento está en blanco"), util);
        // A blank or invalid number returns early, so the RUC and DNI checks never report on it.
        return;
    }
    // A number longer than its column is no number of this table, whatever
    // its type allows.
    if (!fValidaNumDoc(db, util, p.documentText(), f3) || f3.size() > kNumberWidth) {
        line.fail(QStringLiteral("El número de documento es inválido"), util);
        return;
    }
    if (p.document == kRucField && !util.ValidaRuc(f3)) {
        line.fail(QStringLiteral("El número de RUC es inválido"), util);
    }
    // For example, "1234567" fails here with 7 characters.
    if (p.document == kDni && f3.size() != 8) {
        line.fail(QStringLiteral("El Número de DNI debe ser de 8 dígitos"), util);
    }
}

void nameAndCountryChecks(LineCheck& line, const PartnerLine& p, db::Database& db,
                          const cUtilitarios& util) {
    const QString& f4 = line.field(4);
    // A name the system cannot write is refused as such, not as a missing name.
    if (nameCanBeWritten(line, {4}, util) &&
        ((f4.isEmpty() && p.kind != 5) || (!f4.isEmpty() && !util.ValidaTexto(f4, 0)))) {
        line.fail(QStringLiteral(" Debe registrar Razón Social o Apellidos y Nombres."), util);
    }
    // A birth date is asked for a DNI; written for any type, it must be a date.
    const QString& f5 = line.field(5);
    if (f5.isEmpty()) {
        if (p.document == kDni) {
            line.fail(QStringLiteral("Debe registar la fecha de Nacimiento."), util);
        }
    } else if (!util.ValidaFecha(f5, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500"))) {
        line.fail(QStringLiteral("La fecha de nacimiento no es válida."), util);
    }
    // Only kinds 3 and 4 need a country, and the code must be one that fExisteParametro finds
    // under "976".
    if (p.kind == 3 || p.kind == 4) {
        const QString& f6 = line.field(6);
        if (f6.isEmpty()) {
            line.fail(QStringLiteral("Debe registrar el país de Residencia."), util);
        } else if (!fExisteParametro(db, QStringLiteral("976"), f6)) {
            line.fail(QStringLiteral("El código de país es inválido."), util);
        }
    }
}

void percentageAndDateChecks(LineCheck& line, const cUtilitarios& util, const QString& periodo) {
    const QString& f7 = line.field(7);
    if (f7.isEmpty()) {
        line.fail(QStringLiteral("Debe registrar el Porcentaje de participación."), util);
    } else {
        // vb::Val reads the leading number, so at most one range message is written; the width
        // check below still runs.
        const double share = vb::Val(f7);
        if (share > 100) {
            line.fail(QStringLiteral("El Porcentaje no puede ser mayor a 100%."), util);
        } else if (share < 0) {
            line.fail(QStringLiteral("El Porcentaje no puede ser negativo."), util);
        } else if (share == 0) {
            line.fail(QStringLiteral("El Porcentaje no puede ser 0."), util);
        }
        // Width is counted on the text: "12.345" passes with 6 characters, while "12.3456" fails.
        if (f7.size() > kPercentageWidth) {
            line.fail(QStringLiteral("El Porcentaje no puede tener más de 6 caracteres."), util);
        }
    }
    const QString& f8 = line.field(8);
    if (f8.isEmpty()) {
        line.fail(QStringLiteral("Debe registar la fecha en que se constituye como socio."), util);
    } else if (!util.ValidaFecha(f8, QStringLiteral("01/01/1900"),
                                 QStringLiteral("31/12/") + periodo)) {
        line.fail(QStringLiteral("La fecha en que se constituye como socio no es válida."), util);
    }
    const QString& f5 = line.field(5);
    // Runs whenever f5 is written, whatever f8's own checks found.
    if (!f5.isEmpty() && details::dateKey(f5) > details::dateKey(f8)) {
        line.fail(QStringLiteral("La Fecha en que se constituye como socio, asociado, "
                                 "participacionista u otro no puede ser menor que la fecha de "
                                 "nacimiento."),
                  util);
    }
}

// An empty or unparseable date is written as NULL.
QVariant dateOrNull(const QString& text) {
    const auto date = db::parseDate(text);
    return date ? QVariant(*date) : QVariant();
}

} // namespace

TextImportMember partnersImport(db::Database& db, const cUtilitarios& util, Messages& messages,
                                const QString& caption, const ReturnKey& key, int& sRegActuales) {
    // The key of the partner a line names: its kind with two digits and its
    // document type as a number (0 when none), every part bound.
    const auto rowKey = [key](const QStringList& campos) {
        const PartnerLine p(campos);
        // tipo_doc_socio takes the number D, 0 for an empty f2, not the f2 text itself.
        return std::vector<ColumnValue>{{QStringLiteral("tip_doc_d"), 6},
                                        {QStringLiteral("doc_id_d"), key.ruc},
                                        {QStringLiteral("periodo"), key.periodo},
                                        {QStringLiteral("formulario"), key.formulario},
                                        {QStringLiteral("tipo_socio"), p.kindCode()},
                                        {QStringLiteral("tipo_doc_socio"), p.document},
                                        {QStringLiteral("nro_doc_socio"), campos.at(2)}};
    };
    // The lookup binds the whole key, so the same document under another kind counts as a new row.
    const auto fExisteDetalle = [&db, rowKey](const QStringList& campos) {
        return rowExists(db, kPartnersTable, rowKey(campos));
    };
    TextImportMember member;
    member.fileName = QStringLiteral("0QZN") + key.ruc + QStringLiteral("SOCIOS.TXT");
    member.fieldCount = kPartnerFields;
    member.reportCode = QStringLiteral("RPJ027");
    member.titleLine = QString(30, u' ') + QStringLiteral("ERRORES AL IMPORTAR DETALLE DE SOCIOS");
    member.nHojasInHeader = true;
    member.fValidaLinea = [&db, &util, key, fExisteDetalle](const QStringList& campos, bool& bNuevo,
                                                            ImportReport& report,
                                                            long& lModificados) {
        const PartnerLine p(campos);
        // The report lead is fDescTipoDoc's description of D in 15 columns, then f3 in 20.
        LineCheck line(campos, report,
                       util.AjustaTexto(fDescTipoDoc(db, p.documentText(), 2), 15) +
                           util.AjustaTexto(campos.at(2), 20));
        // All three groups run, so a line's report lists every failure it has.
        kindAndDocumentChecks(line, p, db, util);
        nameAndCountryChecks(line, p, db, util);
        percentageAndDateChecks(line, util, key.periodo);
        if (!line.valid()) {
            return false;
        }
        bNuevo = newOrUpdated(line, fExisteDetalle(campos), lModificados, util);
        return true;
    };
    // A new partner beyond the 100th, or more than 100 updates, ends the run.
    member.limitReached = [&messages, caption, &sRegActuales](bool bNuevo, long lModificados) {
        // A new line stops the run once 100 partners are present; for example, with sRegActuales
        // at 100 a further insert is refused. Updates stop only when lModificados exceeds 100.
        const bool reached = bNuevo ? sRegActuales >= kMostPartners : lModificados > kMostPartners;
        if (reached) {
            messages.inform(QStringLiteral("Solo deben registrarse los 100 principales socios"),
                            caption, Icon::Exclamation);
        }
        return reached;
    };
    member.pGrabaDetalle = [&db, rowKey, &sRegActuales](const QStringList& campos, bool bNuevo) {
        const PartnerLine p(campos);
        const QString kind = p.kindCode();
        // Kinds 01, 02 and 05 write an empty country; 03 and 04, the kinds checked for one, keep
        // f6.
        const bool withoutCountry = kind == QStringLiteral("01") || kind == QStringLiteral("02") ||
                                    kind == QStringLiteral("05");
        const std::vector<ColumnValue> columns{
            {QStringLiteral("des_nom_razon"), vb::UCase(campos.at(3)).left(40)},
            {QStringLiteral("fec_nac_socio"), dateOrNull(campos.at(4))},
            {QStringLiteral("cod_pais"), withoutCountry ? QString() : campos.at(5)},
            {QStringLiteral("porcentaje"), campos.at(6)},
            {QStringLiteral("fec_cosnt_socio"), dateOrNull(campos.at(7))},
            {QStringLiteral("cNumero"), QStringLiteral("000000")}};
        writeRow(db, kPartnersTable, bNuevo, rowKey(campos), columns);
        // Only inserts raise sRegActuales; an update leaves the count of present partners
        // unchanged.
        if (bNuevo) {
            ++sRegActuales;
        }
    };
    return member;
}

ImportRun importPartners(const ImportContext& context, const cUtilitarios& util,
                         const ReturnKey& key, const QString& folder, int& sRegActuales) {
    // A Failed run puts sRegActuales back to this value; any other outcome keeps the inserts it
    // counted.
    const int before = sRegActuales;
    const TextImportMember member =
        partnersImport(context.db, util, context.messages, context.caption, key, sRegActuales);
    ImportRun run = fImportaArchivo(context, member, folder);
    if (run.outcome == ImportOutcome::Failed) {
        sRegActuales = before;
    }
    return run;
}

} // namespace kvr::importing
