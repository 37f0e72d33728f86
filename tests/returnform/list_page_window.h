#pragma once

// The stored return of kRuc opened in the return form's window, shown and
// active, with the page of one of its lists brought to the front as the user
// does it: the questions that open the page answered Sí, then its tabs
// chosen, outermost first; or a new return.
#include "form_binder.h"
#include "frm_qzn.h"
#include "last_save_copy.h"
#include "opening_fixture.h"
#include "test_services.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace kvr::test {

// How the user reaches a list's page.
struct ListPage {
    std::vector<QLatin1StringView> answers;
    std::vector<std::pair<QLatin1StringView, int>> tabs;
};

class ListPageWindow : public testing::Test {
protected:
    TestServices fixture;
    ScriptedMessages& messages = fixture.messages;
    QTemporaryDir dir;
    Session session;
    StatusPanels panels;
    std::unique_ptr<FrmQZN> form;

    void SetUp() override {
        session.connection.gdbBase = ReturnWorld::copyOfPreparedDatabase(dir);
        session.connection.gsUsuario = QStringLiteral("ana");
        session.config.gsSysPath = dir.path() + u'/';
        session.config.gsDirTmp = dir.path() + u'/';
    }

    db::Database& db() { return *session.connection.gdbBase; }

    // A new return, shown and active as its opening leaves it.
    void openNew() {
        form = std::make_unique<FrmQZN>(fixture.services, session, panels);
        form->model().iAccion = 0;
        ASSERT_TRUE(form->openReturn());
        showActive();
        form->activated();
        QCoreApplication::processEvents();
    }

    void openAt(const ListPage& page) {
        // The rows a test stores are the last save's: a form it threw away
        // before, without leaving it, keeps no copy of an older save over them.
        last_save::forget(db(), kRuc, QStringLiteral("2006"), QStringLiteral("0QZN"));
        form = std::make_unique<FrmQZN>(fixture.services, session, panels);
        FrmQZNModel& model = form->model();
        model.iAccion = 1;
        model.sRuc = kRuc;
        model.sRazon = QStringLiteral("EMPRESA UNO");
        ASSERT_TRUE(form->openReturn());
        // Leaving the identification tab of this return asks nothing here.
        model.setIdentificationCheck([](FrmQZNModel&) { return true; });
        showActive();
        for (const QLatin1StringView question : page.answers) {
            model.controls().option(question).select(1);
        }
        for (const auto& [tabs, tab] : page.tabs) {
            model.controls().tabs(tabs).select(tab);
        }
        form->binder().refresh();
        QCoreApplication::processEvents();
        messages.clear();
    }

    void showActive() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QTableView* grid(QLatin1StringView name) const { return form->findChild<QTableView*>(name); }
};

} // namespace kvr::test
