// NOVRA.INI on arbitrary bytes: read as declaro and mendero read it, then the
// key declaro writes at every start (SystemDB) written in and read back. The
// write must give back the value written and leave every other key the
// programs read as it read before.
#include "ini_file.h"
#include "input_file.h"
#include "mendero_config.h"
#include "session.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

const QString kOptions = QStringLiteral("Options");
const std::array<QString, 4> kReadKeys{QStringLiteral("SysPath"), QStringLiteral("DBPath"),
                                       QStringLiteral("DBName"), QStringLiteral("SysUser")};

std::array<QString, 4> readKeys(const QString& path) {
    std::array<QString, 4> values;
    for (std::size_t i = 0; i < kReadKeys.size(); ++i) {
        values[i] = kvr::ini::readProfileString(path, kOptions, kReadKeys[i]);
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    static const QString home = QDir::currentPath();
    const QString path = folder.filePath(QStringLiteral("NOVRA.INI"));
    kvr::fuzz::writeInputFile(path, data, size);

    // declaro enters the folder SysPath names; every input starts from the same one.
    kvr::Session session;
    const kvr::ConfigurationFailure failure = kvr::pLeeConfiguracion(session, path);
    QDir::setCurrent(home);
    (void)kvr::configurationFailureText(failure, session, path);
    (void)kvr::mendero::pLeeConfiguracion(path);

    const std::array<QString, 4> before = readKeys(path);
    const QString value = session.config.gsSysPath + QStringLiteral("NOVRA.MDW");
    if (kvr::ini::writeProfileString(path, kOptions, QStringLiteral("SystemDB"), value)) {
        if (kvr::ini::readProfileString(path, kOptions, QStringLiteral("SystemDB")) !=
            value.trimmed()) {
            kvr::fuzz::fail("SystemDB does not read back as written");
        }
        if (readKeys(path) != before) {
            kvr::fuzz::fail("writing SystemDB changed another key");
        }
    }
    return 0;
}
