// The trial balance's page as the user reads it: the title over the list,
// the list as tall as the page leaves it, and the column totals drawn in the
// footer row under their columns, in sight while the rows scroll, moving
// sideways with the columns and summed again after the row editor, the
// import and Eliminar.
#include "column_strip.h"
#include "filtered_line_edit.h"
#include "grid_clicks.h"
#include "grid_headings.h"
#include "list_grid_frame.h"
#include "list_page_window.h"
#include "recording_form.h"
#include "return_control_names.h"
#include "shown_whole.h"
#include "window_shots.h"

#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::kRuc;

namespace {

const test::ListPage kBalancePage{{ctl::OptActEco}, {{ctl::SSTab1, 1}, {ctl::SSTab3, 3}}};

// An amount the row editor or the import writes into a working row.
struct WorkingEdit {
    const char* codigo;
    const char* column;
    const char* amount;
};

// The sixteen footers, in the order of the columns: none under the account,
// "Sub-Totales" under its name, then the fourteen totals.
QStringList footerRow(const QStringList& totals) {
    return QStringList{"", "Sub-Totales"} + totals;
}

class BalanceFooter : public test::ListPageWindow {
protected:
    test::FormLog log;
    std::vector<WorkingEdit> edits; // what the next editor or import writes

    void SetUp() override {
        ListPageWindow::SetUp();
        const auto write = [this](DetailForm&) {
            for (const WorkingEdit& e : edits) {
                db().execute(QStringLiteral("UPDATE TMPFMBWBALANCE SET %1 = ? WHERE codigo = ?")
                                 .arg(QString::fromLatin1(e.column)),
                             {e.amount, e.codigo});
            }
        };
        test::addRecordingForm(fixture.services.forms, log, "frmDetalleBalance", {}, write);
        static const FormProtocol importProtocol{
            {{"sRuc", MemberType::Text}, {"sRazon", MemberType::Text}}, {}};
        test::addDeclaredRecordingForm(fixture.services.forms, log, "frmTransferencia",
                                       importProtocol, write);
    }

    void store(const char* codigo, test::Values amounts) {
        amounts["codigo"] = codigo;
        insertFamilyRow(db(), "FMBWBALANCE", kRuc, 1, amounts);
    }

    // The page at the size of a 1024 x 768 screen.
    void openPage() {
        openAt(kBalancePage);
        form->resize(1024, 768);
        settle();
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    QTableView& list() const { return *grid(ctl::grdBalanceAPP); }
    ListGridFrame& frame() const {
        auto* framed = qobject_cast<ListGridFrame*>(list().parentWidget());
        EXPECT_NE(framed, nullptr);
        return *framed;
    }
    ColumnStrip& footers() const { return *frame().footers(); }

    // The texts drawn in the footer row, left to right.
    QStringList drawnFooters() const {
        QStringList texts;
        for (const ColumnStrip::Cell& cell : footers().cells()) {
            texts << cell.text;
        }
        return texts;
    }

    QStringList balancingBoxes() const {
        QStringList texts;
        for (const int n : {240, 241, 242, 243}) {
            texts << form->box(n)->text();
        }
        return texts;
    }

    // Where a widget's rectangle stands on the form.
    QRect onForm(const QWidget& widget, const QRect& rect) const {
        return rect.translated(widget.mapTo(form.get(), QPoint(0, 0)));
    }

    // Each footer shown under the grid's columns stands exactly under its
    // column's heading, wherever the columns are scrolled to.
    void expectFootersUnderTheirColumns() const {
        const QHeaderView& header = *list().horizontalHeader();
        const std::vector<ColumnStrip::Cell> cells = footers().cells();
        ASSERT_EQ(cells.size(), 16u);
        for (int column = 0; column < 16; ++column) {
            const QRect heading =
                onForm(header, QRect(header.sectionViewportPosition(column), 0,
                                     header.sectionSize(column), header.height()));
            const QRect footer = onForm(footers(), cells[static_cast<std::size_t>(column)].rect);
            EXPECT_EQ(footer.left(), heading.left()) << column;
            EXPECT_EQ(footer.width(), heading.width()) << column;
        }
    }

    void click(QLatin1StringView button) {
        auto* pressed = form->findChild<QPushButton*>(button);
        ASSERT_TRUE(pressed && pressed->isEnabled());
        QTest::mouseClick(pressed, Qt::LeftButton);
        settle();
    }
};

TEST_F(BalanceFooter, TheTotalsOfTheStoredRowsStandUnderTheirColumnsBelowTheTitledList) {
    store("101", {{"saldos_ini_d", "1234567"}, {"cuenta_bal_a", "1000"}, {"result_nat_p", "900"}});
    store("104", {{"saldos_ini_d", "-50"},
                  {"mov_ejerci_d", "12abc"},
                  {"cuenta_bal_p", "600"},
                  {"result_nat_g", "1200"}});
    store("891", {{"saldos_ini_d", "777"}, {"cuenta_bal_a", "5"}}); // never read
    openPage();
    test::shootWindow(*form, QStringLiteral("FrmQZN-trial-balance"));

    EXPECT_EQ(drawnFooters(), footerRow({"1234517", "0", "12", "0", "0", "0", "0", "0", "0", "0",
                                         "1000", "600", "900", "1200"}));
    // The surplus of the assets under "Pasivo", of the gains under "Pérdidas",
    // each as the plain number the totals give.
    EXPECT_EQ(balancingBoxes(), (QStringList{"0", "400", "300", "0"}));

    // The title over the list, the footers right under its rows.
    ColumnStrip* title = frame().title();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->cells().size(), 1u);
    EXPECT_EQ(title->cells().front().text, "Balance de Comprobación Histórico al 31/12/2006");
    EXPECT_TRUE(title->isVisible());
    const QRect titleAt = onForm(*title, title->rect());
    const QRect listAt = onForm(list(), list().rect());
    const QRect footersAt = onForm(footers(), footers().rect());
    EXPECT_EQ(titleAt.bottom() + 1, listAt.top());
    EXPECT_EQ(listAt.bottom() + 1, footersAt.top());
    EXPECT_TRUE(footers().isVisible());
    expectFootersUnderTheirColumns();
    // Each total reads whole in its cell, and is drawn there: text pixels in
    // each cell in sight that holds one, none in the cell under the account.
    const QImage drawn = footers().grab().toImage();
    for (const ColumnStrip::Cell& cell : footers().cells()) {
        EXPECT_LE(footers().fontMetrics().horizontalAdvance(cell.text), cell.rect.width())
            << cell.text.toStdString();
        if (footers().columnsArea().contains(cell.rect)) {
            EXPECT_EQ(test::textPixels(drawn, cell.rect) > 0, !cell.text.isEmpty())
                << cell.text.toStdString();
        }
    }

    // The list takes the height its page leaves: many rows in sight, and the
    // page's frame down to the bottom of the page.
    const int rowsShown = list().viewport()->height() / list().rowHeight(0);
    EXPECT_GE(rowsShown, 8);
    const QWidget* frame31 = form->findChild<QWidget*>(ctl::Frame31);
    QScrollArea* page = nullptr;
    for (QWidget* up = frame31->parentWidget(); up && !page; up = up->parentWidget()) {
        page = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_NE(page, nullptr);
    const QRect pageAt = onForm(*page->viewport(), page->viewport()->rect());
    EXPECT_GE(onForm(*frame31, frame31->rect()).bottom(), pageAt.bottom() - 20);
}

TEST_F(BalanceFooter, TheFooterRowStaysInSightWhileTheRowsScrollAndMovesSidewaysWithTheColumns) {
    store("101", {{"saldos_ini_d", "1000"}, {"result_nat_g", "250"}});
    openPage();
    const QStringList totals = drawnFooters();
    const QRect footersAt = onForm(footers(), footers().rect());
    QScrollBar& down = *list().verticalScrollBar();
    ASSERT_GT(down.maximum(), 0); // the chart has more accounts than the list shows

    // Down to the last account with the keyboard: the footers stay where they were.
    test::clickRow(list(), 0);
    QTest::keyClick(&list(), Qt::Key_End, Qt::ControlModifier);
    settle();
    EXPECT_EQ(down.value(), down.maximum());
    EXPECT_EQ(onForm(footers(), footers().rect()), footersAt);
    EXPECT_FALSE(footers().visibleRegion().isEmpty());
    EXPECT_EQ(drawnFooters(), totals);

    // To the last column with the keyboard, then back a page with the mouse
    // on the scroll bar under the footers: the footers follow their columns.
    QScrollBar* sideways = frame().sidewaysBar();
    ASSERT_NE(sideways, nullptr);
    EXPECT_TRUE(sideways->isVisible());
    EXPECT_GE(onForm(*sideways, sideways->rect()).top(), footersAt.bottom());
    QTest::keyClick(&list(), Qt::Key_End);
    settle();
    ASSERT_GT(sideways->value(), 0);
    EXPECT_EQ(sideways->value(), list().horizontalScrollBar()->value());
    expectFootersUnderTheirColumns();
    EXPECT_LT(footers().cells().front().rect.right(), footers().columnsArea().left());
    const int scrolled = sideways->value();
    QTest::mouseClick(sideways, Qt::LeftButton, {}, QPoint(sideways->width() / 4, 5));
    settle();
    EXPECT_LT(sideways->value(), scrolled);
    EXPECT_EQ(list().horizontalScrollBar()->value(), sideways->value());
    expectFootersUnderTheirColumns();
    EXPECT_EQ(drawnFooters(), totals);
}

// The balancing boxes hold the plain difference of their pair's totals,
// stored whole: each shows whole the surplus of either side of either pair
// summed over two accounts at their twelve digits, and any figure up to the
// fifteen digits of a plain number and a point.
TEST_F(BalanceFooter, EachBalancingBoxShowsItsLargestFigureWhole) {
    struct Surplus {
        const char* column;
        QStringList boxes;
    };
    const QString surplus = QStringLiteral("1999999999998");
    const QString widest = QStringLiteral("99999999999999.9");
    for (const Surplus& s : {Surplus{"cuenta_bal_p", {surplus, "0", "0", "0"}},
                             Surplus{"cuenta_bal_a", {"0", surplus, "0", "0"}},
                             Surplus{"result_nat_g", {"0", "0", surplus, "0"}},
                             Surplus{"result_nat_p", {"0", "0", "0", surplus}}}) {
        SCOPED_TRACE(s.column);
        db().execute("DELETE FROM FMBWBALANCE");
        store("101", {{s.column, "999999999999"}});
        store("102", {{s.column, "999999999999"}});
        openPage();
        EXPECT_EQ(balancingBoxes(), s.boxes);
        for (const int n : {240, 241, 242, 243}) {
            const FilteredLineEdit& box = *form->box(n);
            EXPECT_TRUE(test::showsWhole(box, box.text())) << n << " " << box.text().toStdString();
            EXPECT_TRUE(test::showsWhole(box, widest)) << n;
        }
        test::shootWindow(*form, QStringLiteral("FrmQZN-balancing-boxes"));
        form.reset();
    }
}

TEST_F(BalanceFooter, TheFootersAreSummedAgainAfterTheEditorTheImportAndEliminar) {
    store("101", {{"saldos_ini_d", "1000"}});
    openPage();
    EXPECT_EQ(drawnFooters(),
              footerRow({"1000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));

    // The row editor, opened by a double-click on account 102.
    edits = {{"102", "saldos_ini_d", "250"}, {"102", "cuenta_bal_a", "70"}};
    const QModelIndex account102 = list().model()->index(1, 1);
    // A double click: its first press and release, then the second press.
    const QPoint at = list().visualRect(account102).center();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at);
    settle();
    ASSERT_EQ(log.created, QStringList{"frmDetalleBalance"});
    EXPECT_EQ(drawnFooters(), footerRow({"1250", "0", "0", "0", "0", "0", "0", "0", "0", "0", "70",
                                         "0", "0", "0"}));
    EXPECT_EQ(balancingBoxes(), (QStringList{"0", "70", "0", "0"}));

    // The import, with the question it asks over a balance that holds data.
    edits = {{"103", "saldos_ini_h", "-1234567.12345678"},
             {"103", "mov_ejerci_h", "123456789012345"},
             {"103", "result_nat_p", "45"}};
    messages.script({Answer::Yes});
    click(ctl::CmdImportar);
    ASSERT_EQ(log.created, (QStringList{"frmDetalleBalance", "frmTransferencia"}));
    EXPECT_EQ(drawnFooters(), footerRow({"1250", "-1234567.12345678", "0", "123456789012345", "0",
                                         "0", "0", "0", "0", "0", "70", "0", "45", "0"}));
    EXPECT_EQ(balancingBoxes(), (QStringList{"0", "70", "0", "45"}));
    settle(); // the columns are fitted to the new totals
    for (const ColumnStrip::Cell& cell : footers().cells()) {
        EXPECT_LE(footers().fontMetrics().horizontalAdvance(cell.text), cell.rect.width())
            << cell.text.toStdString();
    }

    // Eliminar, confirmed: back to the empty chart.
    messages.script({Answer::Yes});
    click(ctl::CmdEliminar);
    EXPECT_EQ(drawnFooters(),
              footerRow({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(balancingBoxes(), (QStringList{"0", "0", "0", "0"}));
}

} // namespace
