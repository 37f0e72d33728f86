#pragma once

class QWidget;

namespace kvr {

// Centres a dialog over the main window by the twips rule (left cut down to
// a whole number, top the exact half-difference), on outer frame sizes.
void pCentraForm(const QWidget* mainWindow, QWidget* form);

} // namespace kvr
