/*
 * Gathers, as text lines, what the preview and the print-out show of one return, so a test can
 * compare them with plain strings. Both readers share one set of services (scripted messages, a
 * fixed clock, no busy state) and one session on the database at `path`, with reports written
 * under a temporary directory. The preview's drawn commands come first, then the print-out's spool
 * lines or its refusal, then every message either one showed.
 */
#include "return_readers.h"

#include "app_services.h"
#include "busy.h"
#include "clock.h"
#include "db_database.h"
#include "error.h"
#include "frm_vprevia.h"
#include "host_tables.h"
#include "messages.h"
#include "print_entry.h"
#include "return_printout.h"
#include "session.h"
#include "spool_format.h"
#include "text_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvr::test {

namespace {

// Flattens a spool command into pipe-separated fields, with the kind given as its integer, so that
// each command becomes one comparable line.
QString lineOf(const spool::Command& c) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(static_cast<int>(c.kind))
        .arg(c.x)
        .arg(c.y)
        .arg(c.x2)
        .arg(c.y2)
        .arg(c.text)
        .arg(c.bold)
        .arg(c.size);
}

} // namespace

QStringList whatReadersShow(const QString& path, const QString& ruc) {
    // The directory is removed when this function returns, so any report written there lasts only
    // for this call.
    QTemporaryDir reports;
    ScriptedMessages messages;
    const FixedClock clock(QDateTime(QDate(2007, 3, 30), QTime(10, 0)));
    NoBusyState busy;
    AppServices services(messages, clock, busy);
    Session session;
    session.connection.gdbBase = db::Database::open(path, hostDatabase());
    session.config.gsDirRpt = reports.path() + u'/';
    QStringList shown;

    frmVPrevia preview(services, session);
    // The members are set by name before load(), which reads them.
    for (const auto& [member, value] : {std::pair{"sRuc", QVariant(ruc)},
                                        {"sPeriodo", QStringLiteral("2006")},
                                        {"sFormulario", QStringLiteral("0QZN")},
                                        {"sRaSoc", QStringLiteral("EMPRESA")},
                                        {"bHistorico", false},
                                        {"sCorrel", QString()},
                                        {"bAnexo", true},
                                        {"iOpcion", 0},
                                        {"sCodReporte", QStringLiteral("RPJ023")}}) {
        preview.setMember(QString::fromLatin1(member), value);
    }
    preview.load();
    for (int page = 0; page < preview.pages().pagesDrawn(); ++page) {
        for (const spool::Command& command : preview.pages().box(page)) {
            // Pages are numbered from one here, while the loop counts from zero.
            shown << QStringLiteral("preview %1|").arg(page + 1) + lineOf(command);
        }
    }

    session.print.gsRuc = ruc;
    session.print.gsRazonSocial = QStringLiteral("EMPRESA");
    session.print.gsArchivo = QStringLiteral("00000001.PRN");
    session.print.gbConAnexos = true;
    setReturnPrintOut(services);
    // If the print-out yields no readable file, this records the single line "no print-out". A
    // thrown Error is recorded with its description instead of ending the test.
    try {
        for (const QString& line : readTextLines(writeReturnPrintOut(services, session))
                                       .value_or(QStringList{QStringLiteral("no print-out")})) {
            shown << QStringLiteral("print-out|") + line;
        }
    } catch (const Error& e) {
        shown << QStringLiteral("print-out refused|") + e.description();
    }
    // Messages are read last so that those from both readers are included.
    for (const MessageBox& message : messages.shown()) {
        shown << QStringLiteral("message|") + message.text;
    }
    return shown;
}

} // namespace kvr::test
