#pragma once

#include "db_database.h"
#include "frm_qzn.h"
#include "session.h"
#include "status_panels.h"
#include "test_services.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kvr::test {

// The demo installation's taxpayers: the demo's own, whose return the
// preparation saved and sent, and the other one.
inline const QString kDemoRazon = QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C.");
inline const QString kOtherRuc = QStringLiteral("20000000001");
inline const QString kOtherRazon = QStringLiteral("COMERCIAL ANDINA S.R.L.");

// A copy, in a folder of its own, of the database of a demo installation
// prepared as ./run prepares it (prepared once for the whole program).
class InstalledDatabase {
public:
    InstalledDatabase();
    const QString& path() const { return path_; }
    std::unique_ptr<db::Database> open() const { return db::Database::open(path_); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// The return form's window over an installed database, as declaro shows it:
// the demo's user, scripted message answers (each box takes its default
// unless a test scripts another), the keys with Alt or Meta kept out of the
// fields.
class ReturnWindow {
public:
    explicit ReturnWindow(const InstalledDatabase& database);
    ~ReturnWindow();
    ReturnWindow(const ReturnWindow&) = delete;
    ReturnWindow& operator=(const ReturnWindow&) = delete;

    // Opens a stored return (as Modificar hands it over) or a new one, shows
    // the window and lets it become active.
    bool openStored(const QString& ruc, const QString& razon);
    bool openNew();
    // Opens a sent copy of the taxpayer's return, by its correlative, as
    // Registrar número de orden hands it over (with its control number).
    bool openSent(const QString& ruc, const QString& razon, const QString& correl,
                  const QString& control);

    FrmQZN& form() { return *form_; }
    FrmQZNModel& model() { return form_->model(); }
    db::Database& db() { return *session_.connection.gdbBase; }
    ScriptedMessages& messages() { return app_.messages; }
    // The dialogs the form opens by name: none until a test registers its own.
    FormRegistry& forms() { return app_.services.forms; }
    // The texts of the message boxes shown since the last call.
    QStringList takeShownTexts();

    // Clicks, with the mouse, the tab `tab` of the tab control `tabs`.
    void clickTab(const QString& tabs, int tab);
    // Clicks every page of the form with the mouse: each main tab and, inside
    // it, each page of its nested tab controls.
    void clickEveryPage();
    // Chooses the entry of a list that starts with `start`, as the list's
    // click does; false when the list has none.
    bool chooseItem(const QString& name, const QString& start);
    // Clicks a button of the form, with the mouse.
    void clickButton(const QString& name);

private:
    bool show();

    TestServices app_;
    Session session_;
    StatusPanels panels_;
    std::unique_ptr<FrmQZN> form_;
};

// Makes the other taxpayer's return in the form's window and saves it with
// Grabar: a domiciled company with a trial balance (boxes 240 to 243 from its
// totals), the ITAN answered with its balance not applied (box 279 typed),
// its statements and a payment by cheque, then leaves it with Salir. True
// when the save stored it.
bool saveOtherReturn(const InstalledDatabase& database);

// Processes the pending events a few times, as a user's pause does.
void settle();

} // namespace kvr::test
