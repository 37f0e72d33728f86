// The catalogue of the identification data's stored boxes against the
// form's controls: each row names a control of the kind its value needs.
#include "identification_boxes.h"
#include "return_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace kvr;

namespace {

TEST(IdentificationBoxes, NameControlsOfTheKindTheirValueNeeds) {
    // The control each kind reads; none for the values the form does not
    // keep in one control.
    const std::map<StoredKind, std::optional<ControlKind>> controlOf{
        {StoredKind::Ruc, std::nullopt},
        {StoredKind::TaxpayerName, ControlKind::TextField},
        {StoredKind::Answer, ControlKind::OptionPair},
        {StoredKind::Checked, ControlKind::CheckBox},
        {StoredKind::Rectified, std::nullopt},
        {StoredKind::Rectifies, ControlKind::OptionPair},
        {StoredKind::Field, ControlKind::TextField},
        {StoredKind::Name, ControlKind::TextField},
        {StoredKind::Period, std::nullopt},
        {StoredKind::Code, ControlKind::ComboBox},
        {StoredKind::Location, ControlKind::TextField},
        {StoredKind::Date, ControlKind::MaskedEdit},
        {StoredKind::RefundChoice, std::nullopt},
        {StoredKind::PaymentType, std::nullopt},
        {StoredKind::Cheque, std::nullopt},
        {StoredKind::Bank, std::nullopt},
        {StoredKind::Version, std::nullopt},
    };
    const ControlRegistry controls(returnControls());
    for (const StoredBox& row : identificationBoxes()) {
        const std::optional<ControlKind> kind = controlOf.at(row.kind);
        if (!kind) {
            EXPECT_TRUE(row.control.isEmpty()) << row.box;
            continue;
        }
        ASSERT_FALSE(row.control.isEmpty()) << row.box;
        const ControlDef* def = controls.definition(row.control);
        ASSERT_NE(def, nullptr) << row.control;
        EXPECT_EQ(def->kind, *kind) << row.control;
        EXPECT_EQ(identificationBox(row.box), &row);
        if (!row.shownWith.isEmpty()) {
            EXPECT_NE(controls.definition(row.shownWith), nullptr);
        }
    }
    EXPECT_EQ(identificationBoxes().size(), 57U);
    // Every answer stored is restored by the load, once: 29 questions and the
    // two ITAN payment checks.
    EXPECT_EQ(answersInRestoringOrder().size(), 31U);
}

} // namespace
