#pragma once

#include <cmath>

// Window and printer positions are kept in twips (1440 per inch), as the
// forms were laid out; they become pixels only when drawn.
namespace kvr::twips {

inline constexpr int kPerInch = 1440;

inline int toPixels(double twips, double dotsPerInch) {
    return static_cast<int>(std::lround(twips * dotsPerInch / kPerInch));
}

inline double fromPixels(int pixels, double dotsPerInch) {
    return pixels * kPerInch / dotsPerInch;
}

// Where a form of width w and height h stands centred over a window of width
// W and height H: the left is the half-difference cut down to the whole
// number at or below it (negative when the form is wider), the top the exact
// half-difference.
struct Centred {
    double left;
    double top;
};

inline Centred centredOver(double W, double H, double w, double h) {
    return {std::floor((W - w) / 2), (H - h) / 2};
}

} // namespace kvr::twips
