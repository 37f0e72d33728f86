#include "chooser_fixture.h"
#include "frm_cont_abrir_env_model.h"
#include "frm_cont_abrir_model.h"
#include "last_save_copy.h"
#include "statement_log.h"

using namespace kvr;

namespace {

// What the return lists and the whole-return deletes read, whatever the
// number of returns the firm keeps.
class ListIndexes : public test::ChooserFixture {
protected:
    db::Database& db() { return *session.connection.gdbBase; }

    // The list query each chooser ran to load, working returns first.
    QStringList listQueries() {
        session.exchange.giModo = 1;
        test::StatementLog statements(db());
        FrmContAbrirModel working(services, session, panels, 1);
        working.pCargadatos();
        FrmContAbrirEnvModel sent(services, session, panels);
        sent.cargar();
        return statements.containing(" CAB AS A") + statements.containing(" HCAB AS A");
    }
};

TEST_F(ListIndexes, AStaffUsersListsReadOnlyTheirTaxpayersAndTheirReturns) {
    session.connection.gsUsuario = "ana";
    const QStringList lists = listQueries();
    ASSERT_EQ(lists.size(), 2);
    const QStringList headerKeys{
        "SEARCH A USING INDEX PK_CAB (TIP_DOC_D=? AND DOC_ID_D=? AND PERIODO=? AND FORMULARIO=?)",
        "SEARCH A USING INDEX PK_HCAB (TIP_DOC_D=? AND DOC_ID_D=? AND PERIODO=? AND "
        "FORMULARIO=?)"};
    for (int i = 0; i < 2; ++i) {
        const QStringList plan = test::queryPlan(db(), lists.at(i));
        ASSERT_GE(plan.size(), 2) << lists.at(i);
        // The user's taxpayers through the index, then each one's returns by their key.
        EXPECT_EQ(plan.at(0), "SEARCH B USING INDEX IX_CONT_USUARIO (TIP_DOC_D=? AND USUARIO=?)");
        EXPECT_EQ(plan.at(1), headerKeys.at(i));
        for (const QString& step : plan.mid(2)) {
            EXPECT_TRUE(step.startsWith("USE TEMP B-TREE FOR")) << step;
        }
    }
}

TEST_F(ListIndexes, AWholeListReadsTheReturnsInOrderAndEachTaxpayerByItsKey) {
    session.connection.gsUsuario = "jefe";
    const QStringList lists = listQueries();
    ASSERT_EQ(lists.size(), 2);
    for (const QString& sql : lists) {
        const QStringList plan = test::queryPlan(db(), sql);
        ASSERT_GE(plan.size(), 2) << sql;
        EXPECT_TRUE(plan.at(0).startsWith("SEARCH A USING INDEX PK_")) << plan.at(0);
        EXPECT_EQ(plan.at(1), "SEARCH B USING INDEX PK_CONT (TIP_DOC_D=? AND DOC_ID_D=?)");
    }
}

TEST_F(ListIndexes, AWholeReturnIsDeletedThroughAnIndexInEveryTable) {
    // The working return keeps a copy of its last save, which goes with it.
    last_save::keep(db(), test::kRucAna, "2006", "0QZN");
    test::StatementLog statements(db());
    deleteWorkingReturn(db(), {test::kRucAna, "2006", "0QZN"});
    deleteSentCopy(db(), {{test::kRucAna, "2006", "0QZN"}, "001"});
    const QStringList deletes = statements.containing("DELETE FROM");
    // 28 tables each, and the copy of the working return's last save.
    ASSERT_EQ(deletes.size(), 57);
    for (const QString& sql : deletes) {
        const QStringList plan = test::queryPlan(db(), sql);
        ASSERT_EQ(plan.size(), 1) << sql;
        EXPECT_TRUE(plan.at(0).startsWith("SEARCH ") && plan.at(0).contains(" USING INDEX "))
            << plan.at(0);
    }
    // The trust and foreign-investment tables, which have no key, by their own index.
    const std::vector<std::pair<QString, QString>> expected{
        {"\"FMBWFIDEICO\"", "SEARCH FMBWFIDEICO USING INDEX IX_FMBWFIDEICO (TIP_DOC_D=? AND "
                            "DOC_ID_D=? AND PERIODO=? AND FORMULARIO=?)"},
        {"\"FMBWINVEXT\"", "SEARCH FMBWINVEXT USING INDEX IX_FMBWINVEXT (TIP_DOC_D=? AND "
                           "DOC_ID_D=? AND PERIODO=? AND FORMULARIO=?)"},
        {"\"HFMBWFIDEICO\"", "SEARCH HFMBWFIDEICO USING INDEX IX_HFMBWFIDEICO (TIP_DOC_D=? AND "
                             "DOC_ID_D=? AND PERIODO=? AND FORMULARIO=? AND CORREL=?)"},
        {"\"HFMBWINVEXT\"", "SEARCH HFMBWINVEXT USING INDEX IX_HFMBWINVEXT (TIP_DOC_D=? AND "
                            "DOC_ID_D=? AND PERIODO=? AND FORMULARIO=? AND CORREL=?)"}};
    for (const auto& [table, step] : expected) {
        const QStringList found = statements.containing("DELETE FROM " + table + " ");
        ASSERT_EQ(found.size(), 1) << table;
        EXPECT_EQ(test::queryPlan(db(), found.first()), QStringList{step});
    }
}

} // namespace
