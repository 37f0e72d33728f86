#pragma once

#include "error.h"
#include "messages.h"

namespace kvr {

// The failure boxes of the return choosers: titled "Error", an OK button only.
inline const QString kErrorTitle = QStringLiteral("Error");

// "Error Número : " + number + line feed + description, the statement
// runner's text: every failure of the working-return chooser.
MessageBox errorNumberBox(const Error& e);

// Description + line feed + number (a blank before a positive one): every
// failure of the sent-return chooser (list load, registration, delete).
MessageBox errorTextBox(const Error& e);

} // namespace kvr
