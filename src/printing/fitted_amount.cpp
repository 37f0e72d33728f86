#include "fitted_amount.h"

#include "vb_text.h"

namespace kvr {

QString fitAmount(const cUtilitarios& util, const QString& text, int width, int x, int leftEdge) {
    // The characters that stand clear of the edge: right-aligned, the
    // figure's first character stands at x + (width - characters) characters,
    // furthest left at the paper's width.
    const int room = (x + width * kPaperCharTwips - leftEdge - kCellMargin) / kPaperCharTwips;
    const QString trimmed = vb::Trim(text);
    return util.AjustaNumero(trimmed.size() > room ? withoutThousandsSeparators(trimmed) : trimmed,
                             width);
}

} // namespace kvr
