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

// The pages of a PDF file laid out wider than high.
inline int pdfLandscapePages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QString text = QString::fromLatin1(file.readAll());
    int landscape = 0;
    const QRegularExpression box("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]");
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        landscape += m.captured(1).toDouble() > m.captured(2).toDouble() ? 1 : 0;
    }
    return landscape;
}

} // namespace kvr::test
