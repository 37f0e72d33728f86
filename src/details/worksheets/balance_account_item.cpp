/*
 * Builds and reads the fixed-position item text of one trial balance account, using the widths the
 * header declares.
 */
#include "balance_account_item.h"

#include "vb_text.h"

namespace kvr::details::balance_item {

namespace {

// Always emits fourteen 20-character slots: a missing amount is padded as empty text, and amounts
// past the fourteenth are ignored.
QString amountSlots(const cUtilitarios& util, const QStringList& amounts) {
    QString text;
    for (int k = 0; k < kAmountCount; ++k) {
        text += util.AjustaNumero(k < amounts.size() ? amounts.at(k) : QString(), kAmountWidth);
    }
    return text;
}

} // namespace

QString build(const cUtilitarios& util, const QString& code, const QString& description,
              const QStringList& amounts, const QString& kind) {
    return util.AjustaTexto(code, kCodeWidth) + util.AjustaTexto(description, kDescriptionWidth) +
           amountSlots(util, amounts) + util.AjustaNumero(kind, kKindWidth);
}

QString withAmounts(const cUtilitarios& util, const QString& item, const QStringList& amounts) {
    return vb::Left(item, kHeadWidth) + amountSlots(util, amounts) + vb::Right(item, kKindWidth);
}

QString code(const QString& item) {
    return vb::Trim(vb::Left(item, kCodeWidth));
}

QString shortCode(const QString& item) {
    return vb::Trim(vb::Left(item, 4));
}

QString amount(const QString& item, int k) {
    // Mid counts from 1, so slot k starts at 89 + 20k: slot 0 covers characters 89-108 and slot 13
    // covers 349-368.
    return vb::Trim(vb::Mid(item, kHeadWidth + 1 + kAmountWidth * k, kAmountWidth));
}

QString kind(const QString& item) {
    return vb::Trim(vb::Right(item, kKindWidth));
}

} // namespace kvr::details::balance_item
