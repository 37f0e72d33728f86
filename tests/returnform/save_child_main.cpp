// A program for the save's crash test: opens the stored return of the RUC in
// the database given and saves it, as the user does with the Grabar button.
// Usage: save_child <database> <ruc>. Messages go to standard error; the exit
// code is 0 when the return was saved. Standard output tells the test where
// its kills fall: "save began" just before the save's transaction begins and
// "save ended" once the save returned, each with the milliseconds since the
// program's start.
#include "db_database.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_load.h"
#include "frm_qzn_model.h"
#include "frm_qzn_save.h"
#include "messages.h"
#include "return_form_model.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sqlite3.h>

using namespace kvr;

namespace {

QElapsedTimer sinceStart;

void announce(const char* moment) {
    std::printf("save %s after %lld ms\n", moment, static_cast<long long>(sinceStart.elapsed()));
    std::fflush(stdout);
}

// Traced on each statement of the connection: announces the first
// transaction's beginning before the engine runs it.
int announceBegin(unsigned type, void*, void*, void* text) {
    static bool announced = false;
    if (!announced && type == SQLITE_TRACE_STMT &&
        std::strncmp(static_cast<const char*>(text), "BEGIN", 5) == 0) {
        announced = true;
        announce("began");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_child <database> <ruc>\n");
        return 2;
    }
    sinceStart.start();
    try {
        const QString path = QString::fromLocal8Bit(argv[1]);
        const std::unique_ptr<db::Database> db = db::Database::open(path);
        StderrMessages messages;
        cUtilitarios util(messages);
        FrmQZNModel form =
            returnFormModel({db.get(), &messages, &util, QStringLiteral("2006"),
                             QStringLiteral("0QZN"), QStringLiteral("ana"), nullptr, nullptr,
                             nullptr, QFileInfo(path).absolutePath() + u'/'});
        installFrmQZNHandlers(form);
        form.iAccion = 1;
        form.sRuc = QString::fromLocal8Bit(argv[2]);
        form.sRazon = QStringLiteral("EMPRESA UNO");
        if (!FrmQZNLoad(form).load(QStringLiteral("0"))) {
            std::fprintf(stderr, "the return did not open\n");
            return 1;
        }
        sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, &announceBegin, nullptr);
        const bool saved = FrmQZNSave(form).CmdGrabar_Click();
        announce("ended");
        return saved ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
