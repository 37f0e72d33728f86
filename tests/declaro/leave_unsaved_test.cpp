// A return changed through any route of its form, then left with Salir: the
// form asks whether to save, and answered "No" it leaves every stored row of
// the return as the last Grabar left it, the header included. Each list's
// Nuevo, Modificar, Eliminar and Importar, the non-domiciled beneficiaries
// (written in place), the trial balance, the industry statements, typed
// boxes, the assistants and every entry of the form whose state the save
// stores (answers, check boxes, lists, fields, the payment control, a sent
// copy's order number), all made in the windows declaro opens over a demo
// installation. A return only looked at (its tabs, by access key or click,
// its lists' rows, its chosen answers chosen again) asks nothing. The
// additions and deductions of an industry statement refused with the
// statement's own "No" leave nothing to ask; kept with its "Si", the return's
// "Si" stores them. Keys with Alt or Meta pressed on every entry of the table,
// and turns of the mouse wheel over every list of it (and on the trial
// balance's editor, box 301's entry and a new return's taxpayers), change
// nothing that Grabar then stores.
#include "box_catalog.h"
#include "command_keys.h"
#include "database_contents.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "file_bytes.h"
#include "frm_qzn.h"
#include "grid_clicks.h"
#include "identification_boxes.h"
#include "maximal_return.h"
#include "openers.h"
#include "return_control_names.h"
#include "return_controls.h"
#include "stored_boxes.h"
#include "wheel_faults.h"
#include "window_focus.h"
#include "window_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using namespace kvr;
using test::settle;
using test::visitModal;
using test::waitFor;

namespace {

const QString kSaveChanges =
    QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?");

// A third taxpayer, whose return answers mining (the other one answers
// hydrocarbons), and a fourth without any return.
const QString kMiningRuc = QStringLiteral("20000000002");
const QString kMiningRazon = QStringLiteral("MINERA DEL SUR S.A.");
const QString kNewRuc = QStringLiteral("20000000003");
const QString kNewRazon = QStringLiteral("NUEVA EMPRESA S.A.C.");

// Every stored row of the database but the working tables', which each
// opening of a return fills afresh.
QStringList storedRows(db::Database& db) {
    QStringList rows = test::databaseContents(db);
    // The reports a run registers are the program's, not the return's.
    rows.removeIf([](const QString& line) {
        return line.startsWith(u"TMP") || line.startsWith(u"rows TMP") ||
               line.startsWith(u"SPOOL") || line.startsWith(u"rows SPOOL");
    });
    return rows;
}

using test::showControl;
using test::tabsHolding;

using test::child;
using test::click;
using test::clickText;
using test::inDialog;
using test::pick;
using test::rowShowing;
using test::run;
using test::Step;

// The text of every box of the return form.
QStringList shownBoxes(FrmQZN& form) {
    QStringList texts;
    for (const BoxDef& box : boxCatalog()) {
        texts << std::as_const(form.model().boxes()).text(box.number);
    }
    return texts;
}

// The figure every box of the form shows, as its save would store it ("0" for
// both "0" and "(0)").
QStringList shownFigures(FrmQZN& form) {
    QStringList figures;
    for (const BoxDef& box : boxCatalog()) {
        figures << savedTextOfBox(box.number, std::as_const(form.model().boxes()).text(box.number));
    }
    return figures;
}

// What a person does to a control of a window instead of changing it: the
// faults seen.
using Hand = std::function<QStringList(QWidget& window, const QString& name)>;

// --- The fixture ----------------------------------------------------------------------------

class LeaveUnsaved : public test::DemoWindows {
protected:
    void SetUp() override {
        DemoWindows::SetUp();
        // The return form opened as Modificar opens it.
        session.exchange.giModo = 1;
        static QString prepared;
        if (unprepared(prepared)) {
            prepareReturns(session.db());
            // Saved once through the form, as the last Grabar leaves them:
            // an opening then finds what it shows stored.
            for (const auto& [ruc, razon] : {std::pair{test::kMaximalRuc, test::kMaximalRazon},
                                             std::pair{kMiningRuc, kMiningRazon}}) {
                changeAndSave(ruc, razon, [](QWidget&) {});
            }
        }
    }

    // Whether this suite's installation is yet to be prepared, `prepared`
    // naming the one a fixture last prepared: once for each installation.
    bool unprepared(QString& prepared) {
        if (prepared == session.db().path()) {
            return false;
        }
        prepared = session.db().path();
        return true;
    }

    // The other taxpayer's return with one row in each list (hydrocarbons
    // answered), a third taxpayer's answering mining, and a taxpayer with no
    // return for a new one.
    static void prepareReturns(db::Database& db) {
        for (const QString& table : test::maximalReturnTables()) {
            db.execute(QStringLiteral("DELETE FROM %1 WHERE DOC_ID_D = ?").arg(table),
                       {test::kMaximalRuc});
        }
        test::fillMaximalReturn(db, test::kMaximalRuc, {1, false});
        test::fillMaximalReturn(db, kMiningRuc, {1, true});
        // The identification answered as its checks want it, so that every
        // page opens: the boxes the fill gives its number times 100.
        const std::pair<const char*, const char*> answers[] = {
            {"233", "1"},
            {"239", "20060615"},
            {"809", "0"},
            {"810", "0"},
        };
        for (const QString& ruc : {test::kMaximalRuc, kMiningRuc}) {
            for (const auto& [box, value] : answers) {
                db.execute(QStringLiteral("DELETE FROM DET WHERE DOC_ID_D = ? AND CASILLA = ?"),
                           {ruc, QString::fromLatin1(box)});
                db.execute(QStringLiteral("INSERT INTO DET VALUES (6, ?, '2006', '0QZN', ?, ?, "
                                          "'01', '000000')"),
                           {ruc, QString::fromLatin1(box), QString::fromLatin1(value)});
            }
        }
        // A trial balance that adds up: cash against capital, both in the
        // balance-sheet columns; the other accounts empty.
        db.execute(QStringLiteral("DELETE FROM FMBWBALANCE WHERE DOC_ID_D = ?"),
                   {test::kMaximalRuc});
        const QString account = QStringLiteral(
            "INSERT INTO FMBWBALANCE VALUES (6, ?, '2006', '0QZN', ?, NULL, NULL, ?, ?, ?, ?, ?, "
            "?, NULL, NULL, ?, ?, NULL, NULL, '1', '000000')");
        db.execute(account, {test::kMaximalRuc, QStringLiteral("101"), QStringLiteral("5000"),
                             QVariant(), QStringLiteral("5000"), QVariant(), QStringLiteral("5000"),
                             QVariant(), QStringLiteral("5000"), QVariant()});
        db.execute(account, {test::kMaximalRuc, QStringLiteral("501"), QVariant(),
                             QStringLiteral("5000"), QVariant(), QStringLiteral("5000"), QVariant(),
                             QStringLiteral("5000"), QVariant(), QStringLiteral("5000")});
        const QString cont = QStringLiteral("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, "
                                            "NOMBRE) VALUES (6, ?, ?, ?)");
        db.execute(cont, {kMiningRuc, QStringLiteral("DEMO"), kMiningRazon});
        db.execute(cont, {kNewRuc, QStringLiteral("DEMO"), kNewRazon});
    }

    // Clicks Salir on the return form and waits for it to close.
    static void salir(QWidget& form) {
        click(form, ctl::CmdCancelar);
        EXPECT_TRUE(waitFor([&] { return !form.isVisible(); }));
    }

    // Saves the return with Grabar, then leaves it with Salir, taking the
    // messages shown on the way.
    void grabarAndLeave(QWidget& form) {
        takeMessages();
        click(form, ctl::CmdGrabar);
        takeMessages();
        salir(form);
        takeMessages();
    }

    // Opens a return with `open`, runs `change` on its window, then clicks
    // Salir with `answer` scripted for its question (none: no answer). The
    // question asked or not, and the stored rows after the form closed.
    struct Left {
        bool asked = false;
        // The route changed a row, or a box shown, before Salir.
        bool changed = false;
        QStringList rows;
    };
    Left leaveAfter(const std::function<void()>& open,
                    const std::function<void(QWidget& form)>& change,
                    std::optional<Answer> answer) {
        Left left;
        const bool shown = visitModal(open, [&](QWidget& form) {
            auto& window = static_cast<FrmQZN&>(form);
            const QStringList opened = test::databaseContents(session.db()) + shownBoxes(window);
            change(form);
            left.changed = test::databaseContents(session.db()) + shownBoxes(window) != opened;
            takeMessages();
            if (answer) {
                app.messages.script({*answer});
            }
            salir(form);
            left.asked = takeMessages().contains(kSaveChanges);
        });
        EXPECT_TRUE(shown);
        left.rows = storedRows(session.db());
        return left;
    }
    // The same on a stored return opened as Modificar opens it.
    Left changeThenLeave(const QString& ruc, const QString& razon,
                         const std::function<void(QWidget& form)>& change,
                         std::optional<Answer> answer = Answer::No) {
        return leaveAfter(
            [&] {
                pAbreDeclaracion(app.services, 1, {ruc, razon, false});
            },
            change, answer);
    }

    // Every stored row as it was before the route.
    static void expectRowsKept(const std::string& route, const QStringList& before,
                               const QStringList& after) {
        EXPECT_TRUE(after == before) << route << ":\n"
                                     << test::firstDifferences(before, after).toStdString();
    }
    // Salir asked, and every stored row as it was before.
    static void expectAskedAndRowsKept(const std::string& route, const QStringList& before,
                                       const Left& left) {
        EXPECT_TRUE(left.asked) << route << ": Salir did not ask";
        expectRowsKept(route, before, left.rows);
    }
    // Salir asked nothing, and every stored row as it was before.
    static void expectNotAskedAndRowsKept(const std::string& route, const QStringList& before,
                                          const Left& left) {
        EXPECT_FALSE(left.asked) << route << ": Salir asked";
        expectRowsKept(route, before, left.rows);
    }

    // A route that changes the return: Salir asks, and "No" leaves every
    // stored row as it was before.
    void expectAskedAndKept(const char* route, const QString& ruc, const QString& razon,
                            const std::function<void(QWidget& form)>& change) {
        SCOPED_TRACE(route);
        const QStringList before = storedRows(session.db());
        const Left left = changeThenLeave(ruc, razon, change);
        expectAskedAndKept(route, before, left);
    }
    static void expectAskedAndKept(const char* route, const QStringList& before, const Left& left) {
        EXPECT_TRUE(left.changed) << route << ": the route changed nothing";
        expectAskedAndRowsKept(route, before, left);
    }

    // A route that only looks: Salir asks nothing and every row stays.
    void expectNothingAsked(const char* route, const QString& ruc, const QString& razon,
                            const std::function<void(QWidget& form)>& look) {
        SCOPED_TRACE(route);
        const QStringList before = storedRows(session.db());
        expectNotAskedAndRowsKept(route, before, changeThenLeave(ruc, razon, look, std::nullopt));
    }

    // Opens the demo's sent copy as Registrar número de orden hands it to
    // the form; returns once the form has closed.
    void openDemoSentCopy() {
        QString correl;
        QString control;
        {
            db::Query copy = session.db().query(
                QStringLiteral("SELECT CORREL, CONTROL FROM HCAB WHERE DOC_ID_D = ?"),
                {host::kDemoRuc});
            ASSERT_TRUE(copy.next());
            correl = copy.text(0);
            control = copy.text(1);
        }
        pAbreDeclaracion(app.services, 1,
                         {host::kDemoRuc, test::kDemoRazon, true, correl, control});
    }

    // Clicks every shown tab of the return form, every page of every tab
    // control; `clicked` runs after each click, named by the tab's page.
    void clickEveryTab(QWidget& form, const std::function<void(const QString& page)>& clicked) {
        auto* main = child<QTabWidget>(form, ctl::SSTab1);
        ASSERT_NE(main, nullptr);
        for (int page = 0; page < main->count(); ++page) {
            if (!main->isTabVisible(page) || !main->isTabEnabled(page)) {
                continue;
            }
            ASSERT_TRUE(test::clickTab(*main->tabBar(), page));
            clicked(QStringLiteral("page %1").arg(page));
            for (QTabWidget* tabs : main->widget(page)->findChildren<QTabWidget*>()) {
                for (int t = 0; t < tabs->count(); ++t) {
                    if (tabs->isVisible() && tabs->isTabVisible(t) && tabs->isTabEnabled(t)) {
                        ASSERT_TRUE(test::clickTab(*tabs->tabBar(), t));
                        clicked(QStringLiteral("page %1 %2 %3")
                                    .arg(page)
                                    .arg(tabs->objectName())
                                    .arg(t));
                    }
                }
            }
            takeMessages();
        }
    }

    // Opens a stored return, runs `change` and saves it with Grabar.
    void changeAndSave(const QString& ruc, const QString& razon,
                       const std::function<void(QWidget& form)>& change) {
        EXPECT_TRUE(visitReturn(ruc, razon, [&](QWidget& form) {
            change(form);
            click(form, ctl::CmdGrabar);
            auto& window = static_cast<FrmQZN&>(form);
            EXPECT_FALSE(window.model().AlgunCambio) << takeMessages().join(u'|').toStdString();
            takeMessages();
            salir(form);
            EXPECT_EQ(takeMessages(), QStringList());
        }));
    }

    // Types a box of the return form, brought into sight, and leaves it with Tab.
    void typeBox(QWidget& form, const QString& name, const QString& digits) {
        showControl(form, name);
        takeMessages();
        run(form, Step{Step::Type, name.toLatin1().constData(), digits});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }

    // Opens the dialog of a box by its key (a click on the box, then Enter)
    // and runs `visit` on it.
    void openBoxDialog(QLineEdit& box, const std::function<void(QWidget& dialog)>& visit) {
        QTest::mouseClick(&box, Qt::LeftButton);
        settle();
        takeMessages();
        EXPECT_TRUE(visitModal([&] { QTest::keyClick(&box, Qt::Key_Return); }, visit))
            << box.objectName().toStdString() << " opened no window";
    }

    // Opens an entry dialog by a click on `button`, types `steps` into it and
    // accepts it with the button showing one of `accept`: no message shown.
    void enterInDialog(QWidget& window, const QString& button, const std::vector<Step>& steps,
                       const QStringList& accept) {
        inDialog(window, button, [&](QWidget& entry) {
            run(entry, steps);
            clickText(entry, accept);
            EXPECT_EQ(takeMessages(), QStringList());
        });
    }

    // An import dialog's transfer from `folder`, its question answered "Si"
    // when `confirm` says it asks.
    void transferFrom(QWidget& import, const QString& folder, bool confirm) {
        run(import, Step{Step::Type, "DirDirectorio", folder});
        if (confirm) {
            app.messages.script({Answer::Yes});
        }
        click(import, QStringLiteral("cmdTransferir"));
    }
};

// --- Every list of the return form ------------------------------------------------------------

// A list of the return form with what its routes type: a new row's steps, a
// text its row then shows in the grid, and the field that Modificar retypes.
struct ListRoutes {
    const char* name;
    QString ruc;
    QString razon;
    const char* buttons; // the array of its buttons: Nuevo, Modificar, Eliminar (, Importar)
    const char* grid;
    std::vector<Step> typed;
    QString marker;
    Step modify;
    // The import of its Importar: the file's name (after the taxpayer's
    // number) and its lines; none for a list without one.
    const char* importFile = nullptr;
    const char* importLines = nullptr;
    // The import asks first whether to replace the rows listed.
    bool importAsks = false;
};

void PrintTo(const ListRoutes& list, std::ostream* out) {
    *out << list.name;
}

const QString kDni = QStringLiteral("10203040");

// An industry statement that passes its checks: its number and description,
// a balance, sales and the rate on the line given.
std::vector<Step> statementLines(const char* rate, const QString& number,
                                 const QString& description) {
    return {{Step::Type, "TxtValor0", number}, {Step::Type, "TxtValor1", description},
            {Step::Type, "TxtValor5", "1000"}, {Step::Type, "TxtValor6", "1000"},
            {Step::Type, "TxtValor7", "0"},    {Step::Type, "TxtValor8", "9000"},
            {Step::Type, rate, "30"}};
}

std::vector<ListRoutes> everyList() {
    const QString& ruc = test::kMaximalRuc;
    const QString& razon = test::kMaximalRazon;
    // The two lists of financial operations share their entry.
    const std::vector<Step> operation{
        {Step::Leading, "cboTipoDoc", "01"},          {Step::Type, "txtNumDoc", kDni},
        {Step::Type, "txtDesNomRazon", "PEREZ JUAN"}, {Step::Date, "mkeFecContrato", "15062005"},
        {Step::Click, "optPlazoDuracion_0"},          {Step::Type, "txtDuracion", "5"}};
    return {
        {"Partners",
         ruc,
         razon,
         "cmdSocios",
         "grdPricipalesSocios",
         {{Step::Named, "cboTipoSocio240", "Persona Natural Domiciliado"},
          {Step::Leading, "CmbTipDoc245", "01"},
          {Step::Type, "txtNumDoc", kDni},
          {Step::Type, "TxtAccion_10", "PEREZ JUAN"},
          {Step::Date, "MaskEdBox1", "10051960"},
          {Step::Type, "TxtValor_265", "5"},
          {Step::Date, "MaskEdBox2", "01022000"}},
         "PEREZ JUAN",
         {Step::Type, "TxtAccion_10", "PEREZ LUIS"},
         "SOCIOS.TXT",
         "03|07|AB123456|Smith Anna||9249|10|01/01/2005|\r\n"
         "03|07|CD654321|Jones Mary||9249|5|02/01/2005|\r\n"},
        {"Rentals",
         ruc,
         razon,
         "cmdAlquileres",
         "grdAlquileres",
         {{Step::Type, "txtNombresAlquiler", "PEREZ JUAN"},
          {Step::Leading, "CmbTipDoc245", "01"},
          {Step::Type, "txtNumDoc", kDni},
          {Step::Type, "txtMontoAnual", "1500"}},
         "PEREZ JUAN",
         {Step::Type, "txtMontoAnual", "1700"}},
        {"Shrinkage",
         ruc,
         razon,
         "cmdMermas",
         "grdMermas",
         {{Step::First, "cboInformeElabPor"},
          {Step::Type, "txtNumInforme", "INF001"},
          {Step::Date, "mkeFecInfTecnico", "15062006"},
          {Step::Leading, "cboTipoDoc", "01"},
          {Step::Type, "txtNumDoc", kDni},
          {Step::Type, "txtDesNomRazon", "PEREZ JUAN"},
          {Step::Type, "txtNumColegiatura", "CIP123"},
          {Step::Type, "txtMontoMerma", "1500"}},
         "PEREZ JUAN",
         {Step::Type, "txtMontoMerma", "1700"}},
        {"WriteOffs",
         ruc,
         razon,
         "cmdDesmedros",
         "grdDesmedros",
         {{Step::First, "cboDestruccionEfectuada"},
          {Step::Type, "txtNumDoc", "20100047218"},
          {Step::Type, "txtNombres", "NOTARIA LOPEZ"},
          {Step::Date, "mkeFecComVelka", "15032006"},
          {Step::Date, "mkeFecDestrucc", "16032006"},
          {Step::Type, "txtImporteDesmedro", "1500"}},
         "NOTARIA LOPEZ",
         {Step::Type, "txtImporteDesmedro", "1700"}},
        {"Royalties",
         ruc,
         razon,
         "cmdRegalias",
         "grdRegalias",
         {{Step::Date, "mkeFecContrato", "15062005"},
          {Step::Leading, "cboTipoDoc", "01"},
          {Step::Type, "txtNumDoc", kDni},
          {Step::Type, "txtNomBeneficiario", "PEREZ JUAN"},
          {Step::Type, "txtMontoDevengado", "1500"}},
         "PEREZ JUAN",
         {Step::Type, "txtMontoDevengado", "1700"}},
        {"ExtraordinaryLosses",
         ruc,
         razon,
         "cmdPerdidasExtraord",
         "grdPerdidasExtraord",
         {{Step::Date, "mkePerdidaExtraord", "15062006"},
          {Step::Click, "OptPerdidaExtraorIndem_0"},
          {Step::Click, "OptPerdExtraorHInutil_1"},
          {Step::Type, "TxtValor_0", "987"}},
         "987",
         {Step::Type, "TxtValor_0", "876"}},
        {"OperationsAdministered",
         ruc,
         razon,
         "cmdOperAdminis",
         "grdOperAdministradas",
         operation,
         "PEREZ JUAN",
         {Step::Type, "txtDesNomRazon", "PEREZ LUIS"}},
        {"OperationsAdministering",
         ruc,
         razon,
         "cmdAdministradorOper",
         "grdAdmistOperaciones",
         operation,
         "PEREZ JUAN",
         {Step::Type, "txtDesNomRazon", "PEREZ LUIS"}},
        {"Distribution",
         ruc,
         razon,
         "cmdDistribucion",
         "grdDistribucion",
         {{Step::Leading, "cboDocumento", "01"},
          {Step::Type, "txtNumDoc", kDni},
          {Step::Type, "TxtApePat", "PEREZ"},
          {Step::Type, "txtApeMat", "DIAZ"},
          {Step::Type, "txtNombre1", "JUAN"},
          {Step::Date, "mkeFecDistrib", "15062006"},
          {Step::Type, "txtBaseImponible", "1234.50"},
          {Step::Date, "mkeFecPago", "20122006"}},
         "PEREZ",
         {Step::Type, "txtNombre1", "LUIS"},
         "RETENC41.TXT",
         "1|10203040|1|Perez|Gomez|Juan||20060310|1000||\r\n"
         "01|10203041||Perez||Ana||20060310|300|20060920|\r\n",
         true},
        {"Vehicles",
         ruc,
         razon,
         "cmdVehiculos",
         "grdVehiculos",
         {{Step::Click, "optCategVeh_0"},
          {Step::Type, "txtPlaca", "ABC-123"},
          {Step::Type, "txtMarca", "TOYOTA"},
          {Step::Date, "MkeAnho", "2001"},
          {Step::Type, "txtSaldo", "12.5"}},
         "ABC-123",
         {Step::Type, "txtMarca", "NISSAN"}},
        // Written in place: its rows are the stored return's own.
        {"NonDomiciled",
         ruc,
         razon,
         "cmdNoDomic",
         "grdGastos",
         {{Step::Type, "txtTipoDoc", "PASAPORTE"},
          {Step::Type, "txtNumDoc", "A123"},
          {Step::Type, "TxtBeneficiario", "JOHN SMITH"},
          {Step::Named, "cboPais", "ARGENTINA"},
          {Step::Type, "txtDireccion", "CALLE 9105"},
          {Step::Type, "txtSinRetencion", "20000"}},
         "JOHN SMITH",
         {Step::Type, "txtSinRetencion", "25000"}},
        {"Hydrocarbons",
         ruc,
         razon,
         "cmdHidrocarburos",
         "grdHidrocarburos",
         statementLines("TxtValor25", "LT5", "LOTE CINCO"),
         "LOTE CINCO",
         {Step::Type, "TxtValor8", "9500"}},
        {"Mining",
         kMiningRuc,
         kMiningRazon,
         "cmdMineria",
         "grdMineria",
         statementLines("TxtValor24", "C5", "MINA CINCO"),
         "MINA CINCO",
         {Step::Type, "TxtValor8", "9500"}},
    };
}

class EveryList : public LeaveUnsaved, public testing::WithParamInterface<ListRoutes> {
protected:
    QString button(int index) const {
        return QString::fromLatin1(GetParam().buttons) + u'_' + QString::number(index);
    }
    QString grid() const { return QString::fromLatin1(GetParam().grid); }

    // Nuevo: the new row typed and accepted.
    void addRow(QWidget& form) {
        showControl(form, button(0));
        takeMessages(); // the notices of the page shown
        enterInDialog(form, button(0), GetParam().typed, {"Aceptar", "Grabar"});
        auto* rows = child<QTableView>(form, grid());
        ASSERT_NE(rows, nullptr);
        EXPECT_GE(rowShowing(*rows, GetParam().marker), 0) << "the new row is not listed";
    }

    // Clicks the row the routes typed, as the user chooses it.
    void chooseTypedRow(QWidget& form) {
        showControl(form, grid());
        auto* rows = child<QTableView>(form, grid());
        ASSERT_NE(rows, nullptr);
        const int row = rowShowing(*rows, GetParam().marker);
        ASSERT_GE(row, 0);
        test::clickRow(*rows, row);
    }
};

TEST_P(EveryList, EachRouteAsksAndNoLeavesTheStoredRows) {
    const ListRoutes& list = GetParam();
    expectNothingAsked("Nuevo opened and left", list.ruc, list.razon, [&](QWidget& form) {
        showControl(form, button(0));
        inDialog(form, button(0), [](QWidget&) {});
    });
    // The rows as stored again: nothing to ask, unless something else changed.
    const auto addAndDelete = [&](QWidget& form) {
        addRow(form);
        chooseTypedRow(form);
        app.messages.script({Answer::Yes});
        click(form, button(2));
    };
    expectNothingAsked("Nuevo, then Eliminar of the new row", list.ruc, list.razon, addAndDelete);
    expectAskedAndKept("a box typed, then Nuevo and Eliminar of the new row", list.ruc, list.razon,
                       [&](QWidget& form) {
                           typeBox(form, QStringLiteral("TxtValor_464"), QStringLiteral("35001"));
                           addAndDelete(form);
                       });
    expectAskedAndKept("Nuevo", list.ruc, list.razon, [&](QWidget& form) { addRow(form); });
    // The row stored, to modify and delete.
    changeAndSave(list.ruc, list.razon, [&](QWidget& form) { addRow(form); });

    expectNothingAsked("rows clicked", list.ruc, list.razon, [&](QWidget& form) {
        chooseTypedRow(form);
        auto* rows = child<QTableView>(form, grid());
        for (int row = 0; row < rows->model()->rowCount(); ++row) {
            test::clickRow(*rows, row);
        }
    });
    expectAskedAndKept("Modificar", list.ruc, list.razon, [&](QWidget& form) {
        chooseTypedRow(form);
        takeMessages(); // the notices of the page shown
        enterInDialog(form, button(1), {list.modify}, {"Aceptar", "Grabar"});
    });
    expectAskedAndKept("Eliminar", list.ruc, list.razon, [&](QWidget& form) {
        chooseTypedRow(form);
        app.messages.script({Answer::Yes});
        click(form, button(2));
        auto* rows = child<QTableView>(form, grid());
        EXPECT_LT(rowShowing(*rows, list.marker), 0) << "the row is still listed";
    });
    if (list.importFile) {
        QTemporaryDir folder;
        test::writeFileBytes(folder.filePath(QStringLiteral("0QZN") + list.ruc +
                                             QString::fromLatin1(list.importFile)),
                             QByteArray(list.importLines));
        expectAskedAndKept("Importar", list.ruc, list.razon, [&](QWidget& form) {
            showControl(form, button(3));
            inDialog(form, button(3), [&](QWidget& import) {
                transferFrom(import, folder.path(), list.importAsks);
            });
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, EveryList, testing::ValuesIn(everyList()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The trial balance ------------------------------------------------------------------------

// Clicks the row of an account in the return form's trial balance.
void clickAccount(QWidget& form, const QString& account) {
    showControl(form, ctl::grdBalanceAPP);
    auto* accounts = child<QTableView>(form, ctl::grdBalanceAPP);
    ASSERT_NE(accounts, nullptr);
    int row = 0;
    while (row < accounts->model()->rowCount() &&
           accounts->model()->index(row, 0).data().toString().trimmed() != account) {
        ++row;
    }
    ASSERT_LT(row, accounts->model()->rowCount());
    test::clickRow(*accounts, row);
}

// Detalle, Importar and Eliminar change the working trial balance; a row
// whose Debe and Haber are the same leaves boxes 240 to 243 as they were.
TEST_F(LeaveUnsaved, TheTrialBalanceAsksAndNoLeavesTheStoredRows) {
    const QString& ruc = test::kMaximalRuc;
    const QString& razon = test::kMaximalRazon;
    // An account without amounts.
    const QString account = QStringLiteral("104");
    expectAskedAndKept("Detalle", ruc, razon, [&](QWidget& form) {
        clickAccount(form, account);
        takeMessages();
        inDialog(form, ctl::cmdDetalleBalance, [&](QWidget& editor) {
            run(editor,
                {{Step::Type, "txtMovEjer_0", "1000"}, {Step::Type, "txtMovEjer_1", "1000"}});
            click(editor, QStringLiteral("CmdGrabar"));
            EXPECT_EQ(takeMessages(), QStringList());
        });
    });
    QTemporaryDir folder;
    test::writeFileBytes(folder.filePath(QStringLiteral("0QZN") + ruc + QStringLiteral("2006.TXT")),
                         "101|||700|700|||\r\n");
    expectAskedAndKept("Importar", ruc, razon, [&](QWidget& form) {
        showControl(form, ctl::CmdImportar);
        app.messages.script({Answer::Yes}); // the balance is to change
        inDialog(form, ctl::CmdImportar,
                 [&](QWidget& import) { transferFrom(import, folder.path(), false); });
    });
    expectAskedAndKept("Eliminar", ruc, razon, [&](QWidget& form) {
        clickAccount(form, account);
        app.messages.script({Answer::Yes});
        click(form, ctl::CmdEliminar);
    });
}

// --- Answers that delete rows ----------------------------------------------------------------

// A topic of a list answered "No" deletes the list's rows once confirmed, and
// the ITAN answered "No" its payments on account: a change of the return's
// rows like any other, whatever the answer itself marks.
TEST_F(LeaveUnsaved, AnswersThatDeleteRowsAskAndNoLeavesTheStoredRows) {
    const QString& ruc = test::kMaximalRuc;
    const QString& razon = test::kMaximalRazon;
    // The topics whose lists hold a row on this return (the administering
    // operations' list, empty here, is answered by the same handler), each
    // asking before its rows go; the ITAN asks nothing.
    const std::pair<const char*, bool> answers[] = {
        {"OptMermas", true},          {"OptDesmedros", true},    {"OptRegalias", true},
        {"OptPerdidaExtraord", true}, {"OptOperFinAdmin", true}, {"OptItan", false},
    };
    for (const auto& answer : answers) {
        const char* topic = answer.first;
        const bool confirms = answer.second;
        expectAskedAndKept(topic, ruc, razon, [&](QWidget& form) {
            const QString no = QString::fromLatin1(topic) + QStringLiteral("_0");
            showControl(form, no);
            takeMessages();
            if (confirms) {
                app.messages.script({Answer::Yes}); // the rows listed are to go
            }
            click(form, no);
        });
    }
}

// --- A new return ---------------------------------------------------------------------------

// A beneficiary added to a new return never saved: "No" leaves no row of it.
TEST_F(LeaveUnsaved, ANewReturnLeftWithNoLeavesNoBeneficiary) {
    const QStringList before = storedRows(session.db());
    const Left left = leaveAfter(
        [&] { pAbreDeclaracion(app.services, 0, {}); },
        [&](QWidget& form) {
            auto* taxpayers = child<QComboBox>(form, ctl::CmbRuc);
            ASSERT_NE(taxpayers, nullptr);
            pick(*taxpayers, [](const QString& item) { return item.startsWith(kNewRuc); });
            settle();
            // The identification answered, so that the other pages open.
            test::answerNewReturn(form);
            run(form, Step{Step::Type, "TxtTelefono", "4455667"});
            takeMessages();
            showControl(form, ctl::cmdNoDomic[0]);
            enterInDialog(form, ctl::cmdNoDomic[0],
                          {{Step::Type, "txtTipoDoc", "PASAPORTE"},
                           {Step::Type, "txtNumDoc", "B456"},
                           {Step::Type, "TxtBeneficiario", "ANNA JONES"},
                           {Step::Named, "cboPais", "ARGENTINA"},
                           {Step::Type, "txtDireccion", "CALLE 10"},
                           {Step::Type, "txtSinRetencion", "20000"}},
                          {"Aceptar"});
            EXPECT_EQ(session.db()
                          .scalar("SELECT count(*) FROM FMBWNODOMIC WHERE DOC_ID_D = ?", {kNewRuc})
                          .toInt(),
                      1);
        },
        Answer::No);
    expectAskedAndKept("new return, beneficiary", before, left);
}

// --- Boxes and the dialogs behind them --------------------------------------------------------

// A box typed, and the assistants of boxes 103 and 105 accepted, on the
// demo's return opened as Modificar opens it: box 113 is another than the
// stored one, and "No" leaves the header as stored too (its state and
// control code).
TEST_F(LeaveUnsaved, TypedBoxesAndAssistantsLeaveTheHeaderAsStored) {
    const QString& ruc = host::kDemoRuc;
    const QString& razon = test::kDemoRazon;
    const auto assistant = [&](QWidget& form, int box, const char* field, const char* amount) {
        const QString name = QStringLiteral("TxtValor_%1").arg(box);
        showControl(form, name);
        auto* edit = child<QLineEdit>(form, name);
        ASSERT_NE(edit, nullptr);
        openBoxDialog(*edit, [&](QWidget& sheet) {
            run(sheet, Step{Step::Type, field, QString::fromLatin1(amount)});
            click(sheet, QStringLiteral("CmdGrabar"));
        });
    };
    expectAskedAndKept("box 464 typed", ruc, razon, [&](QWidget& form) {
        typeBox(form, QStringLiteral("TxtValor_464"), QStringLiteral("35000"));
    });
    expectAskedAndKept("box 103's assistant", ruc, razon,
                       [&](QWidget& form) { assistant(form, 103, "TxtMonto_0", "4000"); });
    expectAskedAndKept("box 105's assistant", ruc, razon,
                       [&](QWidget& form) { assistant(form, 105, "TxtMonto_0", "3000"); });
    expectAskedAndKept("box 317's schedule", ruc, razon,
                       [&](QWidget& form) { assistant(form, 317, "TxtRetVentas_1", "1500"); });
}

// Every box that opens a dialog (an assistant, a schedule, a detail list),
// opened by its key and left as the dialog stands: the key marks the return
// changed, and "No" leaves every stored row.
TEST_F(LeaveUnsaved, EveryBoxThatOpensADialogAsksAndNoLeavesTheStoredRows) {
    // The boxes its answers open: the other taxpayer's return (hydrocarbons)
    // and the demo's (the income tax's pages).
    const std::pair<QString, QString> returns[] = {{test::kMaximalRuc, test::kMaximalRazon},
                                                   {host::kDemoRuc, test::kDemoRazon}};
    QStringList withDialog;
    QStringList opened;
    for (const BoxDef& box : boxCatalog()) {
        if (!box.assistant) {
            continue;
        }
        const QString name = QStringLiteral("TxtValor_%1").arg(box.number);
        withDialog << name;
        for (const auto& [ruc, razon] : returns) {
            if (opened.contains(name)) {
                break;
            }
            const std::string route = name.toStdString() + " of " + ruc.toStdString();
            SCOPED_TRACE(route);
            const QStringList before = storedRows(session.db());
            bool reached = false;
            const Left left = changeThenLeave(ruc, razon, [&](QWidget& form) {
                auto* edit = child<QLineEdit>(form, name);
                ASSERT_NE(edit, nullptr);
                for (const auto& [tabs, i] : tabsHolding(form, *edit)) {
                    if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) {
                        return; // a page its return's answers keep closed
                    }
                }
                showControl(form, name);
                if (!edit->isVisible() || !edit->isEnabled()) {
                    return;
                }
                reached = true;
                openBoxDialog(*edit, [](QWidget&) {});
            });
            if (reached) {
                opened << name;
                expectAskedAndRowsKept(route, before, left);
            }
        }
    }
    QStringList closed = withDialog;
    closed.removeIf([&](const QString& name) { return opened.contains(name); });
    EXPECT_GE(opened.size(), 20) << "not reached: " << closed.join(u' ').toStdString();
}

// --- Every entry a save stores ----------------------------------------------------------------

// The stored text of a box of a working return; "" when it has no row.
QString storedBox(db::Database& db, const QString& ruc, int box) {
    return db
        .scalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND "
                               "PERIODO = '2006' AND FORMULARIO = '0QZN' AND val(CASILLA) = ?"),
                {ruc, box})
        .toString();
}

// The name of the taxpayer of a copied return.
QString copiedRazon(const QString& ruc) {
    return QStringLiteral("EMPRESA ") + ruc;
}

// Writes the stored rows of a return: its rows of the final tables copied
// from another taxpayer's, and the taxpayer among the user's.
void copyReturn(db::Database& db, const QString& from, const QString& to, const QString& razon) {
    db::Transaction transaction(db);
    for (const QString& table : test::maximalReturnTables()) {
        db.execute(QStringLiteral("DELETE FROM %1 WHERE DOC_ID_D = ?").arg(table), {to});
        std::vector<db::Params> rows;
        db::Query q =
            db.query(QStringLiteral("SELECT * FROM %1 WHERE DOC_ID_D = ?").arg(table), {from});
        const int key = q.indexOf(QStringLiteral("DOC_ID_D"));
        while (q.next()) {
            db::Params row;
            for (int i = 0; i < q.columnCount(); ++i) {
                row.push_back(i == key ? QVariant(to) : q.value(i));
            }
            rows.push_back(row);
        }
        for (const db::Params& row : rows) {
            QStringList marks;
            for (std::size_t i = 0; i < row.size(); ++i) {
                marks << QStringLiteral("?");
            }
            db.execute(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(u',')),
                       row);
        }
    }
    db.execute(QStringLiteral("DELETE FROM CONT WHERE DOC_ID_D = ?"), {to});
    db.execute(QStringLiteral("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) "
                              "VALUES (6, ?, 'DEMO', ?)"),
               {to, razon});
    transaction.commit();
}

// A stored return whose answers open the entries of some cases: the demo's
// return under another taxpayer, with the stored boxes given replaced ("" for
// none), then saved once through the form, as the last Grabar leaves it.
struct StoredAnswers {
    const char* name;
    QString ruc;
    std::vector<std::pair<int, QString>> boxes;
    // A payment by cheque: the header's bank and cheque number.
    bool cheque = false;
    // Boxes typed into the form before it is saved, whose change the form
    // carries through its calculations.
    std::vector<std::pair<const char*, const char*>> typed = {};
};

const QString kBank = QStringLiteral("02");
const QString kChequeNumber = QStringLiteral("123456");

// The demo's return itself: a domiciled company, every question answered No,
// paid in cash, nothing to pay.
const QString kDemo = host::kDemoRuc;
// A payment by cheque of an amount to pay.
const QString kCheque = QStringLiteral("20990000001");
// A stability agreement, its foreign-currency books, the industries answered
// No, a reorganisation and the ITAN with its annex and the payments as credit.
const QString kAgreement = QStringLiteral("20990000002");
// The Amazon law with the fiscal domicile there (zone 2, Iquitos, registry and
// fixed assets), a tax benefit and the accountant's registration zone.
const QString kAmazon = QStringLiteral("20990000003");
// Exonerated by a legal basis.
const QString kExonerated = QStringLiteral("20990000004");
// Not subject to the income tax by a legal basis.
const QString kUnaffected = QStringLiteral("20990000005");
// A rectification of both taxes.
const QString kRectification = QStringLiteral("20990000006");
// A loss of the year (its cost of sales above its sales) with its
// carry-forward system chosen.
const QString kLoss = QStringLiteral("20990000007");

std::vector<StoredAnswers> everyStoredAnswers() {
    return {
        {"cheque", kCheque, {{180, "500"}, {599, "C"}, {12, kChequeNumber}, {15, kBank}}, true},
        {"agreement",
         kAgreement,
         {{804, "1"},
          {813, "1"},
          {816, "0"},
          {820, "0"},
          {822, "0"},
          {823, "1"},
          {233, "1"},
          {239, "20060615"},
          {824, "1"},
          {825, "1"},
          {826, "0"},
          {828, "1"}}},
        {"Amazon",
         kAmazon,
         {{810, "1"},
          {809, ""},
          {860, "1"},
          {811, "1"},
          {812, "160101"},
          {209, "<first zone>"},
          {280, "IQUITOS"},
          {281, "12"},
          {282, "34"},
          {283, "56"},
          {223, "5000"},
          {802, "1"},
          {199, "3"}}},
        {"exonerated", kExonerated, {{803, "1"}, {210, "1"}}},
        {"unaffected", kUnaffected, {{217, "1"}, {221, "1"}}},
        {"rectification", kRectification, {{805, "1"}, {871, "11"}}},
        {"loss", kLoss, {}, false, {{"TxtValor_464", "60000"}}},
    };
}

// An entry of the return form whose state a save stores, changed as a person
// changes it on a stored return: the stored box that keeps it, as stored
// before and as a save stores it after the change.
struct EntryChange {
    const char* name;
    QString ruc; // the stored return it is changed on
    std::vector<Step> steps;
    int box;
    QString before;
    QString after;
    // The steps made in the dialog the last step opens, accepted then.
    std::vector<Step> inDialog = {};
};

void PrintTo(const EntryChange& change, std::ostream* out) {
    *out << change.name;
}

// The first zone of the accountant's registration, by the last two
// characters of its code, as the form stores it.
QString firstZone(db::Database& db) {
    return db
        .scalar(QStringLiteral("SELECT argumento FROM PARAM WHERE numero = '030' ORDER BY rowid"))
        .toString()
        .right(2);
}

std::vector<EntryChange> everyEntryChange() {
    using S = Step;
    return {
        // The identification answers, each from the No the demo stored.
        {"OptRectificaWithItsIncomeTax",
         kDemo,
         {{S::Click, "OptRectifica_1"}, {S::Click, "ChkRenta"}},
         805,
         "0",
         "1"},
        {"OptTipoCont", kDemo, {{S::Click, "OptTipoCont_1"}}, 803, "0", "1"},
        {"OptIngAnual", kDemo, {{S::Click, "OptIngAnual_1"}}, 808, "0", "1"},
        {"OptConvEstab", kDemo, {{S::Click, "OptConvEstab_1"}}, 804, "0", "1"},
        {"OptActEco", kDemo, {{S::Click, "OptActEco_1"}}, 821, "0", "1"},
        {"OptLeyAmazonia", kDemo, {{S::Click, "OptLeyAmazonia_1"}}, 810, "0", "1"},
        {"OptUbicAmazonia", kDemo, {{S::Click, "OptUbicAmazonia_1"}}, 809, "0", "1"},
        {"OptAlquileres", kDemo, {{S::Click, "OptAlquileres_1"}}, 829, "0", "1"},
        {"OptInafectacion", kDemo, {{S::Click, "OptInafectacion_1"}}, 217, "0", "1"},
        {"OptDonaciones", kDemo, {{S::Click, "OptDonaciones_1"}}, 819, "0", "1"},
        {"OptBeneficiosTrib", kDemo, {{S::Click, "OptBeneficiosTrib_1"}}, 802, "0", "1"},
        {"OptReorganizacion", kDemo, {{S::Click, "OptReorganizacion_1"}}, 823, "0", "1"},
        {"OptItan", kDemo, {{S::Click, "OptItan_1"}}, 824, "0", "1"},
        {"OptMermas", kDemo, {{S::Click, "OptMermas_1"}}, 874, "0", "1"},
        {"OptDesmedros", kDemo, {{S::Click, "OptDesmedros_1"}}, 873, "0", "1"},
        {"OptRegalias", kDemo, {{S::Click, "OptRegalias_1"}}, 875, "0", "1"},
        {"OptPerdidaExtraord", kDemo, {{S::Click, "OptPerdidaExtraord_1"}}, 827, "0", "1"},
        {"OptITF", kDemo, {{S::Click, "OptITF_1"}}, 878, "0", "1"},
        {"OptOperFinAdmin", kDemo, {{S::Click, "OptOperFinAdmin_1"}}, 218, "0", "1"},
        {"OptOperAdminFin", kDemo, {{S::Click, "OptOperAdminFin_1"}}, 219, "0", "1"},
        // The texts and lists of the identification and the complementary
        // information.
        {"TxtTelefono", kDemo, {{S::Type, "TxtTelefono", "5551234"}}, 28, "4711234", "5551234"},
        {"TxtNombreA", kDemo, {{S::Type, "TxtNombreA", "PEREZ"}}, 815, "", "PEREZ"},
        {"TxtNombreN", kDemo, {{S::Type, "TxtNombreN", "JUAN"}}, 814, "", "JUAN"},
        {"txtApellidoRL", kDemo, {{S::Type, "txtApellidoRL", "GOMEZ"}}, 817, "", "GOMEZ"},
        {"txtNombreRL", kDemo, {{S::Type, "txtNombreRL", "ANA"}}, 818, "", "ANA"},
        {"CmbZona", kDemo, {{S::First, "CmbZona"}}, 209, "", "<first zone>"},
        {"cboTipDocRepLegal", kDemo, {{S::Leading, "cboTipDocRepLegal", "06"}}, 225, "01", "06"},
        // The payment control.
        {"tipoPagoInCash", kCheque, {{S::Leading, "tipoPago", "Efectivo"}}, 599, "C", "E"},
        {"codBanco", kCheque, {{S::Next, "codBanco"}}, 15, kBank, "03"},
        {"numCheque", kCheque, {{S::Type, "numCheque", "654321"}}, 12, kChequeNumber, "654321"},
        // What a stability agreement opens: the foreign-currency questions and
        // the industries; with the reorganisation and the ITAN.
        {"OptContMonExt", kAgreement, {{S::Click, "OptContMonExt_0"}}, 813, "1", "0"},
        {"OptDecPagMonExt", kAgreement, {{S::Click, "OptDecPagMonExt_1"}}, 816, "0", "1"},
        {"OptHidrocarburos", kAgreement, {{S::Click, "OptHidrocarburos_1"}}, 820, "0", "1"},
        {"OptMineria", kAgreement, {{S::Click, "OptMineria_1"}}, 822, "0", "1"},
        {"cboTipoReorganizacion", kAgreement, {{S::Next, "cboTipoReorganizacion"}}, 233, "1", "2"},
        {"mkeFechaReorganiza",
         kAgreement,
         {{S::Date, "mkeFechaReorganiza", "20072006"}},
         239,
         "20060615",
         "20060720"},
        {"OptItanAnexo", kAgreement, {{S::Click, "OptItanAnexo_0"}}, 825, "1", "0"},
        {"chkItanPagos_0", kAgreement, {{S::Click, "chkItanPagos_0"}}, 826, "0", "1"},
        {"chkItanPagos_1", kAgreement, {{S::Click, "chkItanPagos_1"}}, 828, "1", "0"},
        // The Amazon regime and the tax benefit.
        {"OptDomFiscal", kAmazon, {{S::Click, "OptDomFiscal_0"}}, 860, "1", "0"},
        {"OptZona", kAmazon, {{S::Click, "OptZona_0"}}, 811, "1", "0"},
        {"TxtUbigeo",
         kAmazon,
         {{S::Click, "CmdZona1"}},
         812,
         "160101",
         "160114",
         {{S::Next, "cboDistrito"}}},
        {"TxtOfReg", kAmazon, {{S::Type, "TxtOfReg", "PUCALLPA"}}, 280, "IQUITOS", "PUCALLPA"},
        {"TxtFicha", kAmazon, {{S::Type, "TxtFicha", "21"}}, 281, "12", "21"},
        {"TxtFolio", kAmazon, {{S::Type, "TxtFolio", "43"}}, 282, "34", "43"},
        {"TxtAsiento", kAmazon, {{S::Type, "TxtAsiento", "65"}}, 283, "56", "65"},
        {"TxtActFijAmazonia",
         kAmazon,
         {{S::Type, "TxtActFijAmazonia", "7000"}},
         223,
         "5000",
         "7000"},
        {"cboBeneficiosTrib", kAmazon, {{S::Next, "cboBeneficiosTrib"}}, 199, "3", "4"},
        // The legal bases, the taxes a rectification covers and the loss
        // carry-forward system.
        {"cboBaseLegalExonera", kExonerated, {{S::Next, "cboBaseLegalExonera"}}, 210, "1", "2"},
        {"cboBaseLegalInafecta", kUnaffected, {{S::Next, "cboBaseLegalInafecta"}}, 221, "1", "2"},
        {"ChkITF", kRectification, {{S::Click, "ChkITF"}}, 871, "11", "10"},
        {"ChkRenta", kRectification, {{S::Click, "ChkRenta"}}, 871, "11", "01"},
        {"OptArrastre2005", kLoss, {{S::Click, "OptArrastre2005_1"}}, 880, "0", "1"},
    };
}

// The stored returns of the table, prepared once for each suite's installation.
class EntriesOfStoredReturns : public LeaveUnsaved {
protected:
    void SetUp() override {
        LeaveUnsaved::SetUp();
        static QString prepared;
        if (!unprepared(prepared)) {
            return;
        }
        db::Database& db = session.db();
        for (const StoredAnswers& answers : everyStoredAnswers()) {
            copyReturn(db, kDemo, answers.ruc, razonOf(answers.ruc));
            for (const auto& [box, given] : answers.boxes) {
                const QString value = given == u"<first zone>" ? firstZone(db) : given;
                const QString casilla = QStringLiteral("%1").arg(box, 3, 10, QLatin1Char('0'));
                db.execute(QStringLiteral("DELETE FROM DET WHERE DOC_ID_D = ? AND "
                                          "val(CASILLA) = ?"),
                           {answers.ruc, box});
                if (!value.isEmpty()) {
                    db.execute(QStringLiteral("INSERT INTO DET VALUES (6, ?, '2006', '0QZN', ?, "
                                              "?, '01', '000000')"),
                               {answers.ruc, casilla, value});
                }
            }
            if (answers.cheque) {
                db.execute(QStringLiteral("UPDATE CAB SET bcolibrad = ?, nrocheque = ? "
                                          "WHERE DOC_ID_D = ?"),
                           {kBank, kChequeNumber, answers.ruc});
            }
            SCOPED_TRACE(answers.name);
            changeAndSave(answers.ruc, razonOf(answers.ruc), [&](QWidget& form) {
                for (const auto& [box, digits] : answers.typed) {
                    typeBox(form, QString::fromLatin1(box), QString::fromLatin1(digits));
                }
                takeMessages();
            });
        }
    }

    static QString razonOf(const QString& ruc) {
        return ruc == kDemo ? test::kDemoRazon : copiedRazon(ruc);
    }
};

class EveryEntry : public EntriesOfStoredReturns, public testing::WithParamInterface<EntryChange> {
protected:
    // The return of the case, copied afresh under the taxpayer given.
    QString freshCopy(const QString& ruc) {
        copyReturn(session.db(), GetParam().ruc, ruc, razonOf(ruc));
        return ruc;
    }

    // Makes the case's change on the form, each control brought into sight first.
    void change(QWidget& form) {
        const EntryChange& entry = GetParam();
        for (const Step& step : entry.steps) {
            showControl(form, QString::fromLatin1(step.field));
            takeMessages(); // the notices of the page shown
            if (&step != &entry.steps.back() || entry.inDialog.empty()) {
                run(form, step);
                continue;
            }
            inDialog(form, QString::fromLatin1(step.field), [&](QWidget& dialog) {
                run(dialog, entry.inDialog);
                clickText(dialog, {"Aceptar"});
            });
        }
    }

    // Opens the return, makes the change, then Salir with `answer` for its
    // question.
    Left changeAndLeave(const QString& ruc, Answer answer) {
        return changeThenLeave(
            ruc, razonOf(ruc), [&](QWidget& form) { change(form); }, answer);
    }

    QString expectedAfter() {
        const QString& after = GetParam().after;
        return after == u"<first zone>" ? firstZone(session.db()) : after;
    }

    // Each control the entry's steps reach on the form given to `hand`
    // instead of the change, and in the dialog the last step opens (accepted
    // then) the controls `dialogControls` names; then Grabar: the hand's
    // faults are none, and the return stores every row as it was, the
    // entry's box with its value before.
    void expectNothingStoredChangedBy(const Hand& hand,
                                      const std::function<QStringList(QWidget&)>& dialogControls);
};

// Each entry changed alone: Salir asks, "No" leaves every stored row as it
// was, and "Si" stores the entry's new value.
TEST_P(EveryEntry, ChangedAloneSalirAsksNoKeepsTheRowsSiStoresIt) {
    const EntryChange& entry = GetParam();
    db::Database& db = session.db();

    const QString left = freshCopy(QStringLiteral("20991000001"));
    ASSERT_EQ(storedBox(db, left, entry.box), entry.before);
    const QStringList before = storedRows(db);
    expectAskedAndRowsKept("No", before, changeAndLeave(left, Answer::No));

    const QString saved = freshCopy(QStringLiteral("20991000002"));
    EXPECT_TRUE(changeAndLeave(saved, Answer::Yes).asked) << "Salir did not ask";
    EXPECT_EQ(storedBox(db, saved, entry.box), expectedAfter());
}

INSTANTIATE_TEST_SUITE_P(Entries, EveryEntry, testing::ValuesIn(everyEntryChange()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every stored box the save writes from an entry of the return form is
// changed by a case of the table, or named here with the reason no person
// changes it on a stored return.
TEST(EveryEntryTable, CoversEveryEntryTheSaveStores) {
    const std::map<int, const char*> unchangeable{
        {801, "the taxpayer's name is shown, not typed, on a stored return"},
        {5, "the rectification indicator follows OptRectifica, as box 805 does"},
        {807, "the domicile's frame is never shown"},
    };
    std::set<int> changed;
    for (const EntryChange& entry : everyEntryChange()) {
        changed.insert(entry.box);
    }
    for (const StoredBox& row : identificationBoxes()) {
        switch (row.kind) {
        case StoredKind::Ruc:
        case StoredKind::Period:
        case StoredKind::Version:
        case StoredKind::RefundChoice: // box 137, a box typed like any other
            continue;
        default:
            break;
        }
        EXPECT_NE(changed.count(row.box) + unchangeable.count(row.box), 0U)
            << "box " << row.box << " (" << row.control.toStdString() << ") has no case";
        EXPECT_FALSE(changed.count(row.box) && unchangeable.count(row.box)) << row.box;
    }
}

// The order number of the demo's sent copy typed: Salir asks (its Si
// registers the number) and No leaves every stored row; the copy only looked
// at asks nothing.
TEST_F(EntriesOfStoredReturns, TheOrderNumberOfASentCopyAsks) {
    db::Database& db = session.db();
    const auto open = [&] { openDemoSentCopy(); };
    for (const char* part : {"TxtNumOrdenE_0", "TxtNumOrdenE_1"}) {
        SCOPED_TRACE(part);
        const QStringList before = storedRows(db);
        expectAskedAndRowsKept(part, before,
                               leaveAfter(
                                   open,
                                   [&](QWidget& form) {
                                       run(form, Step{Step::Type, part, "7"});
                                   },
                                   Answer::No));
    }
    const QStringList before = storedRows(db);
    expectNotAskedAndRowsKept("looked at", before,
                              leaveAfter(
                                  open, [](QWidget&) {}, std::nullopt));
}

// Brings a control of the return form into sight as a person does, when the
// tabs that hold it are open; whether it is then shown and enabled.
bool reachable(QWidget& form, const QString& name) {
    auto* control = form.findChild<QWidget*>(name);
    if (!control) {
        return false;
    }
    for (const auto& [tabs, index] : tabsHolding(form, *control)) {
        if (!tabs->isTabEnabled(index) || !tabs->isTabVisible(index) ||
            !test::clickTab(*tabs->tabBar(), index)) {
            return false;
        }
    }
    return control->isVisible() && control->isEnabled();
}

// Chooses again the item a list shows chosen: the list opened by its key,
// and Enter on the item it highlights.
void chooseAgain(QComboBox& list) {
    list.setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(&list, Qt::Key_F4);
    settle();
    QAbstractItemView* items = list.view();
    ASSERT_TRUE(items && items->isVisible()) << list.objectName().toStdString();
    ASSERT_EQ(items->currentIndex().row(), list.currentIndex());
    QTest::keyClick(items, Qt::Key_Return);
    settle();
}

// Every stored return of the table opened and only looked at: each answer
// shown chosen clicked again, each list's chosen item chosen again (the
// payment control's too). Salir asks nothing and every stored row stays.
TEST_F(EntriesOfStoredReturns, ChoosingEachChosenAnswerAgainAsksNothing) {
    QStringList returns{kDemo};
    for (const StoredAnswers& answers : everyStoredAnswers()) {
        returns << answers.ruc;
    }
    for (const QString& ruc : returns) {
        SCOPED_TRACE(ruc.toStdString());
        QStringList chosenAgain;
        expectNothingAsked("chosen answers clicked again", ruc, razonOf(ruc), [&](QWidget& form) {
            for (const ControlDef& def : returnControls()) {
                if (def.kind == ControlKind::OptionPair) {
                    for (qsizetype i = 0; i < def.captions.size(); ++i) {
                        const QString name = def.name + u'_' + QString::number(i);
                        auto* option = form.findChild<QAbstractButton*>(name);
                        if (option && option->isChecked() && reachable(form, name)) {
                            click(form, name);
                            chosenAgain << name;
                        }
                    }
                } else if (def.kind == ControlKind::ComboBox) {
                    auto* list = form.findChild<QComboBox*>(def.name);
                    if (list && list->currentIndex() >= 0 && reachable(form, def.name)) {
                        chooseAgain(*list);
                        chosenAgain << def.name;
                    }
                }
            }
            for (const char* name : {"tipoPago", "codBanco"}) {
                auto* list = form.findChild<QComboBox*>(QString::fromLatin1(name));
                if (list && list->currentIndex() >= 0 && reachable(form, list->objectName())) {
                    chooseAgain(*list);
                    chosenAgain << list->objectName();
                }
            }
        });
        // Each return offers answers to choose again.
        EXPECT_GE(chosenAgain.size(), 5) << chosenAgain.join(u' ').toStdString();
    }
}

// --- The additions and deductions of the industry statements ----------------------------------

// A statement of the return, mining or hydrocarbons: the stored return each
// case copies (one that answers it "Si", its statements replaced by two:
// C005, whose additions and deductions are 1,000 each, then C007 with 700
// each) and its controls.
struct Industry {
    const char* name;
    QString ruc; // the copied return, prepared once
    const char* buttons;
    const char* grid;
    const char* table; // the final table of its statements
    const char* key;   // the column of a statement's number
    const char* rate;
    const char* additions;
    const char* deductions;
    const char* lot; // the description of a statement
};

const Industry kMiningStatements{"Mining",      QStringLiteral("20993000001"),
                                 "cmdMineria",  "grdMineria",
                                 "FQZNMINERIA", "nro_concesion",
                                 "TxtValor24",  "TxtValor17",
                                 "TxtValor18",  "MINA"};
const Industry kHydrocarbonStatements{"Hydrocarbons",     QStringLiteral("20993000002"),
                                      "cmdHidrocarburos", "grdHidrocarburos",
                                      "FQZNHIDROCAR",     "nro_lote",
                                      "TxtValor25",       "TxtValor18",
                                      "TxtValor19",       "LOTE"};

// A statement's additions or deductions changed in their assistant and
// accepted, the statement then left with its question answered: what the
// return's statements and details hold after, in the working tables and,
// once the return is left with Salir "Si", in the final ones.
struct StatementDetailCase {
    std::string name;
    const Industry* industry;
    bool modify; // Modificar C005 (1,000 becomes 2,000), or Nuevo C003 (12,345)
    bool additions;
    Answer answer;
    // How the statement is left: its Salir, its close box or Escape.
    enum class Way { Salir, CloseBox, Escape } way;
    // In order, each detail row as "A|annex|number|first amount|total"
    // (additions; the annex is the row's place), each statement as
    // "number|additions|deductions", each detail row as "D|..." (deductions).
    QStringList rows;
};

void PrintTo(const StatementDetailCase& c, std::ostream* out) {
    *out << c.name;
}

// What the copied return holds: C005 with 1,000 of each, C007 with 700.
const QStringList kStoredStatements{"A|1|C005|1000|1000", "A|2|C007|700|700",   "C005|1000|-1000",
                                    "C007|700|-700",      "D|1|C005|1000|1000", "D|2|C007|700|700"};

std::vector<StatementDetailCase> everyStatementDetailCase() {
    using Way = StatementDetailCase::Way;
    std::vector<StatementDetailCase> cases;
    for (const Industry* industry : {&kMiningStatements, &kHydrocarbonStatements}) {
        const std::string name = industry->name;
        const std::vector<StatementDetailCase> table{
            {name + "NewAdditionsSi",
             industry,
             false,
             true,
             Answer::Yes,
             Way::Salir,
             {"A|1|C005|1000|1000", "A|2|C007|700|700", "A|3|C003|12345|12345", "C003|12345|",
              "C005|1000|-1000", "C007|700|-700", "D|1|C005|1000|1000", "D|2|C007|700|700"}},
            {name + "NewAdditionsNo", industry, false, true, Answer::No, Way::Salir,
             kStoredStatements},
            {name + "NewDeductionsSi",
             industry,
             false,
             false,
             Answer::Yes,
             Way::Salir,
             {"A|1|C005|1000|1000", "A|2|C007|700|700", "C003||-12345", "C005|1000|-1000",
              "C007|700|-700", "D|1|C005|1000|1000", "D|2|C007|700|700", "D|3|C003|12345|12345"}},
            {name + "NewDeductionsNoByTheCloseBox", industry, false, false, Answer::No,
             Way::CloseBox, kStoredStatements},
            {name + "ModifiedAdditionsSi",
             industry,
             true,
             true,
             Answer::Yes,
             Way::Salir,
             {"A|1|C005|2000|2000", "A|2|C007|700|700", "C005|2000|-1000", "C007|700|-700",
              "D|1|C005|1000|1000", "D|2|C007|700|700"}},
            {name + "ModifiedAdditionsNoByEscape", industry, true, true, Answer::No, Way::Escape,
             kStoredStatements},
            {name + "ModifiedDeductionsSi",
             industry,
             true,
             false,
             Answer::Yes,
             Way::Salir,
             {"A|1|C005|1000|1000", "A|2|C007|700|700", "C005|1000|-2000", "C007|700|-700",
              "D|1|C005|2000|2000", "D|2|C007|700|700"}},
            {name + "ModifiedDeductionsNo", industry, true, false, Answer::No, Way::Salir,
             kStoredStatements},
        };
        cases.insert(cases.end(), table.begin(), table.end());
    }
    return cases;
}

class StatementDetail : public LeaveUnsaved,
                        public testing::WithParamInterface<StatementDetailCase> {
protected:
    void SetUp() override {
        LeaveUnsaved::SetUp();
        static QString prepared;
        if (!unprepared(prepared)) {
            return;
        }
        db::Database& db = session.db();
        for (const auto& source : {std::pair{&kMiningStatements, kMiningRuc},
                                   std::pair{&kHydrocarbonStatements, test::kMaximalRuc}}) {
            const Industry& industry = *source.first;
            SCOPED_TRACE(industry.name);
            copyReturn(db, source.second, industry.ruc, copiedRazon(industry.ruc));
            for (const char* table : {"FQZNMINERIA", "FQZNHIDROCAR", "FQZNADMINH", "FQZNDEMINH"}) {
                db.execute(QStringLiteral("DELETE FROM %1 WHERE DOC_ID_D = ?")
                               .arg(QString::fromLatin1(table)),
                           {industry.ruc});
            }
            changeAndSave(industry.ruc, copiedRazon(industry.ruc), [&](QWidget& form) {
                inStatement(form, industry, 0, [&](QWidget& statement) {
                    for (const auto& [number, name, amount] :
                         {std::tuple{"C005", "CINCO", "1000"},
                          std::tuple{"C007", "SIETE", "700"}}) {
                        run(statement,
                            statementLines(industry.rate, number,
                                           QString::fromLatin1(industry.lot) + u' ' + name));
                        typeDetail(statement, industry.additions, amount);
                        typeDetail(statement, industry.deductions, amount);
                        click(statement, QStringLiteral("CmdGrabar"));
                    }
                    click(statement, QStringLiteral("CmdCancelar"));
                    EXPECT_EQ(takeMessages(), QStringList());
                });
            });
            EXPECT_EQ(rows(industry, industry.ruc, QString()), kStoredStatements);
        }
    }

    // Opens the statement with a click on a button of the list (0 Nuevo, 1
    // Modificar) and runs `visit` on it.
    void inStatement(QWidget& form, const Industry& industry, int button,
                     const std::function<void(QWidget&)>& visit) {
        const QString name = QString::fromLatin1(industry.buttons) + u'_' + QString::number(button);
        showControl(form, name);
        takeMessages(); // the notices of the page shown
        inDialog(form, name, visit);
    }

    // Enter on the additions or deductions line opens its assistant, where
    // the first amount is typed over what it shows and accepted.
    void typeDetail(QWidget& statement, const char* line, const QString& amount) {
        auto* field = child<QLineEdit>(statement, QString::fromLatin1(line));
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton);
        settle();
        EXPECT_TRUE(visitModal([&] { QTest::keyClick(field, Qt::Key_Return); },
                               [&](QWidget& assistant) {
                                   run(assistant, Step{Step::Type, "TxtMonto_0", amount});
                                   click(assistant, QStringLiteral("CmdGrabar"));
                               }))
            << line << " opened no assistant";
        EXPECT_EQ(takeMessages(), QStringList());
    }

    // The statement left the case's way, its question answered.
    void leaveStatement(QWidget& statement) {
        const StatementDetailCase& c = GetParam();
        app.messages.script({c.answer});
        switch (c.way) {
        case StatementDetailCase::Way::Salir:
            click(statement, QStringLiteral("CmdCancelar"));
            break;
        case StatementDetailCase::Way::CloseBox:
            statement.close();
            settle();
            break;
        case StatementDetailCase::Way::Escape:
            // On the line the focus went on to after the assistant.
            QTest::keyClick(statement.focusWidget() ? statement.focusWidget() : &statement,
                            Qt::Key_Escape);
            settle();
            break;
        }
        EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("¿El formulario ha sido modificado, "
                                                             "desea guardar los cambios?")});
        EXPECT_FALSE(statement.isVisible());
    }

    // The statements and their details of the return of `ruc` in the final
    // tables, or in the working ones with `prefix` "TMP".
    QStringList rows(const Industry& industry, const QString& ruc, const QString& prefix) {
        const QString sql =
            QStringLiteral(
                "SELECT %2 || '|' || mto_adiciones || '|' || mto_deduccione FROM %1%3 "
                "WHERE DOC_ID_D = ?1 UNION ALL "
                "SELECT 'A|' || nro_anexo || '|' || num_conc_lote || '|' || mto_adicion_1 || '|' "
                "|| "
                "mto_adicion_tot "
                "FROM %1FQZNADMINH WHERE DOC_ID_D = ?1 UNION ALL "
                "SELECT 'D|' || nro_anexo || '|' || num_conc_lote || '|' || mto_deduc_1 || '|' || "
                "mto_deduc_tot "
                "FROM %1FQZNDEMINH WHERE DOC_ID_D = ?1 ORDER BY 1")
                .arg(prefix, QString::fromLatin1(industry.key),
                     QString::fromLatin1(industry.table));
        QStringList found;
        db::Query q = session.db().query(sql, {ruc});
        while (q.next()) {
            found << q.value(0).toString();
        }
        return found;
    }
};

// The statement's "No", whichever way it is left, puts the detail of its
// number back as the statement opened with (a new statement leaves none), so
// the return's Salir asks nothing; its "Si" keeps the statement with its
// detail, and the return's Salir asks. Left with "Si", the return stores
// exactly what the working tables kept.
TEST_P(StatementDetail, NoPutsTheDetailBackAndTheReturnStoresWhatWasKept) {
    const StatementDetailCase& c = GetParam();
    const Industry& industry = *c.industry;
    static int copies = 0;
    const QString ruc = QStringLiteral("2099301%1").arg(++copies, 4, 10, QLatin1Char('0'));
    copyReturn(session.db(), industry.ruc, ruc, copiedRazon(ruc));
    const char* line = c.additions ? industry.additions : industry.deductions;
    const Left left = changeThenLeave(
        ruc, copiedRazon(ruc),
        [&](QWidget& form) {
            if (c.modify) {
                showControl(form, QString::fromLatin1(industry.grid));
                auto* grid = child<QTableView>(form, QString::fromLatin1(industry.grid));
                ASSERT_NE(grid, nullptr);
                const int row = rowShowing(*grid, QStringLiteral("C005"));
                ASSERT_GE(row, 0);
                test::clickRow(*grid, row);
            }
            inStatement(form, industry, c.modify ? 1 : 0, [&](QWidget& statement) {
                if (!c.modify) {
                    run(statement, statementLines(industry.rate, "C003",
                                                  QString::fromLatin1(industry.lot) + " DOS"));
                }
                typeDetail(statement, line, c.modify ? "2000" : "12345");
                leaveStatement(statement);
            });
            EXPECT_EQ(rows(industry, ruc, QStringLiteral("TMP")), c.rows)
                << "in the working tables";
        },
        Answer::Yes);
    EXPECT_EQ(left.asked, c.answer == Answer::Yes) << "the return's Salir";
    EXPECT_EQ(rows(industry, ruc, QString()), c.rows) << "in the stored return";
}

INSTANTIATE_TEST_SUITE_P(Statements, StatementDetail, testing::ValuesIn(everyStatementDetailCase()),
                         [](const auto& info) { return info.param.name; });

// --- Keys with Alt or Meta, and the wheel --------------------------------------------------------

// Gives a control of a window the focus as Tab gives it and presses there
// the keys with Alt or Meta that no access key takes and that would choose,
// answer, check, type or move if they reached it: the faults seen.
QStringList faultsOfCommandKeysOn(QWidget& window, const QString& name) {
    auto* control = child<QWidget>(window, name);
    if (!control) {
        return {name + QStringLiteral(": missing")};
    }
    control->setFocus(Qt::TabFocusReason);
    settle();
    // An option hands the focus to the chosen one of its group.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != control &&
                     focused->objectName().section(u'_', 0, 0) != name.section(u'_', 0, 0))) {
        return {name + QStringLiteral(": it takes no focus")};
    }
    return test::faultsOfCommandKeys(*focused, name);
}

// Turns the wheel over a control of a window, not focused, focused and with
// its list open: the faults seen.
QStringList faultsOfWheelTurnsOn(QWidget& window, const QString& name) {
    auto* control = child<QWidget>(window, name);
    return control ? test::faultsOfWheelTurns(*control, name)
                   : QStringList{name + QStringLiteral(": missing")};
}

// The lists a window shows, by name.
QStringList shownLists(QWidget& window) {
    QStringList names;
    for (QWidget* control : test::shownControls(window)) {
        if (qobject_cast<QComboBox*>(control)) {
            names << control->objectName();
        }
    }
    return names;
}

// The entries of the table that choose in a list of the form, or in a list
// of the dialog they open.
std::vector<EntryChange> everyChoosingEntry() {
    std::vector<EntryChange> choosing;
    for (const EntryChange& entry : everyEntryChange()) {
        const bool lists =
            !entry.inDialog.empty() ||
            std::any_of(entry.steps.begin(), entry.steps.end(), [](const Step& step) {
                return step.kind != Step::Type && step.kind != Step::Date &&
                       step.kind != Step::Click;
            });
        if (lists) {
            choosing.push_back(entry);
        }
    }
    return choosing;
}

void EveryEntry::expectNothingStoredChangedBy(
    const Hand& hand, const std::function<QStringList(QWidget&)>& dialogControls) {
    const EntryChange& entry = GetParam();
    db::Database& db = session.db();
    const QString ruc = freshCopy(QStringLiteral("20991000003"));
    changeAndSave(ruc, razonOf(ruc), [](QWidget&) {}); // as the last Grabar leaves it
    ASSERT_EQ(storedBox(db, ruc, entry.box), entry.before);
    const QStringList before = test::storedRowsOf(db, ruc);
    QStringList faults;
    int given = 0;
    EXPECT_TRUE(visitReturn(ruc, razonOf(ruc), [&](QWidget& form) {
        for (const Step& step : entry.steps) {
            const QString name = QString::fromLatin1(step.field);
            if (!reachable(form, name)) {
                continue; // opened only by the change of a step before
            }
            takeMessages(); // the notices of the page shown
            ++given;
            if (&step != &entry.steps.back() || entry.inDialog.empty()) {
                faults << hand(form, name);
                continue;
            }
            inDialog(form, name, [&](QWidget& dialog) {
                for (const QString& inner : dialogControls(dialog)) {
                    faults << hand(dialog, inner);
                }
                clickText(dialog, {"Aceptar"});
            });
        }
        grabarAndLeave(form);
    }));
    EXPECT_GE(given, 1);
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_EQ(storedBox(db, ruc, entry.box), entry.before);
    const QStringList after = test::storedRowsOf(db, ruc);
    EXPECT_TRUE(after == before) << test::firstDifferences(before, after).toStdString();
}

// Each entry given keys with Alt or Meta instead of its change, on each of
// its controls the return shows (and on those of the dialog it opens, then
// accepted): nothing changes there, and Grabar stores every row of the
// return as it was, the entry's box with its value before.
TEST_P(EveryEntry, KeysWithAltOrMetaChangeNothingAndGrabarStoresTheRowsAsTheyWere) {
    expectNothingStoredChangedBy(faultsOfCommandKeysOn, [&](QWidget&) {
        QStringList names;
        for (const Step& inner : GetParam().inDialog) {
            names << QString::fromLatin1(inner.field);
        }
        return names;
    });
}

// Each entry that chooses in a list (the zone, the representative's document
// type, the payment's type and bank, the reorganisation, the legal bases, the
// tax benefit, the places of the location dialog) given turns of the wheel
// instead of its change, over its list not focused, focused and open (and
// over every list of the dialog it opens, then accepted): nothing changes
// there, and Grabar stores every row of the return as it was.
class WheelOnEveryChoosingEntry : public EveryEntry {};

TEST_P(WheelOnEveryChoosingEntry, WheelTurnsChangeNothingAndGrabarStoresTheRowsAsTheyWere) {
    expectNothingStoredChangedBy(faultsOfWheelTurnsOn, shownLists);
}

INSTANTIATE_TEST_SUITE_P(Entries, WheelOnEveryChoosingEntry,
                         testing::ValuesIn(everyChoosingEntry()),
                         [](const auto& info) { return std::string(info.param.name); });

// The windows the issue's measures named beside the return form's entries,
// each on an installation of its own suite, given keys with Alt or Meta, then
// turns of the wheel.
class HandsOnLists : public LeaveUnsaved {
protected:
    // The trial balance's editor opened on account 104: the hand on its list
    // of accounts keeps it on 104, so the amounts typed next and saved with
    // Grabar are stored for 104, and the account the list would have moved
    // to keeps none.
    void trialBalanceEditorKeepsItsAccount(const Hand& hand) {
        const QString& ruc = test::kMaximalRuc;
        QStringList faults;
        QString next; // the account after 104 in the editor's list
        EXPECT_TRUE(visitReturn(ruc, test::kMaximalRazon, [&](QWidget& form) {
            clickAccount(form, QStringLiteral("104"));
            takeMessages();
            inDialog(form, ctl::cmdDetalleBalance, [&](QWidget& editor) {
                auto* accounts = child<QComboBox>(editor, QStringLiteral("cboCuentas"));
                ASSERT_NE(accounts, nullptr);
                ASSERT_TRUE(accounts->currentText().trimmed().startsWith(u"104"));
                next = accounts->itemText(accounts->currentIndex() + 1).left(3);
                faults << hand(editor, accounts->objectName());
                run(editor,
                    {{Step::Type, "txtMovEjer_0", "800"}, {Step::Type, "txtMovEjer_1", "800"}});
                click(editor, QStringLiteral("CmdGrabar"));
            });
            grabarAndLeave(form);
        }));
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
        const auto movement = [&](const QString& account) {
            return session.db()
                .scalar(QStringLiteral("SELECT mov_ejerci_d FROM FMBWBALANCE WHERE DOC_ID_D = ? "
                                       "AND trim(codigo) = ?"),
                        {ruc, account})
                .toString();
        };
        EXPECT_EQ(movement(QStringLiteral("104")), "800");
        ASSERT_FALSE(next.isEmpty());
        EXPECT_EQ(movement(next), "") << next.toStdString();
    }

    // Box 301's entry: the hand on its document type, chosen with the arrows,
    // keeps that type; the row of the company given accepted and the return
    // saved with Grabar store it.
    void boxThreeHundredOnesEntryKeepsItsDocumentType(const Hand& hand, const QString& company) {
        const QString& ruc = host::kDemoRuc;
        QStringList faults;
        EXPECT_TRUE(visitReturn(ruc, test::kDemoRazon, [&](QWidget& form) {
            const QString box = QStringLiteral("TxtValor_301");
            showControl(form, box);
            auto* edit = child<QLineEdit>(form, box);
            ASSERT_NE(edit, nullptr);
            openBoxDialog(*edit, [&](QWidget& list) {
                inDialog(list, QStringLiteral("cmdAccion_0"), [&](QWidget& entry) {
                    run(entry, Step{Step::Leading, "cboDocumento", "06"});
                    faults << hand(entry, QStringLiteral("cboDocumento"));
                    run(entry, {{Step::Type, "txtNumDoc", company},
                                {Step::Type, "TxtRazon", "EMPRESA UNO"},
                                {Step::Type, "txtSaldo", "15000"}});
                    clickText(entry, {"Grabar"});
                });
                click(list, QStringLiteral("cmdAccion_3"));
            });
            grabarAndLeave(form);
        }));
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
        EXPECT_EQ(session.db()
                      .scalar(QStringLiteral("SELECT tipo_doc FROM FMBWCASEF WHERE DOC_ID_D = ? "
                                             "AND casilla = '301' AND nro_doc = ?"),
                              {ruc, company})
                      .toString(),
                  "6"); // the RUC's type "06", stored by its number
    }

    // A new return's list of taxpayers: the hand chooses none of them, so
    // Grabar stores no return and Salir leaves every row as it was.
    void newReturnsTaxpayerListChoosesNone(const Hand& hand) {
        const QStringList before = storedRows(session.db());
        QStringList faults;
        const Left left = leaveAfter([&] { pAbreDeclaracion(app.services, 0, {}); },
                                     [&](QWidget& form) {
                                         faults << hand(form, ctl::CmbRuc);
                                         takeMessages();
                                         click(form, ctl::CmdGrabar);
                                     },
                                     Answer::No);
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
        expectRowsKept("a new return's taxpayers", before, left.rows);
    }
};

class KeysWithAltOrMeta : public HandsOnLists {};

TEST_F(KeysWithAltOrMeta, TheTrialBalanceEditorKeepsItsAccount) {
    trialBalanceEditorKeepsItsAccount(faultsOfCommandKeysOn);
}

TEST_F(KeysWithAltOrMeta, BoxThreeHundredOnesEntryKeepsItsDocumentType) {
    boxThreeHundredOnesEntryKeepsItsDocumentType(faultsOfCommandKeysOn,
                                                 QStringLiteral("20100047218"));
}

TEST_F(KeysWithAltOrMeta, ANewReturnsTaxpayerListChoosesNone) {
    newReturnsTaxpayerListChoosesNone(faultsOfCommandKeysOn);
}

class TurnsOfTheWheel : public HandsOnLists {};

TEST_F(TurnsOfTheWheel, TheTrialBalanceEditorKeepsItsAccount) {
    trialBalanceEditorKeepsItsAccount(faultsOfWheelTurnsOn);
}

TEST_F(TurnsOfTheWheel, BoxThreeHundredOnesEntryKeepsItsDocumentType) {
    boxThreeHundredOnesEntryKeepsItsDocumentType(faultsOfWheelTurnsOn,
                                                 QStringLiteral("20100130042"));
}

TEST_F(TurnsOfTheWheel, ANewReturnsTaxpayerListChoosesNone) {
    newReturnsTaxpayerListChoosesNone(faultsOfWheelTurnsOn);
}

// --- Looking only -------------------------------------------------------------------------

// The demo's return opened as a person opens it (Alt+D, M, the return
// chosen with the arrows, Enter), looked at through the keys given (the
// tabs' access keys), then left with Alt+S: nothing is asked, nothing stored
// changes.
TEST_F(LeaveUnsaved, LookingThroughTheAccessKeysAsksNothing) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys; // each with Alt
    };
    const std::vector<Case> cases{
        {"opened and left", {}},
        {"Alt+I", {Qt::Key_I}},
        {"Alt+F", {Qt::Key_F}},
        {"Alt+O", {Qt::Key_O}},
        {"Alt+O twice", {Qt::Key_O, Qt::Key_O}},
        {"Alt+R", {Qt::Key_R}},
        {"Alt+U", {Qt::Key_U}},
        {"every tab's key in turn",
         {Qt::Key_F, Qt::Key_O, Qt::Key_R, Qt::Key_U, Qt::Key_O, Qt::Key_I}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = storedRows(session.db());
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        takeMessages();
        bool asked = true;
        const auto chooseAndOpen = [&](QWidget& chooser) {
            auto* returns = chooser.findChild<QTableView*>();
            ASSERT_NE(returns, nullptr);
            for (int i = 0; i < returns->model()->rowCount() &&
                            returns->currentIndex().data().toString() != host::kDemoRuc;
                 ++i) {
                QTest::keyClick(returns, Qt::Key_Down);
                settle();
            }
            ASSERT_EQ(returns->currentIndex().data().toString(), host::kDemoRuc);
            const bool shown = visitModal(
                [&] { QTest::keyClick(returns, Qt::Key_Return); },
                [&](QWidget& form) {
                    form.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
                    for (const Qt::Key key : c.keys) {
                        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
                        settle();
                    }
                    takeMessages();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
                    EXPECT_TRUE(waitFor(
                        [&] { return !form.isVisible() || !app.messages.shown().empty(); }));
                    asked = takeMessages().contains(kSaveChanges);
                    if (form.isVisible()) {
                        static_cast<QDialog&>(form).done(QDialog::Rejected);
                    }
                });
            EXPECT_TRUE(shown);
        };
        EXPECT_TRUE(visitModal(
            [&] {
                QTest::keyClick(&main, Qt::Key_D, Qt::AltModifier);
                settle();
                QWidget* menu = QApplication::activePopupWidget();
                ASSERT_NE(menu, nullptr);
                QTest::keyClick(menu, Qt::Key_M);
            },
            chooseAndOpen));
        EXPECT_FALSE(asked) << "Salir asked";
        expectRowsKept(c.name, before, storedRows(session.db()));
    }
}

// Every tab of the demo's return clicked, every page of every tab control:
// nothing is asked, nothing stored changes.
TEST_F(LeaveUnsaved, ClickingEveryTabAsksNothing) {
    expectNothingAsked("every tab clicked", host::kDemoRuc, test::kDemoRazon,
                       [&](QWidget& form) { clickEveryTab(form, [](const QString&) {}); });
}

// --- A sent copy --------------------------------------------------------------------------------

// A way of only looking at a sent copy: its steps, each named to `made`
// once it is made.
using Look = std::function<void(QWidget& form, const std::function<void(const QString&)>& made)>;

// The boxes of the return form that a person reaches on its pages now.
QStringList reachableBoxes(QWidget& form, bool withDialog) {
    QStringList names;
    for (const BoxDef& box : boxCatalog()) {
        const QString name = QStringLiteral("TxtValor_%1").arg(box.number);
        if (box.assistant.has_value() == withDialog && reachable(form, name)) {
            names << name;
        }
    }
    return names;
}

// Every box that opens a dialog, opened by its key (a click on the box,
// then Enter) and the dialog left with Escape.
void openEveryBoxDialog(QWidget& form, const std::function<void(const QString&)>& made) {
    for (const QString& name : reachableBoxes(form, true)) {
        auto* box = child<QLineEdit>(form, name);
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
        const bool opened = visitModal([&] { QTest::keyClick(box, Qt::Key_Return); },
                                       [](QWidget& dialog) {
                                           QWidget* focus = dialog.focusWidget();
                                           QTest::keyClick(focus ? focus : &dialog, Qt::Key_Escape);
                                           settle();
                                       });
        EXPECT_TRUE(opened) << name.toStdString() << " opened no window";
        made(name + QStringLiteral(" Enter, Escape"));
    }
}

// A key typed into every other box: a digit, then Tab.
void typeIntoEveryBox(QWidget& form, const std::function<void(const QString&)>& made) {
    for (const QString& name : reachableBoxes(form, false)) {
        auto* box = child<QLineEdit>(form, name);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_7);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        made(name + QStringLiteral(" 7, Tab"));
    }
}

// A sent copy looked at as a person looks at it: each step leaves it
// unchanged (the mark and the figure of every box as opened; a figure may
// take the picture its calculation gives it, as on the working return) and
// every stored row as it was; Salir asks nothing.
TEST_F(LeaveUnsaved, LookingAtASentCopyMarksNothing) {
    struct Route {
        const char* name;
        Look look;
        int fewestSteps;
    };
    const std::vector<Route> routes{
        {"every box that opens a dialog: Enter, then Escape in the dialog", openEveryBoxDialog, 17},
        {"a key in every other box", typeIntoEveryBox, 77},
        {"every tab clicked",
         [&](QWidget& form, const std::function<void(const QString&)>& made) {
             clickEveryTab(form, made);
         },
         7},
        {"the order number typed and taken back",
         [](QWidget& form, const std::function<void(const QString&)>& made) {
             for (const char* part : {"TxtNumOrdenE_0", "TxtNumOrdenE_1"}) {
                 run(form, Step{Step::Type, part, "7"});
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                 settle();
                 made(QString::fromLatin1(part) + QStringLiteral(" 7, Backspace"));
             }
         },
         2},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        const QStringList before = storedRows(session.db());
        QStringList marked;
        int steps = 0;
        const Left left = leaveAfter([&] { openDemoSentCopy(); },
                                     [&](QWidget& form) {
                                         auto& window = static_cast<FrmQZN&>(form);
                                         const QStringList opened = shownFigures(window);
                                         route.look(form, [&](const QString& step) {
                                             ++steps;
                                             const bool changed =
                                                 window.model().AlgunCambio ||
                                                 shownFigures(window) != opened ||
                                                 storedRows(session.db()) != before;
                                             if (changed) {
                                                 marked << step;
                                             }
                                             takeMessages();
                                         });
                                     },
                                     std::nullopt);
        EXPECT_EQ(marked, QStringList());
        EXPECT_GE(steps, route.fewestSteps);
        expectNotAskedAndRowsKept(route.name, before, left);
    }
}

// The order number of a sent copy that awaits it typed after a look at the
// copy (a box's dialog opened and left, a key in a box): Salir asks, and its
// "Sí" stores the order number and nothing else.
TEST_F(LeaveUnsaved, TheOrderNumberAloneIsAskedAndStored) {
    db::Database& db = session.db();
    const QString& ruc = host::kDemoRuc;
    // The copy as the host's send registered it, then awaiting its number.
    const QStringList registered = storedRows(db);
    const QString order =
        db.scalar(QStringLiteral("SELECT NORDEN FROM HCAB WHERE DOC_ID_D = ?"), {ruc}).toString();
    const QString check =
        db.scalar(QStringLiteral("SELECT i_valor FROM HDET WHERE DOC_ID_D = ? AND CASILLA = '806'"),
                  {ruc})
            .toString();
    ASSERT_FALSE(order.isEmpty());
    ASSERT_FALSE(check.isEmpty());
    db.execute(QStringLiteral("UPDATE HCAB SET NORDEN = NULL WHERE DOC_ID_D = ?"), {ruc});
    db.execute(QStringLiteral("DELETE FROM HDET WHERE DOC_ID_D = ? AND CASILLA = '806'"), {ruc});

    const Left left =
        leaveAfter([&] { openDemoSentCopy(); },
                   [&](QWidget& form) {
                       for (const char* name : {"TxtValor_108", "TxtValor_301"}) {
                           auto* box = child<QLineEdit>(form, QString::fromLatin1(name));
                           ASSERT_TRUE(reachable(form, QString::fromLatin1(name))) << name;
                           QTest::mouseClick(box, Qt::LeftButton);
                           settle();
                           EXPECT_TRUE(visitModal(
                               [&] { QTest::keyClick(box, Qt::Key_Return); },
                               [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }))
                               << name;
                       }
                       typeIntoEveryBox(form, [](const QString&) {});
                       run(form, Step{Step::Type, "TxtNumOrdenE_0", order});
                       run(form, Step{Step::Type, "TxtNumOrdenE_1", check});
                   },
                   Answer::Yes);
    EXPECT_TRUE(left.asked) << "Salir did not ask";
    expectRowsKept("registered", registered, left.rows);
}

} // namespace
