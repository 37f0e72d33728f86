#include "installation.h"

#include "db_database.h"
#include "demo_reference.h"
#include "demo_return.h"
#include "error.h"
#include "folder_making.h"
#include "host_tables.h"
#include "ini_file.h"
#include "lock_file.h"
#include "paths.h"
#include "sent_tables.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvr::host {

namespace {

void addDemoRows(db::Database& db) {
    const QString cont = QStringLiteral("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) "
                                        "VALUES (6, ?, ?, ?)");
    db.execute(cont, {kDemoRuc, kDemoUser, QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C.")});
    db.execute(cont, {QStringLiteral("20000000001"), kDemoUser,
                      QStringLiteral("COMERCIAL ANDINA S.R.L.")});
    db.execute(QStringLiteral("INSERT INTO CLAVES VALUES (?, '0')"), {kDemoUser});
    const QString error = QStringLiteral("INSERT INTO ERROR VALUES (?, ?)");
    db.execute(error, {QStringLiteral("0008"),
                       QStringLiteral("Debe ingresar los apellidos y nombres o la razón social.")});
    db.execute(error,
               {QStringLiteral("0039"),
                QStringLiteral("Debe seleccionar el departamento, la provincia y el distrito.")});
    db.execute(error, {QStringLiteral("0151"), QStringLiteral("La declaración fue grabada.")});
    // A few locations: departments (030), provinces (031, with their two zone
    // flag strings) and districts (001); upgrado adds its own.
    const QString param = QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?, '000')");
    const std::vector<std::pair<QString, QString>> departments{
        {"08", "CUSCO"}, {"15", "LIMA"}, {"16", "LORETO"}, {"21", "PUNO"}, {"24", "TUMBES"}};
    for (const auto& [code, name] : departments) {
        db.execute(param, {QStringLiteral("030"), code, name.leftJustified(25, u' ')});
    }
    const std::vector<std::tuple<QString, QString, QString>> provinces{
        {"0809", "LA CONVENCION", "1000000000"},
        {"1501", "LIMA", "0000000000"},
        {"1601", "MAYNAS", "0100000000"},
        {"2112", "SANDIA", "1000000000"},
        {"2402", "CONTRALMIRANTE VILLAR", "0000000000"}};
    for (const auto& [code, name, flags] : provinces) {
        db.execute(param, {QStringLiteral("031"), code,
                           name.leftJustified(25, u' ') + u' ' + flags + u' ' + QString(10, u'0')});
    }
    db.execute(param, {QStringLiteral("001"), QStringLiteral("150101"),
                       QStringLiteral("LIMA").leftJustified(59, u' ') + QString(10, u'0') + u' ' +
                           QString(10, u'0')});
    db.execute(param, {QStringLiteral("001"), QStringLiteral("160101"),
                       QStringLiteral("IQUITOS").leftJustified(59, u' ') +
                           QStringLiteral("0100000000") + u' ' + QString(10, u'0')});
}

// One sending definition per table the host sends.
QStringList sendingDefinitions() {
    QStringList lines;
    for (const SentTable& sent : sentTables()) {
        lines << QStringLiteral("0QZN|%1|%2||1|1|1|1|1|1|1|1|%3|")
                     .arg(sent.table, sent.history)
                     .arg(sent.semana ? 1 : 0);
    }
    return lines;
}

// NOVRA.INI in `iniFolder` naming the installation `folder` and its database.
bool writeNovraIni(const QString& iniFolder, const QString& folder, const QString& databaseName) {
    const QString ini = paths::resolveCaseInsensitive(iniFolder, QStringLiteral("NOVRA.INI"));
    const QString options = QStringLiteral("Options");
    return ini::writeProfileString(ini, options, QStringLiteral("SysPath"), folder) &&
           ini::writeProfileString(ini, options, QStringLiteral("SysVersion"),
                                   QStringLiteral("1.0")) &&
           ini::writeProfileString(ini, options, QStringLiteral("DBPath"), folder) &&
           ini::writeProfileString(ini, options, QStringLiteral("DBName"), databaseName) &&
           ini::writeProfileString(ini, options, QStringLiteral("SysUser"), kDemoUser);
}

const QString kStagingPrefix = kDatabaseName + QStringLiteral(".preparando-");

// The database file with the files SQLite keeps beside it.
void removeDatabaseFiles(const QString& path) {
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        QFile::remove(path + suffix);
    }
}

// What a preparation that was stopped left behind: its database being
// prepared, the files beside it and upgrado's NOVRA.INI folder.
void removeStagingLeftovers(const QString& folder) {
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList({kStagingPrefix + u'*'}, QDir::Files | QDir::Dirs | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            QDir(entry.filePath()).removeRecursively();
        } else {
            QFile::remove(entry.filePath());
        }
    }
}

// The mode the user's umask gives a new file. The umask can only be read by
// setting it, so it is set back at once.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString folderFailureText(const QString& folder, const Error& failure) {
    return QStringLiteral("No se pudo crear la carpeta de instalación %1.\n").arg(folder) +
           numberedErrorText(failure);
}

// A name beside the database for the one being prepared, unique to this
// preparation. The temporary file is made readable by its owner only; the
// database it becomes gets the mode any new file of the user gets.
QString newStagingPath(const QString& folder) {
    QTemporaryFile file(folder + kStagingPrefix + QStringLiteral("XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) {
        return {};
    }
    if (::fchmod(file.handle(), newFileMode()) != 0) {
        file.remove();
        return {};
    }
    return file.fileName();
}

// Runs upgrado on the database being prepared. upgrado finds its database
// through NOVRA.INI, so it gets one of its own in a folder beside the
// database (the user's NOVRA.INI names the database only once it is
// complete). upgrado ends with this program: killed half-way, we leave no run
// behind that still writes.
bool runUpgrado(const QString& upgradoProgram, const QString& folder, const QString& stagingName) {
    QTemporaryDir iniFolder(folder + kStagingPrefix + QStringLiteral("XXXXXX"));
    if (!iniFolder.isValid() ||
        !writeNovraIni(paths::withFinalSeparator(iniFolder.path()), folder, stagingName)) {
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KVR_WINDIR"), iniFolder.path());
    QProcess upgrado;
    upgrado.setProcessEnvironment(environment);
    upgrado.setProcessChannelMode(QProcess::ForwardedChannels);
    const pid_t parent = ::getpid();
    upgrado.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(1); // the parent ended before the signal was armed
        }
    });
    upgrado.start(upgradoProgram, {});
    return upgrado.waitForFinished(120000) && upgrado.exitStatus() == QProcess::NormalExit &&
           upgrado.exitCode() == 0;
}

// Leaves the prepared database as one self-contained file: its journal
// folded in, so renaming the file moves all of it.
bool settle(const QString& path) {
    try {
        auto db = db::Database::open(path);
        return db->scalar(QStringLiteral("PRAGMA journal_mode=DELETE")).toString() ==
               QStringLiteral("delete");
    } catch (const Error&) {
        return false;
    }
}

// The bank catalogue stands in code order, the order in which the reference
// viewer lists it (its query asks for none) and the payment's list shows it:
// upgrado adds its two banks after the installation's own. Each row keeps the
// values its writer gave it.
void orderBanksByCode(db::Database& db) {
    db::Transaction transaction(db);
    db.executeScript(
        QStringLiteral("CREATE TEMP TABLE banks AS SELECT * FROM PARAM WHERE Numero = '004';"
                       "DELETE FROM PARAM WHERE Numero = '004';"
                       "INSERT INTO PARAM SELECT * FROM temp.banks ORDER BY Argumento;"
                       "DROP TABLE temp.banks;"));
    transaction.commit();
}

// Makes the database at `staging` and fills it; "" when done, else what failed.
QString fillStaging(const QString& folder, const QString& staging, const QString& upgradoProgram) {
    try {
        auto db = db::Database::create(staging);
        db::Transaction transaction(*db);
        createHostTables(*db);
        addDemoRows(*db);
        addDemoReference(*db, folder);
        transaction.commit();
    } catch (const Error& e) {
        return QStringLiteral("No se pudo crear la base de datos: %1").arg(e.description());
    }
    if (const auto failure =
            writeTextFile(folder + QStringLiteral("TMP/envQZN.txt"), sendingDefinitions())) {
        return QStringLiteral("No se pudo escribir el archivo de definiciones de envío.\n") +
               numberedErrorText(*failure);
    }
    if (!runUpgrado(upgradoProgram, folder, QFileInfo(staging).fileName())) {
        return QStringLiteral("La actualización de la base de datos (upgrado) no terminó bien.");
    }
    try {
        orderBanksByCode(*db::Database::open(staging));
    } catch (const Error& e) {
        return QStringLiteral("No se pudo ordenar el catálogo de bancos: %1").arg(e.description());
    }
    if (const QString error = addDemoReturn(staging, folder); !error.isEmpty()) {
        return error;
    }
    if (!settle(staging)) {
        return QStringLiteral("No se pudo cerrar la base de datos preparada.");
    }
    return {};
}

} // namespace

QString prepareInstallation(const QString& folderArgument, const QString& upgradoProgram) {
    const QString folder = paths::withFinalSeparator(QDir(folderArgument).absolutePath());
    const QString database = folder + kDatabaseName;
    if (const auto failure = makeFolder(folder)) {
        return folderFailureText(folder, *failure);
    }
    // One preparation of a folder at a time; a lock left by a program that
    // was stopped is taken over.
    QLockFile lock(folder + kDatabaseName + QStringLiteral(".preparando.lock"));
    const LockTaking taking = takeLock(lock, std::chrono::minutes(3));
    if (taking.failure) {
        return lockRefusalText(lock.fileName(),
                               QStringLiteral("impide que dos programas preparen la instalación "
                                              "a la vez"),
                               *taking.failure);
    }
    if (!taking.taken()) {
        return QStringLiteral("Otro programa está preparando la instalación %1.").arg(folder);
    }
    removeStagingLeftovers(folder);
    if (!QFileInfo::exists(database)) {
        // The database is prepared under another name and takes its own only
        // when it is complete, upgrado's run included: a preparation that is
        // stopped half-way leaves no database that a later start would accept.
        for (const QString& name :
             {QStringLiteral("RPT"), QStringLiteral("TMP"), QStringLiteral("0QZN")}) {
            if (const auto failure = makeFolder(folder + name)) {
                return folderFailureText(folder + name, *failure);
            }
        }
        const QString staging = newStagingPath(folder);
        if (staging.isEmpty()) {
            return QStringLiteral("No se pudo crear la base de datos en %1.").arg(folder);
        }
        const QString error = fillStaging(folder, staging, upgradoProgram);
        // QFile::rename never replaces an existing file.
        const bool placed = error.isEmpty() && QFile::rename(staging, database);
        // What stood beside the prepared file under its former name goes too:
        // the record of its identity is made anew beside its own name.
        removeDatabaseFiles(staging);
        if (!placed) {
            return error.isEmpty()
                       ? QStringLiteral("No se pudo poner la base de datos preparada en %1.")
                             .arg(database)
                       : error;
        }
    }
    if (!writeNovraIni(ini::windowsFolder(), folder, kDatabaseName)) {
        return QStringLiteral("No se pudo escribir NOVRA.INI en %1.").arg(ini::windowsFolder());
    }
    return {};
}

} // namespace kvr::host
