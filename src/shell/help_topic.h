#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace kvr {

class AppServices;
class Messages;
struct Session;

// Opens an address in the desktop's browser; false when no program could
// open it.
using UrlOpener = std::function<bool(const QUrl& url)>;

// The address of the help page `file` at the section of the help topic
// `context` (each section of the page is named by its topic's number); the
// page from its start for topic 0.
QUrl helpTopicUrl(const QString& file, int context);

// The one way the program shows its help: the page `file` at the section of
// `context`, through `open`. A page that is missing, or that no program
// opens, is told in a message under `title` that names the page's path.
void showHelp(Messages& messages, const UrlOpener& open, const QString& file, int context,
              const QString& title);

// The same for the program's own help page (the session's) through the
// opener of the services.
void showHelp(const AppServices& services, const Session& session, int context,
              const QString& title);

} // namespace kvr
