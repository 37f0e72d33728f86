#include "upgraded_database.h"

#include "ini_file.h"
#include "text_file.h"
#include "upgrade.h"

#include <QDir>
#include <stdexcept>

namespace kvr::test {

UpgradedDatabase::UpgradedDatabase() {
    const QString ini = folder() + "NOVRA.INI";
    ini::writeProfileString(ini, "Options", "SysPath", folder());
    ini::writeProfileString(ini, "Options", "DBName", "kvr.db");
    QDir(folder()).mkdir("tmp");
    writeTextLines(folder() + "tmp/envQZN.txt", {});
    ScriptedMessages messages;
    QStringList log;
    if (upgrado::runUpgrade(messages, ini, [&](const QString& line) { log << line; }, {200}) != 0) {
        throw std::runtime_error(("upgrado failed: " + log.join('\n')).toStdString());
    }
}

} // namespace kvr::test
