#pragma once

#include "utilitarios.h"

#include <QString>

// An amount in a fixed cell of the print-outs and the preview: right-aligned
// in the cell's width by AjustaNumero, and clear of what stands at the cell's
// left on the same line.
namespace kvr {

// What one character of the print-outs' Courier New takes at 8 points, in
// twips: 96 on paper and up to 100 on a screen. A cell is reckoned with both:
// a text ends furthest right on the screen, and a figure right-aligned by the
// blanks before it starts furthest left on paper, so a figure clear of its
// neighbours at both widths is clear on either.
inline constexpr int kCharTwips = 100;
inline constexpr int kPaperCharTwips = 96;
// The least blank left between a figure and the edge at its left.
inline constexpr int kCellMargin = 20;

// Where a text written at `x` ends: the edge a figure after it on the same
// line stays clear of.
inline int textEnd(int x, const QString& text) {
    return x + static_cast<int>(text.size()) * kCharTwips;
}

// `text` fitted with AjustaNumero to `width` characters, to be written at
// `x`, for a cell whose left edge (its rule, or the end of the text before
// it on the line) stands at `leftEdge`: a number whose first character would
// come within kCellMargin of that edge with its thousands separators, at the
// paper's width, is given without them. No digit is lost.
QString fitAmount(const cUtilitarios& util, const QString& text, int width, int x, int leftEdge);

} // namespace kvr
