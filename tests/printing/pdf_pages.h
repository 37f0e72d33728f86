#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace kvr::test {

// The pages of a PDF file: its "/Type /Page" objects; -1 when it cannot be read.
inline int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace kvr::test
