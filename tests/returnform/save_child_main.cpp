// A program for the save's crash test: opens the stored return of the RUC in
// the database given and saves it, as the user does with the Grabar button.
// Usage: save_child <database> <ruc>. Messages go to standard error; the exit
// code is 0 when the return was saved.
#include "db_database.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_load.h"
#include "frm_qzn_model.h"
#include "frm_qzn_save.h"
#include "messages.h"

#include <QFileInfo>
#include <cstdio>
#include <exception>

using namespace kvr;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_child <database> <ruc>\n");
        return 2;
    }
    try {
        const QString path = QString::fromLocal8Bit(argv[1]);
        const std::unique_ptr<db::Database> db = db::Database::open(path);
        StderrMessages messages;
        cUtilitarios util(messages);
        FrmQZNModel form({db.get(), &messages, &util, QStringLiteral("2006"),
                          QStringLiteral("0QZN"), QStringLiteral("ana"), nullptr, nullptr, nullptr,
                          QFileInfo(path).absolutePath() + u'/'});
        installFrmQZNHandlers(form);
        form.iAccion = 1;
        form.sRuc = QString::fromLocal8Bit(argv[2]);
        form.sRazon = QStringLiteral("EMPRESA UNO");
        if (!FrmQZNLoad(form).load(QStringLiteral("0"))) {
            std::fprintf(stderr, "the return did not open\n");
            return 1;
        }
        return FrmQZNSave(form).CmdGrabar_Click() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
