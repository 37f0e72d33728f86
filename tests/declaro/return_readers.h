#pragma once

#include <QString>
#include <QStringList>

namespace kvr::test {

// What the readers of a working return other than its form show and print
// of it, each over a connection of its own to the database at `path`, as
// vprevia and declaro's print chooser open it: the preview with its annexes
// (every command of every page shown) and the print-out with its annexes
// (every line of its spool file).
QStringList whatReadersShow(const QString& path, const QString& ruc);

} // namespace kvr::test
