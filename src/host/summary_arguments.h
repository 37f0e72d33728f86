#pragma once

#include <QString>

namespace kvr::host {

// The file marker the host puts in the summary's file names.
inline const QString kSummaryMarker = QStringLiteral("E");

// The one-string argument of mendero, 36 characters by position: the document
// type in two digits (06, the RUC), the RUC filled with blanks to 15, the form
// (4), the period as yyyymm with month "00" for an annual period (6), the file
// marker (1) and the control number in eight digits. A field that comes too
// long is cut to its width, so no field shifts the next.
QString summaryJobArguments(const QString& ruc, const QString& formulario, const QString& periodo,
                            const QString& marker, const QString& control);

} // namespace kvr::host
