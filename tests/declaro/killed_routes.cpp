#include "killed_routes.h"

#include "child_process.h"
#include "current_folder_kept.h"
#include "database_contents.h"
#include "db_schema.h"
#include "declaro_forms.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "desktop_habits.h"
#include "error.h"
#include "grid_clicks.h"
#include "host_tables.h"
#include "ini_file.h"
#include "installation.h"
#include "mdi_frm.h"
#include "openers.h"
#include "return_control_names.h"
#include "window_focus.h"
#include "window_steps.h"
#include "working_row.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace kvr::test {

const QString kNewReturnRuc = QStringLiteral("20000000001");
const QString kStoredBeneficiary = QStringLiteral("JOHN SMITH");

void inExpenses(QWidget& beneficiary, const std::function<void(QWidget& list)>& visit) {
    auto* subject = child<QLineEdit>(beneficiary, QStringLiteral("txtConRetencion"));
    ASSERT_NE(subject, nullptr);
    QTest::mouseClick(subject, Qt::LeftButton);
    settle();
    EXPECT_TRUE(visitModal([&] { QTest::keyClick(subject, Qt::Key_Return); }, visit))
        << "the expense list did not open";
}

void addExpense(QWidget& list, const char* service, const char* amount) {
    inDialog(list, QStringLiteral("cmdAccion_0"), [&](QWidget& entry) {
        run(entry, {{Step::Leading, "cboGastos", QString::fromLatin1(service)},
                    {Step::Type, "txtGastoCosto", QString::fromLatin1(amount)}});
        click(entry, QStringLiteral("cmdAccion_0"));
        click(entry, QStringLiteral("cmdAccion_1"));
    });
}

void leaveExpenses(QWidget& list) {
    click(list, QStringLiteral("cmdAccion_3"));
}

void chooseStoredBeneficiary(QWidget& form) {
    showControl(form, ctl::grdGastos);
    auto* rows = child<QTableView>(form, ctl::grdGastos);
    ASSERT_NE(rows, nullptr);
    const int row = rowShowing(*rows, kStoredBeneficiary);
    ASSERT_GE(row, 0) << "the stored beneficiary is not listed";
    clickRow(*rows, row);
}

namespace {

const QString kSaveChanges =
    QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?");

// Opens the dialog of a box by its key (a click on the box, then Enter) and
// runs `visit` on it.
void inBoxDialog(QWidget& form, int box, const std::function<void(QWidget& dialog)>& visit) {
    const QString name = QStringLiteral("TxtValor_%1").arg(box);
    showControl(form, name);
    auto* edit = child<QLineEdit>(form, name);
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    settle();
    EXPECT_TRUE(visitModal([&] { QTest::keyClick(edit, Qt::Key_Return); }, visit))
        << name.toStdString() << " opened no window";
}

// A box's dialog: an amount typed into one of its fields, then accepted.
KilledRoute boxDialog(const char* name, int box, const char* field, const char* amount,
                      const char* accept, bool writesStoredRows) {
    return {name, false, writesStoredRows, [=](QWidget& form, ScriptedMessages&) {
                inBoxDialog(form, box, [&](QWidget& dialog) {
                    run(dialog, Step{Step::Type, field, QString::fromLatin1(amount)});
                    click(dialog, QString::fromLatin1(accept));
                });
            }};
}

std::vector<Step> beneficiarySteps(const char* document, const QString& name) {
    return {{Step::Type, "txtTipoDoc", "PASAPORTE"},
            {Step::Type, "txtNumDoc", QString::fromLatin1(document)},
            {Step::Type, "TxtBeneficiario", name},
            {Step::Named, "cboPais", "ARGENTINA"},
            {Step::Type, "txtDireccion", "CALLE 9105"},
            {Step::Type, "txtSinRetencion", "20000"}};
}

// A new beneficiary with one expense, accepted.
void addBeneficiary(QWidget& form, const char* document, const QString& name, const char* service,
                    const char* amount) {
    showControl(form, ctl::cmdNoDomic[0]);
    inDialog(form, ctl::cmdNoDomic[0], [&](QWidget& entry) {
        run(entry, beneficiarySteps(document, name));
        inExpenses(entry, [&](QWidget& list) {
            addExpense(list, service, amount);
            leaveExpenses(list);
        });
        clickText(entry, {QStringLiteral("Aceptar")});
    });
}

// The stored beneficiary opened with Modificar, `change` made in its entry,
// then accepted.
void modifyStoredBeneficiary(QWidget& form, const std::function<void(QWidget& entry)>& change) {
    chooseStoredBeneficiary(form);
    inDialog(form, ctl::cmdNoDomic[1], [&](QWidget& entry) {
        change(entry);
        clickText(entry, {QStringLiteral("Aceptar")});
    });
}

// What the dialogs write whose rows stay working rows until the save copies
// them, each through its writer: the trust and foreign-investment entries,
// the industry statements with their additions and deductions and the
// imports of box details and partners (a working row of the return), the
// monthly assistants of boxes 126 and 131 (their months replaced) and the
// trial-balance editor (an account's amount).
void writeOtherWorkingRows(db::Database& db) {
    const details::DeclarationKey key{host::kDemoRuc, QStringLiteral("2006"),
                                      QStringLiteral("0QZN")};
    for (const char* table : {"TMPFMBWFIDEICO", "TMPFMBWINVEXT", "TMPFQZNMINERIA", "TMPFQZNADMINH",
                              "TMPFQZNDEMINH", "TMPFMBWCASEF", "TMPFMBWSOCIOS"}) {
        // A row of its own key: week 0, "1" in each other key column past the return's.
        const QString name = QString::fromLatin1(table);
        db::ColumnValues detailKey;
        for (const QString& column : db::keyColumns(db, name)) {
            if (column.compare(u"semana", Qt::CaseInsensitive) == 0) {
                detailKey.push_back({column, 0});
            } else if (!QStringList{"tip_doc_d", "doc_id_d", "periodo", "formulario"}.contains(
                           column, Qt::CaseInsensitive)) {
                detailKey.push_back({column, QStringLiteral("1")});
            }
        }
        details::WorkingRows(db, name, key).write(detailKey, {});
    }
    for (const char* kind : {"7", "9"}) {
        db.execute(QStringLiteral("DELETE FROM TMPACTA WHERE TIPO_ASIST = ?"),
                   {QString::fromLatin1(kind)});
        db.execute(QStringLiteral("INSERT INTO TMPACTA (per_pag, tipo_asist, factor) "
                                  "VALUES ('200604', ?, 1.0)"),
                   {QString::fromLatin1(kind)});
    }
    db.execute(QStringLiteral("UPDATE TMPFMBWBALANCE SET saldos_ini_d = '1000'"));
}

std::vector<KilledRoute> routes() {
    return {
        // The box assistants and schedules, each storing its boxes (and its
        // schedule's rows) at once.
        boxDialog("Box103", 103, "TxtMonto_0", "5000", "CmdGrabar", true),
        boxDialog("Box105", 105, "TxtMonto_0", "3000", "CmdGrabar", true),
        // Every balance and compensation of the loss carry-forward is filled.
        {"Box108", false, true,
         [](QWidget& form, ScriptedMessages&) {
             inBoxDialog(form, 108, [](QWidget& dialog) {
                 for (int field = 0; field < 8; ++field) {
                     const QString name = QStringLiteral("TxtMonto_%1").arg(field);
                     auto* amount = child<QLineEdit>(dialog, name);
                     ASSERT_NE(amount, nullptr);
                     if (!amount->isReadOnly()) {
                         run(dialog,
                             Step{Step::Type, qPrintable(name),
                                  field == 0 ? QStringLiteral("2000") : QStringLiteral("0")});
                     }
                 }
                 click(dialog, QStringLiteral("CmdGrabar"));
             });
         }},
        boxDialog("Box127", 127, "TxtValor202", "4000", "cmdAccion_0", true),
        boxDialog("Box317", 317, "TxtRetVentas_1", "1500", "CmdGrabar", true),
        boxDialog("Box328", 328, "TxtRetVentas_1", "1500", "CmdGrabar", true),
        // The monthly assistants keep their months in the working payments
        // (those of boxes 126 and 131, the ITAN's, are the same worksheet:
        // the demo's return keeps their page closed).
        boxDialog("Box128", 128, "TxtUtilSaldo_1", "1000", "CmdGrabar", false),
        boxDialog("Box130", 130, "TxtUtilSaldo_1", "1000", "CmdGrabar", false),
        // The non-domiciled beneficiaries and their expense detail, written
        // in place by their entry and list.
        {"NonDomiciledNew", false, true,
         [](QWidget& form, ScriptedMessages&) {
             addBeneficiary(form, "B456", QStringLiteral("ANNA JONES"), "02", "15000");
         }},
        {"NonDomiciledModify", false, true,
         [](QWidget& form, ScriptedMessages&) {
             modifyStoredBeneficiary(form, [](QWidget& entry) {
                 run(entry, Step{Step::Type, "txtDireccion", "AVENIDA 7"});
             });
         }},
        {"NonDomiciledDetail", false, true,
         [](QWidget& form, ScriptedMessages&) {
             modifyStoredBeneficiary(form, [](QWidget& entry) {
                 inExpenses(entry, [](QWidget& list) {
                     addExpense(list, "02", "12000");
                     leaveExpenses(list);
                 });
             });
         }},
        {"NonDomiciledDelete", false, true,
         [](QWidget& form, ScriptedMessages& messages) {
             chooseStoredBeneficiary(form);
             messages.script({Answer::Yes});
             click(form, ctl::cmdNoDomic[2]);
         }},
        // A list's entry: its working rows.
        {"VehicleNew", false, false,
         [](QWidget& form, ScriptedMessages&) {
             showControl(form, ctl::cmdVehiculos[0]);
             inDialog(form, ctl::cmdVehiculos[0], [](QWidget& entry) {
                 run(entry, {{Step::Click, "optCategVeh_0"},
                             {Step::Type, "txtPlaca", "ABC-123"},
                             {Step::Type, "txtMarca", "TOYOTA"},
                             {Step::Date, "MkeAnho", "2001"},
                             {Step::Type, "txtSaldo", "12.5"}});
                 clickText(entry, {QStringLiteral("Aceptar"), QStringLiteral("Grabar")});
             });
         }},
        // The other dialogs write working rows only, which every opening
        // empties and fills afresh; driven through their writers, as their
        // windows open only on a return that answers their pages.
        {"OtherWorkingRows", false, false, nullptr, writeOtherWorkingRows},
        // A new return before its first Grabar: the placeholder header and
        // the boxes of an assistant, and a beneficiary.
        {"NewReturn", true, true,
         [](QWidget& form, ScriptedMessages&) {
             answerNewReturn(form);
             inBoxDialog(form, 103, [](QWidget& dialog) {
                 run(dialog, Step{Step::Type, "TxtMonto_0", "5000"});
                 click(dialog, QStringLiteral("CmdGrabar"));
             });
             addBeneficiary(form, "C789", QStringLiteral("MARY BROWN"), "01", "20000");
         }},
    };
}

// The table a line of databaseContents is about.
QString tableOfLine(const QString& line) {
    for (const auto& [head, end] : {std::pair{u"table ", u':'}, std::pair{u"rows ", u':'},
                                    std::pair{u"index ", u'|'}, std::pair{u"trigger ", u'|'}}) {
        if (line.startsWith(head)) {
            return line.mid(QStringView(head).size()).section(end, 0, 0);
        }
    }
    return line.section(u':', 0, 0);
}

} // namespace

QStringList storedRows(db::Database& db) {
    const auto leftOut = [](const QString& table) {
        return table.startsWith(u"TMP") || table.startsWith(u'H') || table == u"SPOOL" ||
               table == kLastSaveTable;
    };
    QStringList rows = databaseContents(db, leftOut);
    rows.removeIf([&](const QString& line) { return leftOut(tableOfLine(line)); });
    return rows;
}

void makeRoute(const KilledRoute& route, QWidget& form, TestServices& app, Session& session) {
    if (route.make) {
        route.make(form, app.messages);
    } else {
        try {
            route.write(session.db());
        } catch (const Error& e) {
            ADD_FAILURE() << route.name << ": " << e.description().toStdString();
        }
    }
}

void PrintTo(const KilledRoute& route, std::ostream* out) {
    *out << route.name;
}

const std::vector<KilledRoute>& killedRoutes() {
    static const std::vector<KilledRoute> all = routes();
    return all;
}

const KilledRoute* killedRoute(const QString& name) {
    for (const KilledRoute& route : killedRoutes()) {
        if (name == QLatin1String(route.name)) {
            return &route;
        }
    }
    ADD_FAILURE() << "no route " << name.toStdString();
    return nullptr;
}

SuiteInstallation::SuiteInstallation() {
    takeDesktopHabits();
    EXPECT_EQ(error(), QString());
}

void withDeclaro(const std::function<void(TestServices& app, Session& session)>& work) {
    const CurrentFolderKept folder; // the start enters the installation's folder
    TestServices app;
    Session session;
    MDIFrm main{app.services, session};
    registerDeclaroForms(app.services, session, main.panels());
    ASSERT_TRUE(main.load(ini::novraIniPath()));
    settle();
    work(app, session);
}

bool visitRouteReturn(TestServices& app, const KilledRoute& route,
                      const std::function<void(QWidget& form)>& visit) {
    if (!route.newReturn) {
        return visitModal(
            [&] {
                pAbreDeclaracion(app.services, 1, {host::kDemoRuc, kDemoRazon, false});
            },
            visit);
    }
    return visitModal([&] { pAbreDeclaracion(app.services, 0, {}); },
                      [&](QWidget& form) {
                          auto* taxpayers = child<QComboBox>(form, ctl::CmbRuc);
                          ASSERT_NE(taxpayers, nullptr);
                          pick(*taxpayers,
                               [](const QString& item) { return item.startsWith(kNewReturnRuc); });
                          settle();
                          visit(form);
                      });
}

void addStoredBeneficiary(QWidget& form) {
    addBeneficiary(form, "A123", kStoredBeneficiary, "01", "20000");
}

bool salirAnswering(QWidget& form, ScriptedMessages& messages, Answer answer) {
    messages.clear();
    messages.script({answer});
    click(form, ctl::CmdCancelar);
    EXPECT_TRUE(waitFor([&] { return !form.isVisible(); })) << "the return form stayed open";
    for (const MessageBox& box : messages.shown()) {
        if (box.text == kSaveChanges) {
            return true;
        }
    }
    return false;
}

} // namespace kvr::test
