#pragma once

class QFontMetrics;
class QLabel;

namespace kvr {

// The pixels the accents of the capitals (Á, É, Í, Ó, Ú, Ñ, Ü) stand above
// the ascent of the font: a text is laid out by its ascent, so a control as
// high as its text leaves them no room.
int accentOverhang(const QFontMetrics& metrics);

// A label drawn in a frame (a description, a figure, a heading over cells)
// keeps that room around its text within the frame, so that "GESTIÓN" shows
// its accent whole whatever the label's text.
void keepRoomForAccents(QLabel& label);

} // namespace kvr
