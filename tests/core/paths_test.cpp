/*
 * Tests path helpers. Backslashes and doubled separators collapse into single forward slashes, and
 * a final separator is added to any path but an empty one. A name resolves to an existing entry of
 * any case, or stays as it was given. A file name read from data is joined to its folder only when
 * it is one plain name.
 */
#include "paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Paths, SeparatorsAreNormalized) {
    EXPECT_EQ(kvr::paths::normalize(QStringLiteral("C:\\KVR\\\\TMP//x")), "C:/KVR/TMP/x");
    EXPECT_EQ(kvr::paths::withFinalSeparator(QStringLiteral("/opt/kvr")), "/opt/kvr/");
    EXPECT_EQ(kvr::paths::withFinalSeparator(QStringLiteral("/opt/kvr\\\\")), "/opt/kvr/");
    EXPECT_EQ(kvr::paths::withFinalSeparator(QString()), "");
}

TEST(Paths, NamesResolveWithoutRegardToCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
    const QString folder = dir.path() + u'/';
    // "TMP" finds the existing "tmp"; "RPT" matches nothing and comes back as spelt.
    EXPECT_EQ(kvr::paths::resolveCaseInsensitive(folder, QStringLiteral("TMP")), folder + "tmp");
    EXPECT_EQ(kvr::paths::resolveCaseInsensitive(folder, QStringLiteral("RPT")), folder + "RPT");
}

TEST(Paths, FileNamesFromDataStayInTheirFolder) {
    EXPECT_EQ(kvr::paths::confinedFile(QStringLiteral("/kvr/RPT"), QStringLiteral("00000001.PRN")),
              QStringLiteral("/kvr/RPT/00000001.PRN"));
    for (const char* bad : {"", ".", "..", "../x.PRN", "a/b", "a\\b"}) {
        EXPECT_FALSE(kvr::paths::confinedFile(QStringLiteral("/kvr/RPT"), QString::fromUtf8(bad)))
            << bad;
    }
}

} // namespace
