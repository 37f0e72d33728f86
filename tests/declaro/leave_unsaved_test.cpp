// A return changed through any route of its form, then left with Salir: the
// form asks whether to save, and answered "No" it leaves every stored row of
// the return as the last Grabar left it, the header included. Each list's
// Nuevo, Modificar, Eliminar and Importar, the non-domiciled beneficiaries
// (written in place), the trial balance, the industry statements, typed
// boxes and the assistants, all made in the windows declaro opens over a
// demo installation. A return only looked at (its tabs, by access key or
// click, its lists' rows) asks nothing.
#include "box_catalog.h"
#include "database_contents.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "file_bytes.h"
#include "frm_qzn.h"
#include "grid_clicks.h"
#include "maximal_return.h"
#include "openers.h"
#include "return_control_names.h"
#include "window_focus.h"

#include <QAbstractButton>
#include <QApplication>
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
#include <utility>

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

template <typename T> T* child(QWidget& window, const QString& name) {
    auto* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Brings a control of the return form into sight as a person does: a click
// on each tab that holds it, the outermost first.
void showControl(QWidget& form, const QString& name) {
    QWidget* control = child<QWidget>(form, name);
    if (!control) {
        return;
    }
    QList<std::pair<QTabWidget*, int>> path;
    for (QWidget* up = control->parentWidget(); up && up != &form; up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(control)) {
                    path.prepend({tabs, i});
                }
            }
        }
    }
    for (const auto& [tabs, index] : path) {
        ASSERT_TRUE(tabs->isTabEnabled(index)) << name.toStdString();
        ASSERT_TRUE(test::clickTab(*tabs->tabBar(), index)) << name.toStdString();
    }
    ASSERT_TRUE(control->isVisible()) << name.toStdString();
}

void click(QWidget& window, const QString& name) {
    auto* button = child<QAbstractButton>(window, name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// The push button of a window that shows one of the texts given.
void clickText(QWidget& window, const QStringList& texts) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (texts.contains(QString(button->text()).remove(u'&')) && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            return;
        }
    }
    QStringList shown;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        shown << button->text() + (button->isVisible() ? QString() : QStringLiteral("(hidden)"));
    }
    ADD_FAILURE() << "no button " << texts.join(u'/').toStdString() << " among "
                  << shown.join(u' ').toStdString();
}

// The text of every box of the return form.
QStringList shownBoxes(FrmQZN& form) {
    QStringList texts;
    for (const BoxDef& box : boxCatalog()) {
        texts << std::as_const(form.model().boxes()).text(box.number);
    }
    return texts;
}

// --- Typing into a window -------------------------------------------------------------------

// One step of an entry made in a window.
struct Step {
    enum Kind {
        Type,    // keys typed into a field clicked, over what it holds
        Date,    // digits typed into a masked date from its start
        Leading, // the list item whose first characters are the value
        Named,   // the list item that contains the value
        First,   // the first list item that is not blank
        Click,   // a click on an option or a button
    };
    Kind kind;
    const char* field;
    QString value = {};
};

// Picks a list's item with the arrow keys, the list having the focus.
void pick(QComboBox& list, const std::function<bool(const QString&)>& wanted) {
    list.setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(&list, Qt::Key_Home);
    settle();
    for (int i = 0; i <= list.count() && !wanted(list.currentText()); ++i) {
        QTest::keyClick(&list, Qt::Key_Down);
        settle();
    }
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << u'[' + list.itemText(i) + u']';
    }
    EXPECT_TRUE(wanted(list.currentText()))
        << list.objectName().toStdString() << " " << items.join(u' ').toStdString();
}

void run(QWidget& window, const Step& step) {
    const QString name = QString::fromLatin1(step.field);
    SCOPED_TRACE(name.toStdString());
    switch (step.kind) {
    case Step::Type:
    case Step::Date: {
        auto* field = child<QLineEdit>(window, name);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible() && field->isEnabled());
        QTest::mouseClick(field, Qt::LeftButton);
        settle();
        if (step.kind == Step::Date) {
            QTest::keyClick(field, Qt::Key_Home);
        } else {
            QTest::keyClick(field, Qt::Key_End);
            for (qsizetype i = field->text().size(); i > 0; --i) {
                QTest::keyClick(field, Qt::Key_Backspace);
            }
        }
        QTest::keyClicks(field, step.value);
        settle();
        break;
    }
    case Step::Leading:
    case Step::Named:
    case Step::First: {
        auto* list = child<QComboBox>(window, name);
        ASSERT_NE(list, nullptr);
        pick(*list, [&](const QString& item) {
            if (step.kind == Step::Leading) {
                return item.trimmed().startsWith(step.value);
            }
            if (step.kind == Step::First) {
                return !item.trimmed().isEmpty();
            }
            return item.contains(step.value);
        });
        break;
    }
    case Step::Click:
        click(window, name);
        break;
    }
}

void run(QWidget& window, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        run(window, step);
    }
}

// Opens a dialog by a click on a control of `window` and runs `visit` on it.
void inDialog(QWidget& window, const QString& button, const std::function<void(QWidget&)>& visit) {
    EXPECT_TRUE(visitModal([&] { click(window, button); }, visit))
        << button.toStdString() << " opened no window";
}

// The row of a list grid that shows `marker` in one of its cells.
int rowShowing(QTableView& grid, const QString& marker) {
    QAbstractItemModel* rows = grid.model();
    for (int r = 0; r < rows->rowCount(); ++r) {
        for (int c = 0; c < rows->columnCount(); ++c) {
            if (rows->index(r, c).data().toString().contains(marker)) {
                return r;
            }
        }
    }
    return -1;
}

// --- The fixture ----------------------------------------------------------------------------

class LeaveUnsaved : public test::DemoWindows {
protected:
    void SetUp() override {
        DemoWindows::SetUp();
        // The return form opened as Modificar opens it.
        session.exchange.giModo = 1;
        // Once for each suite's installation.
        static QString prepared;
        if (prepared != session.db().path()) {
            prepared = session.db().path();
            prepareReturns(session.db());
            // Saved once through the form, as the last Grabar leaves them:
            // an opening then finds what it shows stored.
            for (const auto& [ruc, razon] : {std::pair{test::kMaximalRuc, test::kMaximalRazon},
                                             std::pair{kMiningRuc, kMiningRazon}}) {
                changeAndSave(ruc, razon, [](QWidget&) {});
            }
        }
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

    // Opens a stored return, runs `change` on its window, then clicks Salir
    // and answers the question "No". The question asked or not, and the
    // stored rows after the form closed.
    struct Left {
        bool asked = false;
        // The route changed a row, or a box shown, before Salir.
        bool changed = false;
        QStringList rows;
    };
    Left changeThenLeave(const QString& ruc, const QString& razon,
                         const std::function<void(QWidget& form)>& change, bool answerNo = true) {
        return leaveAfter(
            [&] {
                pAbreDeclaracion(app.services, 1, {ruc, razon, false});
            },
            change, answerNo);
    }
    Left leaveAfter(const std::function<void()>& open,
                    const std::function<void(QWidget& form)>& change, bool answerNo) {
        Left left;
        const bool shown = visitModal(open, [&](QWidget& form) {
            auto& window = static_cast<FrmQZN&>(form);
            const QStringList opened = test::databaseContents(session.db()) + shownBoxes(window);
            change(form);
            left.changed = test::databaseContents(session.db()) + shownBoxes(window) != opened;
            takeMessages();
            if (answerNo) {
                app.messages.script({Answer::No});
            }
            click(form, ctl::CmdCancelar);
            EXPECT_TRUE(waitFor([&] { return !form.isVisible(); }));
            left.asked = takeMessages().contains(kSaveChanges);
        });
        EXPECT_TRUE(shown);
        left.rows = storedRows(session.db());
        return left;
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
    void expectAskedAndKept(const char* route, const QStringList& before, const Left& left) {
        EXPECT_TRUE(left.changed) << route << ": the route changed nothing";
        EXPECT_TRUE(left.asked) << route << ": Salir did not ask";
        EXPECT_TRUE(left.rows == before) << route << ":\n"
                                         << test::firstDifferences(before, left.rows).toStdString();
    }

    // A route that only looks: Salir asks nothing and every row stays.
    void expectNothingAsked(const char* route, const QString& ruc, const QString& razon,
                            const std::function<void(QWidget& form)>& look) {
        SCOPED_TRACE(route);
        const QStringList before = storedRows(session.db());
        const Left left = changeThenLeave(ruc, razon, look, false);
        EXPECT_FALSE(left.asked) << route << ": Salir asked";
        EXPECT_TRUE(left.rows == before) << route << ":\n"
                                         << test::firstDifferences(before, left.rows).toStdString();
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
            click(form, ctl::CmdCancelar);
            EXPECT_TRUE(waitFor([&] { return !form.isVisible(); }));
            EXPECT_EQ(takeMessages(), QStringList());
        }));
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
         {{Step::Type, "TxtValor0", "LT5"},
          {Step::Type, "TxtValor1", "LOTE CINCO"},
          {Step::Type, "TxtValor5", "1000"},
          {Step::Type, "TxtValor6", "1000"},
          {Step::Type, "TxtValor7", "0"},
          {Step::Type, "TxtValor8", "9000"},
          {Step::Type, "TxtValor25", "30"}},
         "LOTE CINCO",
         {Step::Type, "TxtValor8", "9500"}},
        {"Mining",
         kMiningRuc,
         kMiningRazon,
         "cmdMineria",
         "grdMineria",
         {{Step::Type, "TxtValor0", "C5"},
          {Step::Type, "TxtValor1", "MINA CINCO"},
          {Step::Type, "TxtValor5", "1000"},
          {Step::Type, "TxtValor6", "1000"},
          {Step::Type, "TxtValor7", "0"},
          {Step::Type, "TxtValor8", "9000"},
          {Step::Type, "TxtValor24", "30"}},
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
        inDialog(form, button(0), [&](QWidget& entry) {
            run(entry, GetParam().typed);
            clickText(entry, {"Aceptar", "Grabar"});
            EXPECT_EQ(takeMessages(), QStringList());
        });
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
        inDialog(form, button(1), [&](QWidget& entry) {
            run(entry, list.modify);
            clickText(entry, {"Aceptar", "Grabar"});
            EXPECT_EQ(takeMessages(), QStringList());
        });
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
                run(import, Step{Step::Type, "DirDirectorio", folder.path()});
                if (list.importAsks) {
                    app.messages.script({Answer::Yes});
                }
                click(import, QStringLiteral("cmdTransferir"));
            });
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, EveryList, testing::ValuesIn(everyList()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The trial balance ------------------------------------------------------------------------

// Detalle, Importar and Eliminar change the working trial balance; a row
// whose Debe and Haber are the same leaves boxes 240 to 243 as they were.
TEST_F(LeaveUnsaved, TheTrialBalanceAsksAndNoLeavesTheStoredRows) {
    const QString& ruc = test::kMaximalRuc;
    const QString& razon = test::kMaximalRazon;
    // An account without amounts.
    const auto chooseAccount = [&](QWidget& form) {
        showControl(form, ctl::grdBalanceAPP);
        auto* accounts = child<QTableView>(form, ctl::grdBalanceAPP);
        ASSERT_NE(accounts, nullptr);
        int row = 0;
        while (row < accounts->model()->rowCount() &&
               accounts->model()->index(row, 0).data().toString().trimmed() != u"104") {
            ++row;
        }
        ASSERT_LT(row, accounts->model()->rowCount());
        test::clickRow(*accounts, row);
    };
    expectAskedAndKept("Detalle", ruc, razon, [&](QWidget& form) {
        chooseAccount(form);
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
        inDialog(form, ctl::CmdImportar, [&](QWidget& import) {
            run(import, Step{Step::Type, "DirDirectorio", folder.path()});
            click(import, QStringLiteral("cmdTransferir"));
        });
    });
    expectAskedAndKept("Eliminar", ruc, razon, [&](QWidget& form) {
        chooseAccount(form);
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

// The answers of a new return's identification, in the order of its pages,
// each with the option chosen (0 "No", 1 "Si").
const std::pair<const char*, int> kNewReturnAnswers[] = {
    {"OptRectifica", 0},
    {"OptTipoCont", 0},
    {"OptIngAnual", 0},
    {"OptConvEstab", 0},
    {"OptDomiciliado", 1},
    {"OptActEco", 1},
    {"OptLeyAmazonia", 0},
    {"OptUbicAmazonia", 0},
    {"OptAlquileres", 0},
    {"OptInafectacion", 0},
    {"OptDonaciones", 0},
    {"OptContMonExt", 0},
    {"OptDecPagMonExt", 0},
    {"OptBeneficiosTrib", 0},
    {"OptMineria", 0},
    {"OptHidrocarburos", 0},
    {"OptReorganizacion", 0},
    {"OptItan", 0},
    {"OptMermas", 0},
    {"OptDesmedros", 0},
    {"OptRegalias", 0},
    {"OptPerdidaExtraord", 0},
    {"OptITF", 0},
    {"OptOperFinAdmin", 0},
    {"OptOperAdminFin", 0},
};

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
            // Those the answers before leave open, as a person meets them.
            auto* identification = child<QTabWidget>(form, ctl::SSTab2);
            ASSERT_NE(identification, nullptr);
            for (const auto& [option, element] : kNewReturnAnswers) {
                const QString name = QString::fromLatin1(option) + u'_' + QString::number(element);
                auto* button = child<QAbstractButton>(form, name);
                ASSERT_NE(button, nullptr);
                for (int page = 0; page < identification->count(); ++page) {
                    if (identification->widget(page)->isAncestorOf(button) &&
                        identification->isTabEnabled(page)) {
                        ASSERT_TRUE(test::clickTab(*identification->tabBar(), page));
                    }
                }
                if (button->isVisible() && button->isEnabled()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    settle();
                }
            }
            ASSERT_TRUE(test::clickTab(*identification->tabBar(), 0));
            run(form, Step{Step::Type, "TxtTelefono", "4455667"});
            takeMessages();
            showControl(form, ctl::cmdNoDomic[0]);
            inDialog(form, ctl::cmdNoDomic[0], [&](QWidget& entry) {
                run(entry, {{Step::Type, "txtTipoDoc", "PASAPORTE"},
                            {Step::Type, "txtNumDoc", "B456"},
                            {Step::Type, "TxtBeneficiario", "ANNA JONES"},
                            {Step::Named, "cboPais", "ARGENTINA"},
                            {Step::Type, "txtDireccion", "CALLE 10"},
                            {Step::Type, "txtSinRetencion", "20000"}});
                clickText(entry, {"Aceptar"});
                EXPECT_EQ(takeMessages(), QStringList());
            });
            EXPECT_EQ(session.db()
                          .scalar("SELECT count(*) FROM FMBWNODOMIC WHERE DOC_ID_D = ?", {kNewRuc})
                          .toInt(),
                      1);
        },
        true);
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
    const auto typeBox = [&](QWidget& form, int box, const char* digits) {
        const QString name = QStringLiteral("TxtValor_%1").arg(box);
        showControl(form, name);
        takeMessages();
        run(form, Step{Step::Type, name.toLatin1().constData(), QString::fromLatin1(digits)});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    };
    const auto assistant = [&](QWidget& form, int box, const char* field, const char* amount) {
        const QString name = QStringLiteral("TxtValor_%1").arg(box);
        showControl(form, name);
        auto* edit = child<QLineEdit>(form, name);
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        settle();
        takeMessages();
        EXPECT_TRUE(visitModal([&] { QTest::keyClick(edit, Qt::Key_Return); },
                               [&](QWidget& sheet) {
                                   run(sheet, Step{Step::Type, field, QString::fromLatin1(amount)});
                                   click(sheet, QStringLiteral("CmdGrabar"));
                               }))
            << name.toStdString() << " opened no window";
    };
    expectAskedAndKept("box 464 typed", ruc, razon,
                       [&](QWidget& form) { typeBox(form, 464, "35000"); });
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
            const QStringList before = storedRows(session.db());
            bool reached = false;
            const Left left = changeThenLeave(ruc, razon, [&](QWidget& form) {
                auto* edit = child<QLineEdit>(form, name);
                ASSERT_NE(edit, nullptr);
                for (QWidget* up = edit->parentWidget(); up && up != &form;
                     up = up->parentWidget()) {
                    auto* tabs = qobject_cast<QTabWidget*>(up);
                    for (int i = 0; tabs && i < tabs->count(); ++i) {
                        if (tabs->widget(i)->isAncestorOf(edit) &&
                            (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))) {
                            return; // a page its return's answers keep closed
                        }
                    }
                }
                showControl(form, name);
                if (!edit->isVisible() || !edit->isEnabled()) {
                    return;
                }
                reached = true;
                QTest::mouseClick(edit, Qt::LeftButton);
                settle();
                takeMessages();
                EXPECT_TRUE(
                    visitModal([&] { QTest::keyClick(edit, Qt::Key_Return); }, [](QWidget&) {}))
                    << route << " opened no window";
            });
            if (reached) {
                opened << name;
                SCOPED_TRACE(route);
                EXPECT_TRUE(left.asked) << route << ": Salir did not ask";
                EXPECT_TRUE(left.rows == before)
                    << route << ":\n"
                    << test::firstDifferences(before, left.rows).toStdString();
            }
        }
    }
    QStringList closed = withDialog;
    closed.removeIf([&](const QString& name) { return opened.contains(name); });
    EXPECT_GE(opened.size(), 20) << "not reached: " << closed.join(u' ').toStdString();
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
        const QStringList after = storedRows(session.db());
        EXPECT_TRUE(after == before) << test::firstDifferences(before, after).toStdString();
    }
}

// Every tab of the demo's return clicked, every page of every tab control:
// nothing is asked, nothing stored changes.
TEST_F(LeaveUnsaved, ClickingEveryTabAsksNothing) {
    expectNothingAsked("every tab clicked", host::kDemoRuc, test::kDemoRazon, [&](QWidget& form) {
        auto* main = child<QTabWidget>(form, ctl::SSTab1);
        ASSERT_NE(main, nullptr);
        for (int page = 0; page < main->count(); ++page) {
            if (!main->isTabVisible(page) || !main->isTabEnabled(page)) {
                continue;
            }
            ASSERT_TRUE(test::clickTab(*main->tabBar(), page));
            for (QTabWidget* tabs : main->widget(page)->findChildren<QTabWidget*>()) {
                for (int t = 0; t < tabs->count(); ++t) {
                    if (tabs->isVisible() && tabs->isTabVisible(t) && tabs->isTabEnabled(t)) {
                        ASSERT_TRUE(test::clickTab(*tabs->tabBar(), t));
                    }
                }
            }
            takeMessages();
        }
    });
}

} // namespace
