#pragma once

// The routes of the return form that write rows of a return at once, each
// made in declaro's windows over a demo installation as a person makes it and
// accepted: the box assistants and schedules, the non-domiciled beneficiaries
// and their expense detail, a list's entry, and a new return's first rows.
// A test runs a route in a program of its own and kills it there, or runs it
// and leaves the return with Salir.
#include "db_database.h"
#include "messages.h"
#include "prepared_installation.h"
#include "session.h"
#include "test_services.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <ostream>
#include <vector>

namespace kvr::test {

// The taxpayer of the demo installation that has no return: the routes of a
// new return adopt it.
extern const QString kNewReturnRuc;
// The beneficiary the installation's return keeps, with one expense (the
// routes that change or delete a beneficiary choose it).
extern const QString kStoredBeneficiary;

struct KilledRoute {
    const char* name;
    bool newReturn; // made on a new return (Nuevo); else on the demo's stored return
    // The route writes rows of the stored return (its final tables) at once;
    // else only working rows, which each opening fills afresh.
    bool writesStoredRows;
    // Makes the route in the return form's window and accepts it; the
    // messages take the answers its questions need.
    std::function<void(QWidget& form, ScriptedMessages& messages)> make;
    // Instead of `make`: writes what the route's dialogs write, through the
    // same writers, while the return form is open.
    std::function<void(db::Database& db)> write = {};
};

// Makes the route on the open return form: in its window, or through its writers.
void makeRoute(const KilledRoute& route, QWidget& form, TestServices& app, Session& session);

void PrintTo(const KilledRoute& route, std::ostream* out);

// Every row a return's last save decides: the database but its working
// tables (each opening fills them afresh), its sent copies (a send adds
// one), the reports registered and the copies of last saves.
QStringList storedRows(db::Database& db);

const std::vector<KilledRoute>& killedRoutes();
// The route of that name; a failure names it when there is none.
const KilledRoute* killedRoute(const QString& name);

// A demo installation in a temporary folder, which KVR_WINDIR leads to while
// it lives: one suite of tests works on it, with the habits declaro's
// application object takes. A failure to prepare it fails the suite.
class SuiteInstallation : public PreparedInstallation {
public:
    SuiteInstallation();
};

// declaro's main window loaded on the installation that KVR_WINDIR leads
// to, as the program starts, for the time of `work`; then it lets the
// database go.
void withDeclaro(const std::function<void(TestServices& app, Session& session)>& work);

// Opens the route's return as the main window's commands open it (Modificar
// of the demo's return, or Nuevo with the taxpayer of a new return chosen)
// and runs `visit` on the return form. False when the form was not shown.
bool visitRouteReturn(TestServices& app, const KilledRoute& route,
                      const std::function<void(QWidget& form)>& visit);

// The expense list of a beneficiary's entry, opened by Enter on its amount
// subject to retention, `visit` run on it.
void inExpenses(QWidget& beneficiary, const std::function<void(QWidget& list)>& visit);
// A new expense of the service given in the expense list, saved, then the
// entry (which stays open for the next one) left.
void addExpense(QWidget& list, const char* service, const char* amount);
// The expense list left with its Salir.
void leaveExpenses(QWidget& list);
// The stored beneficiary chosen in the return form's list.
void chooseStoredBeneficiary(QWidget& form);

// Adds the stored beneficiary with its expense in the return form's list.
void addStoredBeneficiary(QWidget& form);

// Clicks Salir on the return form with `answer` scripted for its question
// and waits for the form to close; whether it asked.
bool salirAnswering(QWidget& form, ScriptedMessages& messages, Answer answer);

} // namespace kvr::test
