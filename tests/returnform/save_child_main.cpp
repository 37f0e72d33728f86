// A program for the save's crash test: opens the stored return of the RUC in
// the database given and saves it, as the user does with the Grabar button.
// Usage: save_child <database> <ruc>. Messages go to standard error; the exit
// code is 0 when the return was saved. The moments the save began and ended
// (in milliseconds from the program's start) are written to standard error.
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
#include <exception>

using namespace kvr;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_child <database> <ruc>\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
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
        // When the save begins and ends, for the test to know where its kills fall.
        std::fprintf(stderr, "save began after %lld ms\n", static_cast<long long>(clock.elapsed()));
        const bool saved = FrmQZNSave(form).CmdGrabar_Click();
        std::fprintf(stderr, "save ended after %lld ms\n", static_cast<long long>(clock.elapsed()));
        return saved ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
