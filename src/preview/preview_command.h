#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// The drawing commands of the self-contained return preview, as data: the
// page routines build each command and hand it to the preview's interpreter,
// which carries it out in the run's mode (on the page set on screen, or on
// the printer with its spool file).
namespace kvr {

// A verb ("Cabecera", "pPos", "pCuadro", "pNuevaHoja", "Fin"; any other is
// ignored) and its arguments as the caller passed them.
struct PreviewCommand {
    QString verb;
    QVariantList args;
};

// Where the page routines send their commands: the interpreter's one entry
// point. A test can take the commands with a recorder of its own.
class CommandSink {
public:
    CommandSink() = default;
    CommandSink(const CommandSink&) = delete;
    CommandSink& operator=(const CommandSink&) = delete;
    virtual ~CommandSink() = default;
    virtual void pImpritext(const PreviewCommand& command) = 0;
};

// The commands the page routines build.
inline PreviewCommand cabecera(const QVariant& pages) {
    return {QStringLiteral("Cabecera"), {pages}};
}
inline PreviewCommand pPos(int x, int y, const QString& text, bool bold, int size, int page) {
    return {QStringLiteral("pPos"), {x, y, text, bold, size, page}};
}
inline PreviewCommand pCuadro(int x1, int y1, int x2, int y2, int page) {
    return {QStringLiteral("pCuadro"), {x1, y1, x2, y2, page}};
}
inline PreviewCommand pNuevaHoja() {
    return {QStringLiteral("pNuevaHoja"), {}};
}
inline PreviewCommand fin() {
    return {QStringLiteral("Fin"), {}};
}

} // namespace kvr
