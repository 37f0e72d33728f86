// Why a file could not be written, as the user is told it: found on the
// disk as this user meets it, with what to do.
#include "acting_as_another_user.h"
#include "file_write_failure.h"
#include "whole_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

TEST(FileWriteFailure, TellsTheCauseTheDiskShowsThisUser) {
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(root).mkdir("cerrada"));
    ASSERT_TRUE(QFile::setPermissions(root, QFile::Permissions(0x7777)));
    const QString owned = root + "/resumen.PRN";
    {
        QFile file(owned);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(owned, QFile::Permissions(0x6444)));
    ASSERT_TRUE(QFile::setPermissions(root + "/cerrada", QFile::Permissions(0x7555)));
    const QString owner = QFileInfo(owned).owner();
    const struct {
        const char* name;
        QString path;
        bool noRoom;
        int number;
        QString text;
    } cases[] = {
        {"no room", root + "/nuevo.txt", true, 3026, "No hay suficiente espacio en el disco."},
        {"no folder", root + "/falta/nuevo.txt", false, 76,
         "No se encontró la carpeta " + root + "/falta."},
        {"another user's file", owned, false, 75,
         "El archivo " + owned + " es del usuario " + owner +
             " y usted no tiene permiso para modificarlo. Pida a ese usuario, o a quien "
             "administre el equipo, que le dé permiso o lo borre, y vuelva a intentarlo."},
        {"a folder closed to this user", root + "/cerrada/nuevo.txt", false, 75,
         "No se puede escribir en la carpeta " + root +
             "/cerrada. Pida permiso de escritura en esa carpeta y vuelva a intentarlo."},
        {"nothing better known", root + "/nuevo.txt", false, 75,
         "No se pudo escribir el archivo " + root + "/nuevo.txt."},
    };
    const test::ActingAsAnotherUser other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Error failure = fileWriteFailure(c.path, c.noRoom);
        EXPECT_EQ(failure.number(), c.number);
        EXPECT_EQ(failure.description(), c.text);
    }
    // The whole-file writer leaves such a file as it is, as it would for
    // that user however the folder lets names be replaced.
    WholeFileWriter writer(owned);
    EXPECT_FALSE(writer.write("otro") && writer.commit());
    EXPECT_EQ(QFileInfo(owned).size(), 0);
}

} // namespace
