#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>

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

// When, in a command that writes, the file is taken from under it.
enum class Moment {
    BeforeCommand, // before the command begins
    WhileWriting,  // once the command has written its first page (its journal is made)
    AtCommit,      // once the commit has written the file, before the command is told done
};

const char* nameOf(Moment moment);

// The description a command gives when the file was taken from under it
// once its commit had written the file: the writes are in the file that went
// away, not in the one at the path.
QString committedAwayText(const QString& path, Displacement how);

// What a command tells for the file displaced `how` at `moment`, after
// "Error Número : 3024\n": nothing written, or written into the file that
// went away.
QString toldText(const QString& path, Displacement how, Moment moment);

// Takes the database file at `path` from under the next command of this
// process that writes into it, `how` and at `moment` (at once for
// BeforeCommand), once. A file that replaces it in the middle of a command
// is a copy of the file as it was when this was made, so the path never
// holds what the command wrote. The moments are seen through JournalWatch.
// Moved and replaced, while a command writes and at its commit: the cases
// of a test over a command that writes (a parameter of testing::Combine), and
// their names ("moved_while_writing").
using DuringCommand = std::tuple<Displacement, Moment>;
inline auto duringCommand() {
    return testing::Combine(testing::Values(Displacement::Moved, Displacement::Replaced),
                            testing::Values(Moment::WhileWriting, Moment::AtCommit));
}
std::string nameOfCase(const testing::TestParamInfo<DuringCommand>& info);

class DisplacedDuringCommand {
public:
    DisplacedDuringCommand(const QString& path, Displacement how, Moment moment);
    ~DisplacedDuringCommand();
    DisplacedDuringCommand(const DisplacedDuringCommand&) = delete;
    DisplacedDuringCommand& operator=(const DisplacedDuringCommand&) = delete;

    // Whether the file was taken away (a test that expects it asserts it).
    bool displaced() const;
    // Nothing the command wrote is at the path: no file there (moved), or
    // the copy put there as it was put (replaced), byte for byte.
    bool pathHoldsNothingWritten() const;
    // The file the command opened, now under displacedPath(), byte for byte
    // as it was when this was made: the command was rolled back.
    bool fileThatWentIsAsItWas() const;
    // Both of the above as the moment leaves them: nothing written at the
    // path, and the file that went as it was unless it went at the commit
    // (it then holds the commit).
    testing::AssertionResult filesAsExpected() const;
    // The file that went put back under its name, whatever stands there:
    // the connections that opened it reach it there again.
    void putBack() const;

    struct Armed;

private:
    std::unique_ptr<Armed> armed_;
};

} // namespace kvr::test
