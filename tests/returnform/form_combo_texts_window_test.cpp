// The drop-down lists of the return form's identification page as the user
// reads them: the document types by their codes and short names, the zones
// and the legal bases by their names, without the figures and codes that the
// rules read back from the items.
#include "combo_popups.h"
#include "list_page_window.h"
#include "return_control_names.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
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

// The lists open at least as wide as the characters the form asks for them,
// and never narrower than their combos: the zones and the legal
// representative's document types of the complementary information, the
// taxpayers of a new return.
TEST_F(IdentificationPage, EachListOpensAsWideAsItAsksAndNeverNarrowerThanItsCombo) {
    struct WidthCase {
        QLatin1StringView combo;
        bool newReturn;
        std::vector<std::pair<QLatin1StringView, int>> tabs;
        int characters;
    };
    const std::vector<WidthCase> cases{
        {ctl::CmbZona, false, {{ctl::SSTab1, 5}, {ctl::SSTab4, 0}}, 40},
        {ctl::cboTipDocRepLegal, false, {{ctl::SSTab1, 5}, {ctl::SSTab4, 0}}, 15},
        {ctl::CmbRuc, true, {{ctl::SSTab1, 0}, {ctl::SSTab2, 0}}, 65},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.combo);
        if (c.newReturn) {
            openNew();
        } else {
            openAt({{}, c.tabs});
        }
        auto* combo = form->findChild<QComboBox*>(c.combo);
        ASSERT_TRUE(combo && combo->isVisible() && combo->isEnabled());
        ASSERT_GT(combo->count(), 1);
        const int opened = test::openedListWidth(*combo);
        EXPECT_GE(opened, test::averageCharacters(*form, c.characters - 2));
        EXPECT_GE(opened, combo->width());
        form.reset();
    }
}

// A new return's taxpayer chosen with the keyboard in its list: the name
// shows from its first letter, without the blanks that set it apart from the
// number in the list.
TEST_F(IdentificationPage, TheTaxpayerChosenShowsItsNameTrimmed) {
    openNew();
    auto* taxpayers = form->findChild<QComboBox*>(ctl::CmbRuc);
    auto* name = form->findChild<QLineEdit*>(ctl::TxtRazon);
    ASSERT_TRUE(taxpayers && name);
    taxpayers->setFocus(Qt::TabFocusReason);
    while (taxpayers->currentIndex() < 1) {
        QTest::keyClick(taxpayers, Qt::Key_Down);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(taxpayers->currentText(), "20100070970       EMPRESA UNO");
    EXPECT_EQ(name->text(), "EMPRESA UNO");
    EXPECT_EQ(form->model().controls().field(ctl::TxtRazon).text, "EMPRESA UNO");
}

} // namespace
