#pragma once

#include <QString>

// The rules of the preview window frmVPrevia without its widgets: the page
// indicator, where the viewport and the scroll bars go when the window is
// resized, and the scroll ranges and placing of the page shown. Sizes are
// twips.
namespace kvr {

// The page box: 11175 x 15900 twips.
inline constexpr int kPageBoxWidth = 11175;
inline constexpr int kPageBoxHeight = 15900;
inline constexpr int kScrollBarWidth = 235;

// "n/N", no blanks.
QString pageIndicator(int hojaActual, int totalHojas);

// A key typed in the page box: digits and Backspace are kept, any other
// key is dropped (0).
int pageBoxKey(int key);
// The page a text typed in the page box asks for: its leading number when it
// is one of the pages 1 to `totalHojas`, else 0 (none).
int typedPage(const QString& text, int totalHojas);

// Form_Resize: the viewport picFondo, the vertical bar vsbPic and the
// horizontal bar hsbPrevia for a window of width W and height H whose
// toolbar is T high and horizontal bar B high. No width or height is ever
// below 0 (a window smaller than the margins, or minimised, gets empty
// controls rather than negative ones).
struct PreviewLayout {
    double vsbLeft = 0;
    double vsbHeight = 0;
    double fondoWidth = 0;
    double fondoHeight = 0;
    double hsbWidth = 0;
    double hsbTop = 0;
};
PreviewLayout previewLayout(double W, double H, double T, double B);

// pCuadre: the vertical range lets the page scroll until 1000 twips of the
// viewport remain below its bottom (never below 0); the horizontal range is
// 0 when the viewport is wider than 11000 twips, else 2000; the page is
// centred when narrower than the viewport, else at left 0.
struct PreviewScroll {
    int vsbMax = 0;
    int hsbMax = 0;
    double pageLeft = 0;
};
PreviewScroll pCuadre(double pageWidth, double pageHeight, double fondoWidth, double vsbHeight);

} // namespace kvr
