#pragma once

#include "text_file.h"

#include <QString>
#include <QStringList>

namespace kvr::test {

// A folder of a golden case: its files read line by line, and "job.txt"
// holding the case's settings, one "name=value" a line.
struct CaseFolder {
    QString dir;

    // The lines of a file of the folder (none when it cannot be read).
    QStringList lines(const QString& name) const {
        return readTextLines(dir + u'/' + name).value_or(QStringList{});
    }
    // The value of a setting of "job.txt" ("" when it is missing).
    QString job(const QString& name) const {
        for (const QString& line : lines(QStringLiteral("job.txt"))) {
            if (line.startsWith(name + u'=')) {
                return line.mid(name.size() + 1);
            }
        }
        return {};
    }
};

} // namespace kvr::test
