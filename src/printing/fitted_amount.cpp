#include "fitted_amount.h"

#include "vb_text.h"

namespace kvr {

QString fitAmount(const cUtilitarios& util, const QString& text, int width, int x, int leftEdge) {
    // The characters that stand clear of the edge: the cell's last character
    // ends at x + width characters.
    const int room = (x + width * kCharTwips - leftEdge - kCellMargin) / kCharTwips;
    const QString trimmed = vb::Trim(text);
    return util.AjustaNumero(trimmed.size() > room ? withoutThousandsSeparators(trimmed) : trimmed,
                             width);
}

} // namespace kvr
