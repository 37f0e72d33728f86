#include "ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class IniFile : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("NOVRA.INI"));
};

TEST_F(IniFile, ReadsWithPrivateProfileRules) {
    writeFile(path, "; comentario\n[Otros]\nSysPath=/x/\n[options]\n"
                    " SysPath =  /opt/kvr/  \nDBName=\"kvr.mdb\"\nSysUser=\n");
    using kvr::ini::readProfileString;
    EXPECT_EQ(readProfileString(path, "Options", "SYSPATH"), "/opt/kvr/");
    EXPECT_EQ(readProfileString(path, "Options", "DBName"), "kvr.mdb");
    EXPECT_EQ(readProfileString(path, "Options", "SysUser", "nadie"), "");
    EXPECT_EQ(readProfileString(path, "Options", "DBPath", "def"), "def");
    EXPECT_EQ(readProfileString(path, "Falta", "SysPath", "def"), "def");
    EXPECT_EQ(readProfileString(dir.filePath("missing.ini"), "Options", "SysPath", "d"), "d");
}

TEST_F(IniFile, WritesOneKeyInPlace) {
    writeFile(path, "[Options]\r\nSysPath=/opt/kvr/\r\nSystemDB=viejo\r\nDBName=kvr.db\r\n\r\n"
                    "[Otros]\r\nSystemDB=queda\r\n");
    ASSERT_TRUE(kvr::ini::writeProfileString(path, "options", "systemdb", "/opt/kvr/NOVRA.MDW"));
    EXPECT_EQ(readFile(path), "[Options]\r\nSysPath=/opt/kvr/\r\nsystemdb=/opt/kvr/NOVRA.MDW\r\n"
                              "DBName=kvr.db\r\n\r\n[Otros]\r\nSystemDB=queda\r\n");

    ASSERT_TRUE(kvr::ini::writeProfileString(path, "Options", "SysUser", "ana"));
    EXPECT_EQ(kvr::ini::readProfileString(path, "Options", "SysUser"), "ana");
    EXPECT_TRUE(readFile(path).contains("DBName=kvr.db\r\nSysUser=ana\r\n\r\n[Otros]"));

    ASSERT_TRUE(kvr::ini::writeProfileString(path, "Nueva", "Clave", "1"));
    EXPECT_EQ(kvr::ini::readProfileString(path, "Nueva", "Clave"), "1");
    EXPECT_EQ(kvr::ini::readProfileString(path, "Otros", "SystemDB"), "queda");
}

TEST_F(IniFile, WritingCreatesTheFileAndItsFolder) {
    const QString nested = dir.filePath(QStringLiteral("win/NOVRA.INI"));
    ASSERT_TRUE(kvr::ini::writeProfileString(nested, "Options", "SysPath", "/opt/kvr/"));
    EXPECT_EQ(readFile(nested), "[Options]\nSysPath=/opt/kvr/\n");
}

TEST_F(IniFile, NovraIsFoundInTheWindowsFolder) {
    const QByteArray previous = qgetenv("KVR_WINDIR");
    qputenv("KVR_WINDIR", dir.path().toUtf8());
    EXPECT_EQ(kvr::ini::novraIniPath(), dir.path() + "/NOVRA.INI");
    writeFile(dir.filePath("novra.ini"), "[Options]\n");
    QFile::remove(path);
    EXPECT_EQ(kvr::ini::novraIniPath(), dir.path() + "/novra.ini");
    qunsetenv("KVR_WINDIR");
    EXPECT_TRUE(kvr::ini::windowsFolder().endsWith("/.config/kvr/"));
    if (!previous.isEmpty()) {
        qputenv("KVR_WINDIR", previous);
    }
}

} // namespace
