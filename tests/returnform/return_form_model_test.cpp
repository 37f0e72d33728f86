// A return form model is built with its two checks: the factory gives the
// form's own, and a model without one of them cannot be built.
#include "frm_qzn_model.h"
#include "messages.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kvr;

namespace {

TEST(ReturnFormModel, IsNotBuiltWithoutBothChecks) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    const FrmQZNModel::IdentificationCheck identification = [](FrmQZNModel&) { return true; };
    const FrmQZNModel::FullCheck full = [](FrmQZNModel&) { return FrmQZNModel::FullCheckResult{}; };
    const FrmQZNModel::Checks incomplete[] = {{identification, {}}, {{}, full}, {{}, {}}};
    for (const FrmQZNModel::Checks& checks : incomplete) {
        EXPECT_THROW(FrmQZNModel({nullptr, &messages, &util}, checks), std::invalid_argument);
    }
    FrmQZNModel form({nullptr, &messages, &util}, {identification, full});
    EXPECT_THROW(form.setIdentificationCheck({}), std::invalid_argument);
    EXPECT_THROW(form.setFullCheck({}), std::invalid_argument);
    EXPECT_TRUE(form.ValidaContForm1()); // the checks it was built with stay
}

// Straight from the factory, before any handler is installed, a new return
// without a taxpayer fails the identification check, which says why and
// asks for the taxpayer list.
TEST(ReturnFormModel, ComesWithTheIdentificationCheck) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    form.iAccion = 0;
    EXPECT_FALSE(form.ValidaContForm1());
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Debe seleccionar un Contribuyente."));
    EXPECT_EQ(form.controls().takeFocusRequest(), ctl::CmbRuc);
}

} // namespace
