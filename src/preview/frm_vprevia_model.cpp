/*
 * Pure twips arithmetic behind the preview window: the page indicator text, the page-box key
 * filter and the typed page, the placing of the viewport and bars on resize, and the scroll ranges
 * with the page's left edge.
 */
#include "frm_vprevia_model.h"

#include "utilitarios.h"
#include "vb_number.h"

#include <algorithm>
#include <cmath>

namespace kvr {

QString pageIndicator(int hojaActual, int totalHojas) {
    return QString::number(hojaActual) + u'/' + QString::number(totalHojas);
}

int pageBoxKey(int key) {
    return (key >= '0' && key <= '9') || key == kKeyBackspace ? key : 0;
}

int typedPage(const QString& text, int totalHojas) {
    const double page = vb::Val(text);
    // Val reads the leading number and the cast truncates it: with 5 pages, "3.7" gives 3, while
    // "0" or "9" gives 0.
    return page >= 1 && page <= totalHojas ? static_cast<int>(page) : 0;
}

PreviewLayout previewLayout(double W, double H, double T, double B) {
    const auto atLeast0 = [](double v) { return std::max(0.0, v); };
    PreviewLayout l;
    l.vsbLeft = atLeast0(W - (kScrollBarWidth + 100));
    l.vsbHeight = atLeast0(H - (T + B + 400));
    l.fondoWidth = atLeast0(W - (kScrollBarWidth + 200));
    l.fondoHeight = atLeast0(H - (T + B + 400));
    l.hsbWidth = atLeast0(W - (kScrollBarWidth + 100));
    l.hsbTop = atLeast0(H - (T + B + 400));
    return l;
}

PreviewScroll pCuadre(double pageWidth, double pageHeight, double fondoWidth, double vsbHeight) {
    PreviewScroll s;
    // For example, a 15900-twip page and a 6000-twip bar give 15900 − 5000 = 10900.
    s.vsbMax = std::max(0, static_cast<int>(std::lround(pageHeight - (vsbHeight - 1000))));
    s.hsbMax = fondoWidth > 11000 ? 0 : 2000;
    const double d = (fondoWidth - pageWidth) / 2;
    s.pageLeft = d > 0 ? d : 0;
    return s;
}

} // namespace kvr
