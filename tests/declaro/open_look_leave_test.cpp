// A stored return opened as Modificar opens it, every page clicked in turn,
// then left with Salir: the return is not taken as changed, no save is
// offered, and every stored row stays as it was.
#include "installed_return.h"

#include "database_contents.h"
#include "demo_return.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Every row of the database but the working tables', which each opening
// fills afresh.
QStringList storedRows(db::Database& db) {
    QStringList rows = test::databaseContents(db);
    rows.removeIf([](const QString& line) {
        return line.startsWith(u"TMP") || line.startsWith(u"rows TMP");
    });
    return rows;
}

TEST(OpenLookLeave, EveryPageClickedThenSalirOffersNoSaveAndKeepsEveryRow) {
    struct Case {
        const char* name;
        QString ruc;
        QString razon;
    };
    const std::vector<Case> cases{
        {"the demo's return, saved and sent by the preparation", host::kDemoRuc, test::kDemoRazon},
        {"another taxpayer's return saved from the form", test::kOtherRuc, test::kOtherRazon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::InstalledDatabase database;
        ASSERT_TRUE(test::saveOtherReturn(database));
        const QStringList stored = storedRows(*database.open());

        test::ReturnWindow window(database);
        ASSERT_TRUE(window.openStored(c.ruc, c.razon));
        EXPECT_FALSE(window.model().AlgunCambio);
        window.clickEveryPage();
        EXPECT_FALSE(window.model().AlgunCambio);
        window.takeShownTexts();
        window.clickButton(ctl::CmdCancelar);
        EXPECT_EQ(window.takeShownTexts(), QStringList());
        EXPECT_FALSE(window.form().isVisible());

        const QStringList after = storedRows(window.db());
        EXPECT_TRUE(after == stored) << test::firstDifferences(stored, after).toStdString();
    }
}

} // namespace
