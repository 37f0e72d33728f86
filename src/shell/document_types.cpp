#include "document_types.h"

#include "vb_number.h"
#include "vb_text.h"

#include <optional>
#include <utility>

namespace kvr {

namespace {

// The record used when PARAM has no RUC type.
const QString kBuiltInRuc = QStringLiteral(
    "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
    "                                           0 5 0");

// The 044 record of a document type; nullopt when the type does not exist.
std::optional<QString> readTypeRecord(db::Database& db, const QString& argumento) {
    db::Query q =
        db.query(QStringLiteral("SELECT Funcion FROM Param WHERE Numero = '044' AND Argumento = ?"),
                 {argumento});
    return q.next() ? std::optional<QString>(q.text(0)) : std::nullopt;
}

// The innermost DocumentTypesReadOnce of this thread.
thread_local DocumentTypesReadOnce* innermostReadOnce = nullptr;

std::optional<QString> typeRecord(db::Database& db, const QString& argumento) {
    if (DocumentTypesReadOnce* once = DocumentTypesReadOnce::activeFor(db)) {
        return once->record(argumento);
    }
    return readTypeRecord(db, argumento);
}

void fillTypes(db::Database& db, const cUtilitarios& util, ComboState& combo, int position,
               bool blankFirst, int nameStart, int nameLength) {
    combo.clear();
    if (blankFirst) {
        combo.addItem(QString(75, u' '));
    }
    db::Query q = db.query(
        QStringLiteral(
            "SELECT vbformat(trim(Argumento), '00') AS Codigo, mid(Funcion, ?, ?) AS TipoDoc, "
            "mid(Funcion, 46, 2) AS LenDoc, mid(Funcion, 128, 1) AS TipoDato, "
            "mid(Funcion, 130, 1) AS TipoLongitud FROM Param "
            "WHERE Numero = '044' AND mid(Funcion, ?, 1) = '1' "
            "ORDER BY mid(Funcion, 56, 2), val(Argumento), Argumento"),
        {nameStart, nameLength, position});
    while (q.next()) {
        // Callers read the item at fixed positions (68-69, 71, 73): a
        // one-digit length stored " 8" is shown "08", a blank kind stays a blank.
        combo.addItem(q.text(0) + QStringLiteral("  -  ") + util.AjustaTexto(q.text(1), 60) +
                      vb::Trim(q.text(2)).rightJustified(2, u'0') + u' ' +
                      vb::Trim(q.text(3)).leftJustified(1) + u' ' +
                      vb::Trim(q.text(4)).leftJustified(1));
    }
    // The user reads the code and the name (1-67); the length and the kinds
    // after them are for the rules.
    combo.shownLength = 67;
}

} // namespace

DocumentTypesReadOnce::DocumentTypesReadOnce(db::Database& db)
    : db_(db), outer_(std::exchange(innermostReadOnce, this)) {}

DocumentTypesReadOnce::~DocumentTypesReadOnce() {
    innermostReadOnce = outer_;
}

DocumentTypesReadOnce* DocumentTypesReadOnce::activeFor(const db::Database& db) {
    for (DocumentTypesReadOnce* once = innermostReadOnce; once; once = once->outer_) {
        if (&once->db_ == &db) {
            return once;
        }
    }
    return nullptr;
}

std::optional<QString> DocumentTypesReadOnce::record(const QString& argumento) {
    const auto kept = records_.constFind(argumento);
    if (kept != records_.constEnd()) {
        return *kept;
    }
    std::optional<QString> read = readTypeRecord(db_, argumento);
    records_.insert(argumento, read);
    return read;
}

QString fDescTipoDoc(db::Database& db, const QString& code, int format) {
    const auto record = typeRecord(db, vb::Trim(code));
    if (!record) {
        return {};
    }
    return format == 1 ? vb::Mid(*record, 1, 30) : vb::Mid(*record, 32, 11);
}

bool fTipoDocValido(db::Database& db, const QString& code, int position) {
    const auto record = typeRecord(db, vb::Trim(code));
    return record && (position <= 0 || vb::Mid(*record, position, 1) == u"1");
}

bool fValidaNumDoc(db::Database& db, const cUtilitarios& util, const QString& code,
                   const QString& number) {
    if (vb::Trim(number).isEmpty() || vb::Trim(code).isEmpty()) {
        return false;
    }
    // The type is looked up by its numeric value: "06" reads "6", "-" reads "0".
    const QString argumento = vb::Trim(vb::Str(vb::Val(code)));
    const auto record = typeRecord(db, argumento);
    if (!record) {
        return false;
    }
    const QString& funcion = *record;
    const int lenDoc = static_cast<int>(vb::Val(vb::Mid(funcion, 46, 2)));
    const int n = vb::Len(vb::Trim(number));
    const bool lengthOk = vb::Mid(funcion, 130, 1) != u"0" ? n == lenDoc : n <= lenDoc;
    const bool charactersOk = vb::Mid(funcion, 128, 1) != u"0" ? util.EsNumerico(number, 0, 0, 0)
                                                               : util.EsAlfanumerico(number, 0, 0);
    return lengthOk && charactersOk;
}

void pLlenaTipoDocCorto(db::Database& db, const cUtilitarios& util, ComboState& combo, int position,
                        bool blankFirst) {
    fillTypes(db, util, combo, position, blankFirst, 32, 11);
}

void pLlenaTipoDocLargo(db::Database& db, const cUtilitarios& util, ComboState& combo, int position,
                        bool blankFirst) {
    fillTypes(db, util, combo, position, blankFirst, 1, 30);
}

void fListaTipoDoc(db::Database& db, ValueList& values) {
    db::Query q =
        db.query(QStringLiteral("SELECT Funcion, Argumento FROM Param WHERE Numero = '044' "
                                "ORDER BY val(Argumento), Argumento"));
    while (q.next()) {
        values.add(vb::Val(q.text(1)), vb::Mid(q.text(0), 32, 11));
    }
}

QString fTipoUsuario(db::Database& db, const QString& usuario) {
    db::Query q = db.query(QStringLiteral("SELECT Tipo FROM CLAVES WHERE Usuario = ?"), {usuario});
    return q.next() ? q.text(0) : QStringLiteral("1");
}

TaxpayerQuery fSqlContribuyentes(db::Database& db, const QString& usuario) {
    const QString funcion = typeRecord(db, QStringLiteral("6")).value_or(kBuiltInRuc);
    TaxpayerQuery out;
    out.sql = QStringLiteral("SELECT * FROM CONT WHERE Tip_doc_d = 6");
    if (vb::Val(vb::Mid(funcion, 46, 2)) == 11 && vb::Mid(funcion, 130, 1) == u"1") {
        out.sql += QStringLiteral(" AND length(trim(Doc_id_d)) = 11");
    }
    if (fTipoUsuario(db, usuario) != u"0") {
        out.sql += QStringLiteral(" AND Usuario = ?");
        out.params.push_back(usuario);
    }
    out.sql += QStringLiteral(" ORDER BY Tip_doc_d, Doc_id_d");
    return out;
}

} // namespace kvr
