/*
 * Takes a database file from under a command that writes, at a chosen moment, and then checks both
 * files. The constructor saves the file's bytes. For BeforeCommand it displaces the file at once;
 * otherwise it starts a JournalWatch whose callback reaches Armed::seen, which displaces the file
 * once. Displacing renames the file to displacedPath and, when the file is Replaced, writes the
 * saved bytes back under the old name. The checks compare the path and the displaced file with
 * those saved bytes, and putBack returns the displaced file to its name.
 */
#include "displaced_database.h"

#include "file_bytes.h"
#include "journal_watch.h"

#include <cstdio>
#include <optional>

namespace kvr::test {

// The state shared with the watch callback. It lives on the heap so the reference the callback
// holds stays valid.
struct DisplacedDuringCommand::Armed {
    QStringList journalNames; // the journal of the file, by every name SQLite may give it
    QString path;
    QByteArray before; // the file as it was when armed
    Displacement how;
    Moment moment;
    bool done = false;
    bool displaced = false;
    std::optional<JournalWatch> watch;

    void displace() {
        // done is set first, so a failed rename is never tried again on a later event, and
        // displaced stays false.
        done = true;
        const QByteArray from = QFile::encodeName(path);
        const QByteArray to = QFile::encodeName(displacedPath(path));
        if (std::rename(from.constData(), to.constData()) != 0) {
            return;
        }
        if (how == Displacement::Replaced) {
            QFile copy(path);
            // The copy is made from the bytes saved when arming, not from the current file, so the
            // path never holds what the command wrote. A short write leaves displaced false.
            if (!copy.open(QIODevice::WriteOnly) || copy.write(before) != before.size()) {
                return;
            }
        }
        displaced = true;
    }

    // A write transaction's first page makes its journal; a commit removes
    // it once the file holds the commit.
    void seen(JournalEvent event, const QString& journal) {
        // WhileWriting acts when the journal is opened, that is, at the first page written.
        // AtCommit acts when the journal is being removed, once the file holds the commit.
        const JournalEvent at =
            moment == Moment::WhileWriting ? JournalEvent::Opened : JournalEvent::Removing;
        // Events for other files' journals are ignored, and only the first matching event acts.
        if (!done && event == at && journalNames.contains(journal)) {
            displace();
        }
    }
};

const char* nameOf(Moment moment) {
    switch (moment) {
    case Moment::BeforeCommand:
        return "before the command";
    case Moment::WhileWriting:
        return "while writing";
    case Moment::AtCommit:
        return "at the commit";
    }
    return "";
}

QString committedAwayText(const QString& path, Displacement how) {
    if (how == Displacement::Moved) {
        return QStringLiteral("La base de datos ") + path +
               QStringLiteral(" ya no está en esa ruta: fue movida, renombrada o borrada mientras "
                              "se grababa. Lo grabado quedó en ese archivo y no en esa ruta. "
                              "Devuelva el archivo a su lugar y compruebe lo grabado antes de "
                              "volver a intentarlo.");
    }
    return QStringLiteral("La base de datos ") + path +
           QStringLiteral(" fue reemplazada por otro archivo mientras se grababa. Lo grabado quedó "
                          "en el archivo reemplazado y no en el que ahora está en esa ruta. Salga "
                          "del programa y vuelva a entrar para trabajar con el archivo que ahora "
                          "está en esa ruta.");
}

// At the commit the writes are already in the file that went away; at earlier moments nothing was
// written.
QString toldText(const QString& path, Displacement how, Moment moment) {
    return moment == Moment::AtCommit ? committedAwayText(path, how) : displacedText(path, how);
}

DisplacedDuringCommand::DisplacedDuringCommand(const QString& path, Displacement how, Moment moment)
    : armed_(std::make_unique<Armed>()) {
    armed_->path = path;
    armed_->how = how;
    armed_->moment = moment;
    armed_->journalNames = journalNamesOf(path);
    QFile file(path);
    // An unreadable file fails the expectation but goes on, with empty saved bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    armed_->before = file.readAll();
    if (moment == Moment::BeforeCommand) {
        displace(path, how);
        armed_->done = true;
        // For Moved, success is read from the path being gone; Replaced counts as displaced once
        // displace() returns.
        armed_->displaced = !QFileInfo(path).exists() || how == Displacement::Replaced;
        return;
    }
    Armed& armed = *armed_;
    // The callback captures the heap object, not this object.
    armed_->watch.emplace(
        [&armed](JournalEvent event, const QString& journal) { armed.seen(event, journal); });
}

DisplacedDuringCommand::~DisplacedDuringCommand() = default;

bool DisplacedDuringCommand::displaced() const {
    return armed_->displaced;
}

bool DisplacedDuringCommand::pathHoldsNothingWritten() const {
    if (armed_->how == Displacement::Moved) {
        return !QFileInfo::exists(armed_->path);
    }
    return fileBytes(armed_->path) == armed_->before;
}

bool DisplacedDuringCommand::fileThatWentIsAsItWas() const {
    return fileBytes(displacedPath(armed_->path)) == armed_->before;
}

testing::AssertionResult DisplacedDuringCommand::filesAsExpected() const {
    QStringList faults;
    if (!pathHoldsNothingWritten()) {
        faults << QStringLiteral("the path holds what the command wrote");
    }
    const bool asItWas = fileThatWentIsAsItWas();
    // The displaced file should match the saved bytes except at AtCommit. For example, AtCommit
    // with unchanged bytes reports that no commit was held.
    if (asItWas != (armed_->moment != Moment::AtCommit)) {
        faults << (asItWas ? QStringLiteral("the file that went at the commit holds no commit")
                           : QStringLiteral("the file that went is not as it was"));
    }
    if (faults.isEmpty()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << faults.join(QStringLiteral("; ")).toStdString();
}

void DisplacedDuringCommand::putBack() const {
    // The replacement is removed first, because QFile::rename will not overwrite an existing file.
    QFile::remove(armed_->path);
    EXPECT_TRUE(QFile::rename(displacedPath(armed_->path), armed_->path));
}

// For example, (Moved, WhileWriting) becomes "moved_while_writing".
std::string nameOfCase(const testing::TestParamInfo<DuringCommand>& info) {
    QString name = QString::fromLatin1(nameOf(std::get<0>(info.param))) + u' ' +
                   QString::fromLatin1(nameOf(std::get<1>(info.param)));
    return name.replace(u' ', u'_').toStdString();
}

} // namespace kvr::test
