// A new return whose lists are filled before another taxpayer is chosen, in
// the form's window over the demo installation: after the choice the lists
// still show their rows, Grabar stores them under the taxpayer adopted, and
// that taxpayer's return opened again shows them. The same with the demo's
// taxpayer, which has a stored return, refused in between; and a concession
// deleted after the choice goes with its additions.
#include "installed_return.h"

#include "demo_return.h"
#include "form_binder.h"
#include "grid_clicks.h"
#include "insert_row.h"
#include "installation.h"
#include "recording_form.h"
#include "return_control_names.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// A third taxpayer of the demo's user, free like the other one.
const QString kThirdRuc = QStringLiteral("20333333331");
const QString kThirdRazon = QStringLiteral("TERCERA S.A.C.");

// The dialogs New opens, each writing its rows under the taxpayer it is
// handed, as the entry dialogs do: a partner and a rental of document 1, the
// concession C-001 with its additions row.
const std::pair<const char*, std::vector<std::pair<const char*, test::Values>>> kDialogs[] = {
    {"frmDetalleSocios",
     {{"TMPFMBWSOCIOS", {{"tipo_socio", "01"}, {"tipo_doc_socio", 1}, {"nro_doc_socio", "1"}}}}},
    {"frmDetalleAlquileres", {{"TMPFMBWALQUILER", {{"tipo_doc", 1}, {"nro_doc", "1"}}}}},
    {"frmDetalleMineras",
     {{"TMPFQZNMINERIA", {{"nro_anexo", 1}, {"nro_concesion", "C-001"}}},
      {"TMPFQZNADMINH", {{"nro_anexo", 1}, {"num_conc_lote", "C-001"}, {"mto_adicion_1", "500"}}}}},
};

// The lists, by their grids.
const QLatin1StringView kGrids[] = {ctl::grdPricipalesSocios, ctl::grdAlquileres, ctl::grdMineria};

// What the saves stored of the lists but the demo's own return, "table|RUC|key".
QStringList listRowsStored(db::Database& db) {
    QStringList out;
    db::Query q = db.query(
        QStringLiteral(
            "SELECT 'FMBWSOCIOS', doc_id_d, nro_doc_socio FROM FMBWSOCIOS WHERE doc_id_d <> ?1 "
            "UNION ALL SELECT 'FMBWALQUILER', doc_id_d, nro_doc FROM FMBWALQUILER "
            "WHERE doc_id_d <> ?1 "
            "UNION ALL SELECT 'FQZNMINERIA', doc_id_d, nro_concesion FROM FQZNMINERIA "
            "WHERE doc_id_d <> ?1 "
            "UNION ALL SELECT 'FQZNADMINH', doc_id_d, num_conc_lote || ' ' || mto_adicion_1 "
            "FROM FQZNADMINH WHERE doc_id_d <> ?1 ORDER BY 1, 2"),
        {host::kDemoRuc});
    while (q.next()) {
        out << q.text(0) + u'|' + q.text(1) + u'|' + q.text(2);
    }
    return out;
}

class NewReturnLists : public testing::Test {
protected:
    // The demo installation with a third taxpayer of the demo's user.
    static void addThirdTaxpayer(const test::InstalledDatabase& database) {
        const std::unique_ptr<db::Database> db = database.open();
        test::insertRow(*db, "CONT",
                        {{"TIP_DOC_D", 6},
                         {"DOC_ID_D", kThirdRuc},
                         {"USUARIO", host::kDemoUser},
                         {"NOMBRE", kThirdRazon}});
    }

    // The rows each list's grid shows, "grid:rows".
    static QStringList shownRows(test::ReturnWindow& window) {
        QStringList out;
        for (const QLatin1StringView grid : kGrids) {
            auto* view = window.form().findChild<QTableView*>(grid);
            out << QString(grid) + u':' + QString::number(view ? view->model()->rowCount() : -1);
        }
        return out;
    }

    static void registerDialogs(test::ReturnWindow& window, test::FormLog& log) {
        // Named, not bound: Clang lets a lambda capture no structured binding.
        for (const auto& entry : kDialogs) {
            const auto& dialog = entry.first;
            const auto& written = entry.second;
            test::addRecordingForm(
                window.forms(), log, QString::fromLatin1(dialog), {},
                [&window, &written](DetailForm& shown) {
                    const QString ruc = shown.member(QStringLiteral("sRuc")).toString();
                    for (const auto& [table, values] : written) {
                        test::Values row = values;
                        row["tip_doc_d"] = 6;
                        row["doc_id_d"] = ruc;
                        row["periodo"] = QStringLiteral("2006");
                        row["formulario"] = QStringLiteral("0QZN");
                        test::insertRow(window.db(), QString::fromLatin1(table), row);
                    }
                });
        }
    }

    // The mining list's page brought to the front with the mouse.
    static void showMining(test::ReturnWindow& window) {
        window.clickTab(ctl::SSTab1, 1);
        window.clickTab(ctl::SSTab3, 4);
    }
};

TEST_F(NewReturnLists, TheRowsTypedStayListedAndAreSavedUnderTheTaxpayerAdopted) {
    struct Case {
        const char* name;
        std::vector<QString> chosenAfterTheRows;
        bool concessionDeleted;
        QStringList stored;
        QStringList shownAgain;
    };
    const QStringList everyList{
        "FMBWALQUILER|" + kThirdRuc + "|1", "FMBWSOCIOS|" + kThirdRuc + "|1",
        "FQZNADMINH|" + kThirdRuc + "|C-001 500", "FQZNMINERIA|" + kThirdRuc + "|C-001"};
    const QStringList everyListShown{"grdPricipalesSocios:1", "grdAlquileres:1", "grdMineria:1"};
    const std::vector<Case> cases{
        {"another free taxpayer", {kThirdRuc}, false, everyList, everyListShown},
        {"the demo's taxpayer refused, then a free one",
         {host::kDemoRuc, kThirdRuc},
         false,
         everyList,
         everyListShown},
        {"the concession deleted after the choice",
         {kThirdRuc},
         true,
         {"FMBWALQUILER|" + kThirdRuc + "|1", "FMBWSOCIOS|" + kThirdRuc + "|1"},
         {"grdPricipalesSocios:1", "grdAlquileres:1", "grdMineria:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::InstalledDatabase fresh;
        addThirdTaxpayer(fresh);
        {
            test::ReturnWindow window(fresh);
            test::FormLog log;
            registerDialogs(window, log);
            ASSERT_TRUE(window.openNew());
            FrmQZNModel& model = window.model();
            ControlRegistry& controls = model.controls();
            ASSERT_TRUE(window.chooseItem(ctl::CmbRuc, test::kOtherRuc));
            // The questions that open the lists and those the save needs;
            // the identification is not what this test looks at.
            model.setIdentificationCheck([](FrmQZNModel&) { return true; });
            for (const auto& [option, element] :
                 {std::pair{ctl::OptRectifica, 0}, std::pair{ctl::OptITF, 0},
                  std::pair{ctl::OptAlquileres, 1}, std::pair{ctl::OptConvEstab, 1},
                  std::pair{ctl::OptMineria, 1}}) {
                controls.option(option).select(element);
            }
            controls.setFieldText(ctl::TxtTelefono, QStringLiteral("4455667"));
            window.form().binder().refreshAll();

            // A partner, a rental and a concession, each through its list's Nuevo.
            window.clickTab(ctl::SSTab1, 5);
            window.clickTab(ctl::SSTab4, 5);
            window.clickButton(ctl::cmdSocios[0]);
            window.clickTab(ctl::SSTab4, 6);
            window.clickButton(ctl::cmdAlquileres[0]);
            showMining(window);
            window.clickButton(ctl::cmdMineria[0]);
            ASSERT_EQ(log.shown, 3);
            ASSERT_EQ(shownRows(window), everyListShown);

            window.clickTab(ctl::SSTab1, 0);
            for (const QString& ruc : c.chosenAfterTheRows) {
                window.messages().clear();
                ASSERT_TRUE(window.chooseItem(ctl::CmbRuc, ruc));
                EXPECT_EQ(shownRows(window), everyListShown) << ruc.toStdString();
            }
            ASSERT_EQ(model.sRuc, kThirdRuc);

            if (c.concessionDeleted) {
                showMining(window);
                auto* grid = window.form().findChild<QTableView*>(ctl::grdMineria);
                ASSERT_NE(grid, nullptr);
                test::clickRow(*grid, 0);
                window.messages().script({Answer::Yes});
                window.clickButton(ctl::cmdMineria[2]);
                EXPECT_EQ(grid->model()->rowCount(), 0);
            }

            window.takeShownTexts();
            window.clickButton(ctl::CmdGrabar);
            // Saved (with the inconsistencies of a return barely filled in).
            EXPECT_EQ(window.takeShownTexts().filter("fue grabada").size(), 1);
            EXPECT_EQ(listRowsStored(window.db()), c.stored);
        }

        test::ReturnWindow reopened(fresh);
        ASSERT_TRUE(reopened.openStored(kThirdRuc, kThirdRazon));
        EXPECT_EQ(shownRows(reopened), c.shownAgain);
    }
}

} // namespace
