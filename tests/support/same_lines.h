#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace kvr::test {

// Compares a file's lines with the expected ones and names the first line
// that differs.
inline void expectSameLines(const QStringList& expected, const QStringList& actual,
                            const QString& what) {
    const qsizetype n = std::max(expected.size(), actual.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString want = i < expected.size() ? expected.at(i) : QStringLiteral("<none>");
        const QString got = i < actual.size() ? actual.at(i) : QStringLiteral("<none>");
        if (want != got) {
            ADD_FAILURE() << what.toStdString() << " line " << (i + 1) << "\n  expected: ["
                          << want.toStdString() << "]\n  actual:   [" << got.toStdString() << "]";
            return;
        }
    }
}

} // namespace kvr::test
