#pragma once

#include <QString>

namespace kvr::host {

// The file marker the host puts in the summary's file names.
inline const QString kSummaryMarker = QStringLiteral("E");

// The one-string argument the host starts mendero with, written by mendero's
// own layout of it: the document type 06 (the RUC), the RUC, the form, the
// period as yyyymm with month "00" for an annual period, the file marker and
// the control number.
QString summaryJobArguments(const QString& ruc, const QString& formulario, const QString& periodo,
                            const QString& marker, const QString& control);

} // namespace kvr::host
