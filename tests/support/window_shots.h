#pragma once

// Pictures of the windows a test opens, for a person to look at: drawn only
// when the environment variable KVR_WINDOW_SHOTS names a folder, into that
// folder, so an ordinary run leaves no file anywhere.
#include <QDir>
#include <QString>
#include <QWidget>

namespace kvr::test {

// Draws the window into KVR_WINDOW_SHOTS as `name`.png, when it is set.
inline void shootWindow(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KVR_WINDOW_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        window.grab().save(folder + u'/' + name + QStringLiteral(".png"));
    }
}

} // namespace kvr::test
