#pragma once

class QSize;
class QWidget;

namespace kvr {

// The largest inner size a window opens with: what the screen it stands on
// leaves free (its available geometry, without the desktop's panels) inside
// a window's frame and title bar, and never more than the smallest screen the
// program is drawn for (1024 x 768) leaves. A window whose content needs more
// shows it in a scrolling area.
QSize largestWindowSize(const QWidget& window);

// Gives a window the size asked for, no larger than largestWindowSize.
void resizeWithinScreen(QWidget& window, QSize size);

// Moves a top-level window, frame and title bar included, back within the
// free part of its screen where it stands partly outside it (the left and
// top edges kept in sight when it is larger).
void keepOnScreen(QWidget& window);

// Centres a dialog over the main window by the twips rule (left cut down to
// a whole number, top the exact half-difference), on outer frame sizes, then
// keeps it within its screen (keepOnScreen).
void pCentraForm(const QWidget* mainWindow, QWidget* form);

// The logical dots per inch of the screen the widget stands on (96 when it
// has none yet).
double dotsPerInch(const QWidget* widget);

// Gives a window its laid-out size, kept in twips, no larger than
// largestWindowSize.
void resizeInTwips(QWidget* window, int widthTwips, int heightTwips);

// Shows a top-level window and draws it at once: waits (at most
// `timeoutMs`) until the window system has exposed it, paints the whole
// window and hands the drawing (and a pointer just changed) to the window
// system. For a window that is shown before a step that may block the event
// loop, so the user sees it drawn rather than an empty frame. User input that
// arrives meanwhile waits for the event loop.
void showPainted(QWidget* window, int timeoutMs = 2000);

} // namespace kvr
