// A program for the tests of the database's lock: runs declaro's main-window
// load on the installation that the NOVRA.INI given names, as declaro does at
// its start, and keeps what it took until its standard input closes.
// Usage: declaro_load_child <NOVRA.INI>. It writes "cargado" once the load
// succeeded; messages go to standard error; the exit code is 0 when the load
// succeeded.
#include "mdi_frm_model.h"
#include "no_openers.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kvr;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: declaro_load_child <NOVRA.INI>\n");
        return 2;
    }
    StderrMessages messages;
    Session session;
    StatusPanels panels;
    test::NoOpeners openers;
    MDIFrmModel model(session, panels, openers);
    if (!model.load(messages, QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    std::printf("cargado\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    model.release();
    return 0;
}
