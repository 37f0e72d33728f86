// Grabar in the return form's window, headless: the maximal return (every
// detail list at its cap, the whole trial balance), which the silent check
// finds inconsistent, opened in the window; the time from the click on
// Grabar, raised through the form's own command, to its closing message. The
// baseline in the same run is the save of the same return in a model without
// a window; the two run by turns. Prints the median times and the median
// ratio of the pairs.
#include "bench_rounds.h"
#include "frm_qzn.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_load.h"
#include "frm_qzn_model.h"
#include "frm_qzn_save.h"
#include "maximal_return.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "session.h"
#include "status_panels.h"
#include "stored_return_form.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100070970");
const QString kName = QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C.");
constexpr int kRounds = 5;

QString lastMessage(const ScriptedMessages& messages) {
    return messages.shown().empty() ? QString() : messages.shown().back().text;
}

// The click on Grabar in the window, to its closing message.
double grabarInTheWindow(test::TestServices& fixture, FrmQZN& window, QString& message) {
    fixture.messages.clear();
    bench::Span span;
    window.model().controls().raise(ctl::CmdGrabar, ControlEvent::Click);
    const double elapsed = span.stop();
    message = lastMessage(fixture.messages);
    return elapsed;
}

// The same save in a model without a window.
double saveInTheModel(db::Database& db, const QString& folder, QString& message) {
    bench::StoredReturnForm form(db, folder, kRuc, kName);
    if (!form.open()) {
        return -1;
    }
    form.messages.clear();
    bench::Span span;
    FrmQZNSave(form.model).CmdGrabar_Click();
    const double elapsed = span.stop();
    message = lastMessage(form.messages);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto counted = bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::UpgradedDatabase database;
    database.db().execute(QStringLiteral("INSERT INTO CLAVES VALUES ('ana', '1')"));
    database.db().execute(QStringLiteral("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) "
                                         "VALUES (6, ?, 'ana', ?)"),
                          {kRuc, kName});
    test::fillMaximalReturn(database.db(), kRuc);

    test::TestServices fixture;
    Session session;
    session.connection.gdbBase = db::Database::open(database.path());
    session.connection.gsUsuario = QStringLiteral("ana");
    StatusPanels panels;
    auto window = std::make_unique<FrmQZN>(fixture.services, session, panels);
    window->model().iAccion = 1;
    window->model().sRuc = kRuc;
    window->model().sRazon = kName;
    if (!window->openReturn()) {
        std::fprintf(stderr, "the return did not open: %s\n",
                     qPrintable(lastMessage(fixture.messages)));
        return 1;
    }
    window->show();
    QCoreApplication::processEvents();

    QString windowMessage;
    const double firstWindow = grabarInTheWindow(fixture, *window, windowMessage);
    QCoreApplication::processEvents();
    QString modelMessage;
    const auto times = bench::alternate(
        QStringLiteral("window / model"), kRounds,
        [&] {
            const double elapsed = grabarInTheWindow(fixture, *window, windowMessage);
            QCoreApplication::processEvents();
            return elapsed;
        },
        [&] { return saveInTheModel(session.db(), database.folder(), modelMessage); });
    if (!times) {
        std::fprintf(stderr, "the return did not open in the model\n");
        return 1;
    }
    std::printf("closing message in the window:     %s\n", qPrintable(windowMessage));
    std::printf("closing message in the model:      %s\n", qPrintable(modelMessage));
    std::printf("Grabar in the window, first click: %.1f ms\n", firstWindow);
    std::printf("rounds of each after it, by turns: %zu\n", times->measured.size());
    std::printf("Grabar in the window, median:      %.1f ms\n", times->medianMeasured());
    std::printf("the save in a model, median:       %.1f ms\n", times->medianBaseline());
    std::printf("ratio window / model:              %.2f (%s)\n", times->medianRatio(),
                qPrintable(times->pairsNote()));
    return windowMessage == modelMessage ? 0 : 1;
}
