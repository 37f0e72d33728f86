#pragma once

#include "db_database.h"
#include "detail_form.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace kvr {

// The return form while it is shown (nullptr otherwise), so the entry dialogs
// can refresh its lists after they save.
DetailForm* gfrmDeclaracion();

// Opens the return form FrmQZN modally: action 0 for a new return (the list is
// not read); action 1 for a stored one, with aDatos = RUC, name, sent flag and,
// for a sent copy, its correlative and control number.
void pAbreDeclaracion(int iAccion, const QVariantList& aDatos,
                      const FormRegistry& registry = formRegistry());

// Opens the print chooser FrmTipPrnR for working (false) or sent (true) returns.
void pAbreTipoImpresion(bool bHistorico, const FormRegistry& registry = formRegistry());

// Hands a registered spool file to the viewer frmPreview: "Vprevia" (exactly)
// previews it page by page, any other mode prints it at once.
void pVerReporte(const QString& sArchivo, const QString& sModo,
                 const FormRegistry& registry = formRegistry());

// The stored value of one box of a working return (DET) or of a sent copy
// (HDET, by correlative); the text "0" when the box has no row.
QVariant fValorCasilla(db::Database& db, const QString& sCasilla, const QString& sRuc,
                       const QString& sPeriodo, const QString& sFormulario, bool bHistorico,
                       const QString& sCorrel);

} // namespace kvr
