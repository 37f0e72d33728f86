#include "help_topic.h"

#include "app_services.h"
#include "messages.h"
#include "session.h"

#include <QFileInfo>

namespace kvr {

QUrl helpTopicUrl(const QString& file, int context) {
    QUrl url = QUrl::fromLocalFile(file);
    if (context > 0) {
        url.setFragment(QString::number(context));
    }
    return url;
}

void showHelp(Messages& messages, const UrlOpener& open, const QString& file, int context,
              const QString& title) {
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        messages.inform(QStringLiteral("No se encuentra el archivo de ayuda: ") + file, title,
                        Icon::Exclamation);
        return;
    }
    if (!open || !open(helpTopicUrl(file, context))) {
        messages.inform(QStringLiteral("No se puede abrir la ayuda: ") + file +
                            QStringLiteral("\nNingún programa del equipo abre la página; "
                                           "ábrala con un navegador de Internet."),
                        title, Icon::Exclamation);
    }
}

void showHelp(const AppServices& services, const Session& session, int context,
              const QString& title) {
    showHelp(services.messages, services.openUrl, session.config.gsHelpFile, context, title);
}

} // namespace kvr
