#include "printout_layout.h"

#include "box_catalog.h"
#include "error.h"
#include "vb_format.h"
#include "vb_number.h"

namespace kvr {

namespace {

constexpr int kFrameAboveText = 50;
constexpr int kTopText = 350;

// A position stays within the 16-bit range the spool file's readers take.
int checked(int twips) {
    if (twips < -32768 || twips > 32767) {
        throw Error(err::Overflow);
    }
    return twips;
}

} // namespace

QString printCaption(int box) {
    const BoxDef* def = findBox(box);
    return def ? def->caption : QString();
}

QString boxNumber(int box) {
    return QStringLiteral("%1").arg(box, 3, 10, QChar(u'0'));
}

QString amountText(const cUtilitarios& util, const QString& stored) {
    const QString formatted =
        vb::Format(stored, QStringLiteral("###,###,###,##0;(###,###,###,##0)"));
    return util.AjustaNumero(formatted, vb::Val(stored) < 0 ? 17 : 16);
}

PrintPage::PrintPage(DrawingTarget& target, const cUtilitarios& util, const BoxValues& values,
                     int page)
    : target_(target), util_(util), values_(values), page_(page) {}

void PrintPage::newPage(int page) {
    target_.pageBreak();
    page_ = page;
    at(kTopText);
}

void PrintPage::at(int yTexto) {
    iYTexto_ = checked(yTexto);
    iYCuadro_ = checked(yTexto - kFrameAboveText);
}

void PrintPage::advance(int rows) {
    at(iYTexto_ + rows * kRowHeight);
}

void PrintPage::text(int x, int y, const QString& text, bool bold, double size) {
    target_.text(x, y, text, bold, size, page_);
}

void PrintPage::frame(int x1, int y1, int x2, int y2) {
    target_.frame(x1, y1, x2, checked(y2), page_);
}

void PrintPage::cell(int left, int right, int rows) {
    frame(left, iYCuadro_, right, iYCuadro_ + rows * kRowHeight);
}

void PrintPage::sectionTitle(const QString& title, const ColumnSet& set) {
    text(300, iYTexto_, title, true, 9);
    cell(set.labelLeft, set.amountRight);
}

void PrintPage::boxRow(const BoxRow& row, const ColumnSet& set) {
    boxRow(row, set, amountField(row.box));
}

void PrintPage::boxRow(const BoxRow& row, const ColumnSet& set, const QString& value) {
    text(set.labelX, iYTexto_,
         row.caption ? QString::fromUtf8(row.caption) : printCaption(row.box));
    cell(set.labelLeft, set.labelRight);
    text(set.boxX, iYTexto_, boxNumber(row.box));
    cell(set.boxLeft, set.boxRight);
    text(set.amountX, iYTexto_, value);
    cell(set.amountLeft, set.amountRight);
}

void PrintPage::boxRows(std::span<const BoxRow> rows, const ColumnSet& set) {
    for (const BoxRow& row : rows) {
        advance();
        boxRow(row, set);
    }
}

QString PrintPage::amountField(int box) const {
    return amountText(util_, values_[box]);
}

} // namespace kvr
