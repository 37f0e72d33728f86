#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <vector>
#include <zip.h>

namespace kvr::test {

// One file of a ZIP archive a test writes: its name inside the archive and
// its bytes.
struct ZipEntry {
    QString name;
    QByteArray bytes;
};

// Writes a ZIP archive at `path` holding the entries, in order, named as
// given (folders, "../" and absolute names included).
inline void writeZipArchive(const QString& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(archive) << error;
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.constData(),
                                                 static_cast<zip_uint64_t>(entry.bytes.size()), 0);
        EXPECT_GE(zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8),
                  0)
            << entry.name.toStdString();
    }
    EXPECT_EQ(zip_close(archive), 0);
}

} // namespace kvr::test
