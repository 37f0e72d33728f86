/*
 * Checks that registering the import dialogs keeps two previously registered dialogs available in
 * the application's form registry.
 */
#include "imports_fixture.h"

namespace kvr::test {
namespace {

using ImportsRegistry = ImportsFixture;

TEST_F(ImportsRegistry, RegisteringTheImportsLeavesTheOtherDialogsInPlace) {
    EXPECT_TRUE(app.services.forms.has(QStringLiteral("frmLstDetalleCredReinvers")));
    EXPECT_TRUE(app.services.forms.has(QStringLiteral("FrmAnexo128")));
}

} // namespace
} // namespace kvr::test
