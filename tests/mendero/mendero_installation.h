#pragma once

#include "case_rows.h"
#include "clock.h"
#include "ini_file.h"
#include "mendero_run.h"
#include "messages.h"
#include "text_file.h"
#include "upgraded_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace kvr::test {

// An installation mendero runs in: the upgraded database, NOVRA.INI naming
// its folder, an RPT folder and the "tmp" folder, a fixed clock, scripted
// messages and a lock file of its own.
struct MenderoInstallation {
    UpgradedDatabase database;
    ScriptedMessages messages;
    FixedClock clock{QDateTime(QDate(2007, 3, 28), QTime(9, 5, 7))};
    QTemporaryDir lockFolder;
    QStringList log;
    int printersOpened = 0; // how often a run opened its printer

    MenderoInstallation() {
        QDir(folder()).mkdir(QStringLiteral("RPT"));
        ini::writeProfileString(iniPath(), "Options", "DBPath", folder());
        ini::writeProfileString(iniPath(), "Options", "SysUser", "ADMIN");
    }

    QString folder() const { return database.folder(); }
    QString iniPath() const { return folder() + "NOVRA.INI"; }
    QString lockPath() const { return lockFolder.path() + "/mendero.lock"; }

    int run(const QStringList& arguments) { return run(arguments, messages); }
    // A run whose boxes go to `told`.
    int run(const QStringList& arguments, Messages& told) {
        mendero::MenderoSetup setup(told, clock, iniPath(), lockPath());
        setup.openOptions = {200};
        setup.log = [this](const QString& line) { log << line; };
        setup.openPrinter = [this]() -> std::unique_ptr<mendero::TextPrintDevice> {
            ++printersOpened;
            return nullptr;
        };
        return mendero::runMendero(setup, arguments);
    }

    QStringList messageTexts() const {
        QStringList texts;
        for (const MessageBox& box : messages.shown()) {
            texts << box.text;
        }
        return texts;
    }

    int spoolRows() { return database.db().scalar("SELECT count(*) FROM SPOOL").toInt(); }

    // Every file of the installation but the database, by its path inside
    // the folder, with a digest of its bytes.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> out;
        QDirIterator it(folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(folder()).relativeFilePath(path);
            if (name.startsWith("kvr.db")) {
                continue;
            }
            QFile file(path);
            // What is no regular file (a pipe, a link to a device) is named, not read.
            if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
                out[name] = QByteArrayLiteral("<no regular file>");
                continue;
            }
            out[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        }
        return out;
    }
};

// A case folder of cases/ whose rows are stored in an installation.
struct StoredCase {
    QString dir;      // with its final "/"
    QString argument; // the argument string of the run
    // Positions 18 to 36 of the argument: the name of the run's files.
    QString base() const { return argument.mid(17, 19); }
};

inline StoredCase storeCase(MenderoInstallation& installation, const QString& name) {
    StoredCase out;
    out.dir = QStringLiteral(KVR_MENDERO_CASES_DIR "/") + name + u'/';
    out.argument = readTextLines(out.dir + "argument.txt").value().first();
    insertCaseRows(installation.database.db(), readTextLines(out.dir + "rows.txt").value());
    return out;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace kvr::test
