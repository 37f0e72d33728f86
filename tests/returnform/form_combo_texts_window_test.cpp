// The drop-down lists of the return form's identification page as the user
// reads them: the document types by their codes and short names, the zones
// and the legal bases by their names, without the figures and codes that the
// rules read back from the items.
#include "list_page_window.h"
#include "return_control_names.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

struct ComboCase {
    QLatin1StringView combo;
    QStringList firstItems; // the first items the window shows, in order
};

using IdentificationPage = test::ListPageWindow;

TEST_F(IdentificationPage, ItsListsShowTheirItemsByTheirCodesAndNames) {
    const std::vector<ComboCase> cases{
        {ctl::cboTipDocRepLegal, {"", "06  -  RUC", "01  -  DNI", "02  -  CARNET FFPP"}},
        {ctl::CmbZona, {"", "SELVA BAJA", "SELVA ALTA"}},
        {ctl::cboBaseLegalExonera,
         {"",
          "Sociedades e Instituciones religiosas (inc. a) del art. 19° del TUO de la Ley del "
          "Impuesto a la Renta)",
          "Fundaciones afectas y  asociaciones sin fines de lucro (inc. b) del art. 19° del TUO "
          "de la Ley del Impuesto a la Renta)"}},
    };
    openAt({{}, {{ctl::SSTab1, 0}, {ctl::SSTab2, 0}}});
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.combo);
        auto* combo = form->findChild<QComboBox*>(c.combo);
        ASSERT_TRUE(combo);
        QStringList shown;
        for (int i = 0; i < std::min(combo->count(), static_cast<int>(c.firstItems.size())); ++i) {
            shown << combo->itemText(i);
        }
        EXPECT_EQ(shown, c.firstItems);
    }
}

} // namespace
