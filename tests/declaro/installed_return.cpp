/*
 * Builds the return form on a copy of a prepared installation for tests and drives it as a user
 * would. Each InstalledDatabase copies the one database prepared per program run to its own path_.
 * ReturnWindow builds a FrmQZN on that copy for the demo user. Its open methods set the model's
 * action and the taxpayer before opening the return, then wait for the window to become active.
 * saveOtherReturn fills a new return for the other taxpayer through the model and saves it with
 * Grabar. The click helpers process pending events after each click.
 */
#include "installed_return.h"

#include "desktop_habits.h"
#include "form_binder.h"
#include "frm_qzn_layout.h"
#include "installation.h"
#include "prepared_installation.h"
#include "return_control_names.h"
#include "working_copies.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kvr::test {

namespace {

// The database of the installation prepared for the program, prepared at the
// first call and removed when the program ends; "" when the preparation
// failed (the failure is reported).
QString preparedDatabase() {
    // A function-local static: prepared at the first call, shared by every later call, and
    // destroyed when the program ends.
    static const PreparedInstallation installation;
    // The failure is reported on every call that sees it. The empty result makes the constructor's
    // copy check fail too.
    if (!installation.error().isEmpty()) {
        ADD_FAILURE() << installation.error().toStdString();
        return {};
    }
    return installation.databasePath();
}

} // namespace

InstalledDatabase::InstalledDatabase() : path_(dir_.filePath(host::kDatabaseName)) {
    const QString prepared = preparedDatabase();
    // An empty prepared path short-circuits the copy. QFile::copy also fails when path_ already
    // exists.
    if (prepared.isEmpty() || !QFile::copy(prepared, path_)) {
        ADD_FAILURE() << "no installed database to copy";
    }
}

namespace {

// The other return's answers in the order the form restores them, each with
// the element chosen (0 "No", 1 "Sí").
constexpr std::pair<QLatin1StringView, int> kOtherAnswers[] = {
    {ctl::OptTipoCont, 0},        {ctl::OptIngAnual, 0},   {ctl::OptConvEstab, 0},
    {ctl::OptDomiciliado, 1},     {ctl::OptActEco, 1},     {ctl::OptLeyAmazonia, 0},
    {ctl::OptUbicAmazonia, 0},    {ctl::OptAlquileres, 0}, {ctl::OptInafectacion, 0},
    {ctl::OptDonaciones, 0},      {ctl::OptContMonExt, 0}, {ctl::OptDecPagMonExt, 0},
    {ctl::OptBeneficiosTrib, 0},  {ctl::OptMineria, 0},    {ctl::OptHidrocarburos, 0},
    {ctl::OptReorganizacion, 0},  {ctl::OptItan, 1},       {ctl::OptItanAnexo, 0},
    {ctl::OptMermas, 0},          {ctl::OptDesmedros, 0},  {ctl::OptRegalias, 0},
    {ctl::OptPerdidaExtraord, 0}, {ctl::OptITF, 0},        {ctl::OptOperFinAdmin, 0},
    {ctl::OptOperAdminFin, 0},    {ctl::OptRectifica, 0},
};

// The boxes typed: the statements, the tax figures, the ITAN balance, what is paid.
const std::pair<int, const char*> kOtherBoxes[] = {
    {300, "12000"}, {331, "5000"}, {344, "7000"}, {461, "80000"},    {876, "60000"},
    {877, "0"},     {279, "2500"}, {137, "1"},    {226, "87654321"}, {180, "5000"},
};

// Accounts of the trial balance with the amounts of their balance-sheet and
// result columns.
const std::tuple<const char*, const char*, const char*> kOtherBalance[] = {
    {"101", "cuenta_bal_a", "30000"},
    {"401", "cuenta_bal_p", "12000"},
    {"611", "result_nat_p", "50000"},
    {"701", "result_nat_g", "80000"},
};

} // namespace

// True only when, after Grabar, the model has no unsaved change and CAB holds exactly one row for
// kOtherRuc. False early if the form does not open or no RUC item starts with kOtherRuc.
bool saveOtherReturn(const InstalledDatabase& database) {
    ReturnWindow window(database);
    if (!window.openNew()) {
        return false;
    }
    FrmQZNModel& model = window.model();
    ControlRegistry& controls = model.controls();
    if (!window.chooseItem(ctl::CmbRuc, kOtherRuc)) {
        return false;
    }
    // Selected in the table's order, which is the order the form restores them.
    for (const auto& [option, element] : kOtherAnswers) {
        controls.option(option).select(element);
    }
    controls.setFieldText(ctl::TxtTelefono, QStringLiteral("4455667"));
    window.chooseItem(ctl::cboTipDocRepLegal, QStringLiteral("01"));
    // The column name is spliced in with arg because a bound parameter can only carry a value; the
    // amount and the account are bound.
    for (const auto& [account, column, amount] : kOtherBalance) {
        window.db().execute(QStringLiteral("UPDATE TMPFMBWBALANCE SET %1 = ? WHERE codigo = ?")
                                .arg(QString::fromLatin1(column)),
                            {QString::fromLatin1(amount), QString::fromLatin1(account)});
    }
    // The rows were written straight to the table, so the balance totals are recomputed from them
    // here.
    pMuestraTotalesBalance(model, window.db());
    for (const auto& [box, text] : kOtherBoxes) {
        model.boxes().setText(box, QString::fromLatin1(text));
    }
    PaymentState& payment = model.payment();
    payment.TipoPago = QStringLiteral("C");
    payment.CodBanco = QStringLiteral("02");
    payment.NumCheque = QStringLiteral("00123456");
    // The model was changed directly rather than through the widgets, so the widgets are brought
    // up to date before Grabar is clicked.
    window.form().binder().refreshAll();
    window.clickButton(ctl::CmdGrabar);
    const bool saved =
        !window.model().AlgunCambio &&
        window.db()
                .scalar(QStringLiteral("SELECT count(*) FROM CAB WHERE DOC_ID_D = ?"), {kOtherRuc})
                .toInt() == 1;
    // Left with Salir, as the user leaves a return saved.
    window.clickButton(ctl::CmdCancelar);
    return saved;
}

// Four rounds, so events posted while handling earlier events also run. Chains deeper than that
// can still be pending on return.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
}

ReturnWindow::ReturnWindow(const InstalledDatabase& database) {
    // Done before the form is built.
    keepCommandKeysOutOfControls(); // as declaro's application object does
    session_.connection.gdbBase = database.open();
    session_.connection.gsUsuario = host::kDemoUser;
    form_ = std::make_unique<FrmQZN>(app_.services, session_, panels_);
}

ReturnWindow::~ReturnWindow() = default;

bool ReturnWindow::openStored(const QString& ruc, const QString& razon) {
    FrmQZNModel& m = model();
    // Action 1 opens a stored return; openNew sets 0 for a new one.
    m.iAccion = 1;
    m.sRuc = ruc;
    m.sRazon = razon;
    m.bHistorico = false;
    return form_->openReturn() && show();
}

bool ReturnWindow::openSent(const QString& ruc, const QString& razon, const QString& correl,
                            const QString& control) {
    FrmQZNModel& m = model();
    m.iAccion = 1;
    m.sRuc = ruc;
    m.sRazon = razon;
    m.bHistorico = true;
    m.sCorrel = correl;
    m.sNumControl = control;
    return form_->openReturn() && show();
}

bool ReturnWindow::openNew() {
    model().iAccion = 0;
    return form_->openReturn() && show();
}

// Returns false, without calling activated(), when the window is not active within
// qWaitForWindowActive's timeout.
bool ReturnWindow::show() {
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) {
        return false;
    }
    form_->activated();
    settle();
    return true;
}

// The shown boxes are cleared after reading, so the next call returns only later texts.
QStringList ReturnWindow::takeShownTexts() {
    QStringList texts;
    for (const MessageBox& box : app_.messages.shown()) {
        texts << box.text;
    }
    app_.messages.clear();
    return texts;
}

void ReturnWindow::clickTab(const QString& tabs, int tab) {
    auto* control = form_->findChild<QTabWidget*>(tabs);
    ASSERT_NE(control, nullptr) << tabs.toStdString();
    QTabBar* bar = control->tabBar();
    // Clicks the centre of the tab's rectangle on the bar, so the page changes through the widget
    // as a mouse would change it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    settle();
}

// Each page is reached by clicking its path of tabs in order, one page after another.
void ReturnWindow::clickEveryPage() {
    for (const layout::FormPage& page : layout::everyPage()) {
        for (const auto& [tabs, tab] : page.path) {
            clickTab(tabs, tab);
        }
    }
}

// Picks the first item whose text starts with `start`, then sets that index through the model's
// combo. Returns false when the combo is missing or no item matches.
bool ReturnWindow::chooseItem(const QString& name, const QString& start) {
    auto* list = form_->findChild<QComboBox*>(name);
    const int index = list ? list->findText(start, Qt::MatchStartsWith) : -1;
    if (index < 0) {
        return false;
    }
    model().controls().combo(name).setListIndex(index);
    return true;
}

void ReturnWindow::clickButton(const QString& name) {
    auto* button = form_->findChild<QAbstractButton*>(name);
    // On failure the assertion returns from this function only; the caller goes on.
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

} // namespace kvr::test
