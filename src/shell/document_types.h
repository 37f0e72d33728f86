#pragma once

#include "combo_state.h"
#include "db_database.h"
#include "utilitarios.h"
#include "value_list.h"

#include <QHash>
#include <QString>
#include <optional>

// Identity-document types (PARAM 044), users (CLAVES) and the taxpayer list (CONT).
namespace kvr {

// Context positions of the 044 flags that the system reads.
inline constexpr int kContextRepresentative = 82;
inline constexpr int kContextCounterparty = 88;
inline constexpr int kContextIndustry = 89;
inline constexpr int kContextPartner = 97;

// While one lives, the types read through `db` are read from PARAM once each:
// an import checks every line's document against the same few types, and
// nothing writes PARAM while it runs. Scopes nest; the inner one ends first.
class DocumentTypesReadOnce {
public:
    explicit DocumentTypesReadOnce(db::Database& db);
    ~DocumentTypesReadOnce();
    DocumentTypesReadOnce(const DocumentTypesReadOnce&) = delete;
    DocumentTypesReadOnce& operator=(const DocumentTypesReadOnce&) = delete;

    // The innermost scope living for `db`; nullptr when none.
    static DocumentTypesReadOnce* activeFor(const db::Database& db);
    // The 044 record of a type, read when first asked; nullopt when the type
    // does not exist.
    std::optional<QString> record(const QString& argumento);

private:
    db::Database& db_;
    DocumentTypesReadOnce* outer_;
    QHash<QString, std::optional<QString>> records_;
};

// The short name (format 2: Funcion 32, 11) or the long name (format 1: 1, 30)
// of a type, untrimmed; "" when the type does not exist.
QString fDescTipoDoc(db::Database& db, const QString& code, int format);

// The type exists and, for a position above 0, is offered in that context.
bool fTipoDocValido(db::Database& db, const QString& code, int position);

// The number is valid for its type: the type (looked up by its numeric value,
// "06" -> "6") exists, the trimmed number has exactly (or at most) LenDoc
// characters, and it passes the helper object's numeric or alphanumeric check.
bool fValidaNumDoc(db::Database& db, const cUtilitarios& util, const QString& code,
                   const QString& number);

// Fill a combo with the types offered in a context, in display order: items
// "06  -  " + name fitted to 60 + LenDoc + " " + TipoDato + " " + TipoLongitud
// (73 characters), after an item of 75 blanks when asked. The window shows
// the code and the name.
void pLlenaTipoDocCorto(db::Database& db, const cUtilitarios& util, ComboState& combo, int position,
                        bool blankFirst);
void pLlenaTipoDocLargo(db::Database& db, const cUtilitarios& util, ComboState& combo, int position,
                        bool blankFirst);

// Value items of every type for a grid column: the numeric code shown as its short name.
void fListaTipoDoc(db::Database& db, ValueList& values);

// The user's type from CLAVES as text; "1" when the user has no row.
QString fTipoUsuario(db::Database& db, const QString& usuario);

// The taxpayer list of the return form: CONT rows of document type 6 (only
// 11-character RUCs when the RUC type says so), all of them for a user of
// type "0", else only the user's own; ordered by type and RUC.
struct TaxpayerQuery {
    QString sql;
    db::Params params;
};
TaxpayerQuery fSqlContribuyentes(db::Database& db, const QString& usuario);

} // namespace kvr
