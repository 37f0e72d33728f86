// What the return form's window shows beside its boxes and answers, page by
// page at its working size: every box with its caption, "Si" to the left of
// "No", and the order number of a sent return in one row.
#include "caption_beside.h"
#include "filtered_line_edit.h"
#include "form_binder.h"
#include "frm_qzn.h"
#include "frm_qzn_layout.h"
#include "return_control_names.h"
#include "return_controls.h"
#include "test_services.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace kvr;
using kvr::test::captionBeside;

namespace {

class FormCaptions : public testing::Test {
protected:
    test::TestServices fixture;
    Session session;
    StatusPanels panels;
    std::unique_ptr<FrmQZN> form;

    void SetUp() override {
        form = std::make_unique<FrmQZN>(fixture.services, session, panels);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->resize(1024, 768);
        QCoreApplication::processEvents();
    }

    // Where a widget stands on the form.
    QRect onForm(const QWidget* widget) const {
        return QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    }

    // Brings each page without a tab control of its own to the front, as a user's
    // choice of its tabs would, and hands it over.
    void forEachPage(const std::function<void(QWidget* page)>& visit) {
        for (const layout::FormPage& page : layout::everyPage()) {
            for (const auto& [name, tab] : page.path) {
                form->model().controls().tabs(name).current = tab;
            }
            form->binder().refresh();
            QCoreApplication::processEvents();
            SCOPED_TRACE(page.caption.toStdString());
            const auto& [own, tab] = page.path.back();
            visit(form->findChild<QTabWidget*>(own)->widget(tab));
        }
    }
};

TEST_F(FormCaptions, EveryBoxShownStandsBesideOrUnderItsCaption) {
    std::set<int> seen;
    bool lossBalanceSeen = false;
    const QWidget* lossBalance = form->findChild<QWidget*>(ctl::TxtCasilla884);
    forEachPage([&](QWidget* page) {
        // The loss balance of 2005 beside the income-tax boxes.
        if (page->isAncestorOf(lossBalance) && lossBalance->isVisible()) {
            lossBalanceSeen = true;
            EXPECT_NE(captionBeside(lossBalance,
                                    "884 Saldo de pérdidas al 31/12/2006 del ejercicio 2005 :"),
                      nullptr);
        }
        for (const BoxDef& def : boxCatalog()) {
            FilteredLineEdit* box = form->box(def.number);
            if (!page->isAncestorOf(box) || !box->isVisible()) {
                continue;
            }
            seen.insert(def.number);
            const QString labelName = layout::captionControl(def.number);
            if (labelName.isEmpty()) {
                const QString caption = layout::boxCaption(def);
                EXPECT_FALSE(caption.trimmed().isEmpty()) << def.number;
                // A caption of several lines: each line a label beside the box.
                for (const QString& line : caption.split(u'\n')) {
                    EXPECT_NE(captionBeside(box, line), nullptr) << def.number;
                }
                continue;
            }
            // Its label control stands right above it, not beside another field.
            const auto* label = form->findChild<QLabel*>(labelName);
            ASSERT_NE(label, nullptr) << def.number;
            EXPECT_TRUE(label->isVisible()) << def.number;
            const QRect above = onForm(label);
            const QRect under = onForm(box);
            EXPECT_LE(above.bottom(), under.top()) << def.number;
            EXPECT_LT(under.top() - above.bottom(), under.height()) << def.number;
        }
    });
    // Among them the boxes that showed only their number.
    for (const int n : {1,   4,   137, 138, 139, 161, 208, 211, 212, 226, 240, 243,
                        289, 291, 854, 858, 876, 877, 180, 181, 224, 228, 278}) {
        EXPECT_TRUE(seen.count(n)) << n;
    }
    EXPECT_TRUE(lossBalanceSeen);
}

// Every Yes/No pair, whatever its element numbers: "Si" first, on the same row.
TEST_F(FormCaptions, SiStandsLeftOfNoInEveryAnswer) {
    std::set<QString> pairs;
    for (const ControlDef& def : returnControls()) {
        if (def.kind == ControlKind::OptionPair && def.captions.contains("Si")) {
            pairs.insert(def.name);
        }
    }
    std::set<QString> checked;
    const auto checkPairs = [&] {
        for (const QString& name : pairs) {
            const ControlDef& def = *findReturnControl(name);
            const int yes = static_cast<int>(def.captions.indexOf("Si"));
            const auto* si = form->findChild<QRadioButton*>(name + u'_' + QString::number(yes));
            ASSERT_NE(si, nullptr) << name.toStdString();
            if (!si->isVisible()) {
                continue;
            }
            checked.insert(name);
            EXPECT_EQ(si->text(), "Si");
            for (int i = 0; i < def.captions.size(); ++i) {
                if (i == yes) {
                    continue;
                }
                const auto* no = form->findChild<QRadioButton*>(name + u'_' + QString::number(i));
                EXPECT_LT(onForm(si).right(), onForm(no).left()) << name.toStdString();
                EXPECT_EQ(onForm(si).top(), onForm(no).top()) << name.toStdString();
            }
        }
    };
    checkPairs(); // the answers above the tabs
    forEachPage([&](QWidget*) { checkPairs(); });
    EXPECT_EQ(checked, pairs);
    EXPECT_GE(pairs.size(), 30u);
}

// The debt page from top to bottom in the return's order: the balance in favour of
// the taxpayer, the one in favour of the treasury, the total debt right under it,
// then what is taken from it and added to it, the balance and the amount to pay;
// each ITF box on the row of its income-tax box.
TEST_F(FormCaptions, TheDebtRowsStandInTheReturnsOrder) {
    form->model().controls().tabs(ctl::SSTab1).current = 4;
    form->binder().refresh();
    QCoreApplication::processEvents();
    struct DebtRow {
        int renta;
        int itf; // 0: none
    };
    const std::vector<DebtRow> rows{{137, 0}, {138, 0},   {139, 161}, {505, 565}, {141, 0},
                                    {142, 0}, {144, 163}, {145, 164}, {146, 165}, {180, 181}};
    int above = -1;
    for (const DebtRow& row : rows) {
        SCOPED_TRACE(row.renta);
        const FilteredLineEdit* renta = form->box(row.renta);
        ASSERT_TRUE(renta->isVisible());
        const QRect at = onForm(renta);
        EXPECT_GT(at.top(), above);
        above = at.bottom();
        if (row.itf != 0) {
            const FilteredLineEdit* itf = form->box(row.itf);
            ASSERT_TRUE(itf->isVisible());
            EXPECT_EQ(onForm(itf).top(), at.top());
            EXPECT_GT(onForm(itf).left(), at.right());
        }
    }
}

// The order number of a sent return: the number, "-", then its two-digit part.
TEST_F(FormCaptions, TheOrderNumberIsOneRowWithADashBetweenItsParts) {
    const QWidget* frame = form->findChild<QWidget*>(ctl::fraNOrden);
    ASSERT_TRUE(frame && frame->isVisible()); // shown until an opening hides it
    const QWidget* number = form->findChild<QWidget*>(ctl::TxtNumOrdenE[0]);
    const QWidget* check = form->findChild<QWidget*>(ctl::TxtNumOrdenE[1]);
    ASSERT_TRUE(number && check);
    const QLabel* dash = nullptr;
    for (const QLabel* label : frame->findChildren<QLabel*>()) {
        if (label->text() == "-") {
            dash = label;
        }
    }
    ASSERT_NE(dash, nullptr);
    EXPECT_TRUE(number->isVisible() && dash->isVisible() && check->isVisible());
    const QRect left = onForm(number);
    const QRect middle = onForm(dash);
    const QRect right = onForm(check);
    EXPECT_LT(left.right(), middle.left());
    EXPECT_LT(middle.right(), right.left());
    EXPECT_EQ(left.center().y(), right.center().y());
    EXPECT_TRUE(middle.contains(middle.left(), left.center().y()));
    EXPECT_GT(left.width(), right.width()); // ten characters, then two
}

} // namespace
