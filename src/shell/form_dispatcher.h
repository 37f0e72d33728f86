#pragma once

#include "detail_form.h"
#include "utilitarios.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace kvr {

// Opens the assistant, list or detail dialog named by `sClave` (one of 41
// keys, compared exactly: case counts), hands it the return's identity and
// the key's values as its members, shows it modally and gives back its
// result: a text or a double, the empty text for a key without a result. An
// unknown key, or a dialog that is not part of the program yet, opens nothing
// and gives an invalid QVariant (empty).
// Raises Error 9 for an element missing from aValores, 6 for an iAccion that
// does not fit a byte member and 13 for an element that is no number where a
// number is needed.
QVariant fAbreFormulario(const QString& sRuc, int iAccion, const QString& sClave,
                         const QString& sValor1, const QString& sValor2, bool bHistorico,
                         const QString& sCorrel, const QVariantList& aValores,
                         const cUtilitarios& util, const FormRegistry& registry);

// The result as the callers write it into a box: "" for empty, a double's decimal text.
QString dispatchResultText(const QVariant& result);

// What a key's dialog gives back.
enum class DispatchResult {
    None,
    Text,      // a text member or the text of a text box
    Double,    // a number member
    TwoLabels, // the captions of lblTotalGastoCosto and lblTotMtoRet, each fitted to 30
};

// One row of the key table: the dialog a key opens, the members set on it in
// the order they are set (with the type each is set as) and its result.
struct DispatchRow {
    QString key;
    QString dialog;
    std::vector<MemberDecl> members;
    DispatchResult result = DispatchResult::None;
    QString resultMember; // Text and Double: the member or text box read
};

// The key table in comparison order.
const std::vector<DispatchRow>& dispatcherRows();

// The keys in comparison order, and the dialog each opens.
QStringList dispatcherKeys();
QString dialogOfKey(const QString& key);

} // namespace kvr
