#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// A database file taken from under a program that has it open: moved to
// another name of its folder, or replaced by another file (moved away and a
// copy of it put under its name, as a backup put back would be).
namespace kvr::test {

enum class Displacement { Moved, Replaced };

inline const char* nameOf(Displacement how) {
    return how == Displacement::Moved ? "moved" : "replaced";
}

// Where the file goes; the copy of a replaced file is made from it.
inline QString displacedPath(const QString& path) {
    return QFileInfo(path).path() + QStringLiteral("/apartada.db");
}

inline void displace(const QString& path, Displacement how) {
    ASSERT_TRUE(QFile::rename(path, displacedPath(path)));
    if (how == Displacement::Replaced) {
        ASSERT_TRUE(QFile::copy(displacedPath(path), path));
    }
}

// The same for a test that displaces one file in turn each way: a file
// displaced before is put back under its name first.
inline void displaceAgain(const QString& path, Displacement how) {
    if (QFile::exists(displacedPath(path))) {
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(displacedPath(path), path));
    }
    displace(path, how);
}

// The description every command that writes gives for the displaced file,
// after "Error Número : 3024\n" (or before " 3024" where a window shows the
// description first).
inline QString displacedText(const QString& path, Displacement how) {
    if (how == Displacement::Moved) {
        return QStringLiteral("La base de datos ") + path +
               QStringLiteral(" ya no está en esa ruta: fue movida, renombrada o borrada mientras "
                              "el programa la tenía abierta. No se grabó nada. Devuelva el "
                              "archivo a su lugar y vuelva a intentarlo.");
    }
    return QStringLiteral("La base de datos ") + path +
           QStringLiteral(" fue reemplazada por otro archivo mientras el programa la tenía "
                          "abierta. No se grabó nada, y lo que no se grabó ya no se puede grabar. "
                          "Salga del programa y vuelva a entrar para trabajar con el archivo que "
                          "ahora está en esa ruta.");
}

} // namespace kvr::test
