#pragma once

#include <QString>

namespace kvr::mendero {

// Trace.txt in SysPath: one header query per line, appended on every run and
// never read by the system.
inline const QString kTraceFileName = QStringLiteral("Trace.txt");

// The size Trace.txt is kept under: before a line would take it past the
// limit, only the newest lines that fill half of it are kept.
inline constexpr qint64 kTraceLimitBytes = 1024 * 1024;

// Appends `text` as one line to the trace file in `folder` (any spelling of
// its name); raises Error 75 when the file cannot be written.
void pGrabaTraza(const QString& folder, const QString& text, qint64 limitBytes = kTraceLimitBytes);

} // namespace kvr::mendero
