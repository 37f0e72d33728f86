// The mining and hydrocarbons grids as the user reads them: their columns in
// four panes side by side, each pane's caption over exactly its columns,
// wherever the columns are scrolled to, with the row selector at the left of
// the first pane.
#include "column_strip.h"
#include "grid_headings.h"
#include "list_grid_frame.h"
#include "list_page_window.h"
#include "return_control_names.h"

#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::kRuc;

namespace {

// A pane: its caption and the headings of its first and last columns.
struct Pane {
    const char* caption;
    const char* first;
    const char* last;
};

struct PanesCase {
    QLatin1StringView grid;
    test::ListPage page;
    const char* table;
    test::Values stored;
    std::vector<Pane> panes;
};

const std::vector<PanesCase>& panesCases() {
    static const std::vector<PanesCase> cases{
        {ctl::grdMineria,
         {{ctl::OptMineria}, {{ctl::SSTab1, 1}, {ctl::SSTab3, 4}}},
         "FQZNMINERIA",
         {{"nro_concesion", "C-001"}, {"des_activ_rel", "MINA UNO"}, {"mto_tot_activo", "5000"}},
         {{" ", "Nro. Código de Concesión o U.E.A.", "Plazo de Duración"},
          {" Balance General", "Total Activo", "Total Patrimonio"},
          {"Est. Gananc. y Pérdidas - Imp. a la Rta.", "Ventas Netas", "Impuesto a la Renta"},
          {" Deuda Tributaria", "Otros Créditos s/der.Devolución",
           "Saldo a favor del Contribuyente"}}},
        {ctl::grdHidrocarburos,
         {{ctl::OptHidrocarburos}, {{ctl::SSTab1, 1}, {ctl::SSTab3, 5}}},
         "FQZNHIDROCAR",
         {{"nro_lote", "L-88"}, {"des_activ_rel", "EXPLORACION"}, {"mto_tot_activo", "5000"}},
         {{" ", "N°de Lote en Exploración y Explotación", "Plazo de Duración"},
          {" Balance General", "Total Activo", "Total Patrimonio"},
          {" Estado Ganancias y Pérdidas", "Ventas Netas", "Impuesto Mínimo a la Renta"},
          {" ", "Impuesto a la Renta", "Impuesto a la Renta"}}},
    };
    return cases;
}

class StatementPanes : public test::ListPageWindow {
protected:
    QRect onForm(const QWidget& widget, const QRect& rect) const {
        return rect.translated(widget.mapTo(form.get(), QPoint(0, 0)));
    }

    // Where the heading with this caption stands on the form, scrolled as it is.
    QRect heading(const QTableView& view, const char* caption) const {
        const QHeaderView& header = *view.horizontalHeader();
        for (int column = 0; column < view.model()->columnCount(); ++column) {
            if (!header.isSectionHidden(column) &&
                view.model()->headerData(column, Qt::Horizontal).toString() ==
                    QString::fromUtf8(caption)) {
                return onForm(header, QRect(header.sectionViewportPosition(column), 0,
                                            header.sectionSize(column), header.height()));
            }
        }
        ADD_FAILURE() << "no heading " << caption;
        return {};
    }

    // Each pane's caption spans exactly the headings of its columns.
    void expectCaptionsOverTheirColumns(const QTableView& view, const ColumnStrip& captions,
                                        const std::vector<Pane>& panes) const {
        const std::vector<ColumnStrip::Cell> cells = captions.cells();
        ASSERT_EQ(cells.size(), panes.size());
        for (std::size_t p = 0; p < panes.size(); ++p) {
            SCOPED_TRACE(panes[p].caption);
            EXPECT_EQ(cells[p].text, QString::fromUtf8(panes[p].caption));
            const QRect at = onForm(captions, cells[p].rect);
            EXPECT_EQ(at.left(), heading(view, panes[p].first).left());
            EXPECT_EQ(at.right(), heading(view, panes[p].last).right());
        }
    }
};

TEST_F(StatementPanes, EachGridShowsItsFourPanesUnderTheirCaptions) {
    for (const PanesCase& c : panesCases()) {
        SCOPED_TRACE(c.grid);
        insertFamilyRow(db(), QString::fromLatin1(c.table), kRuc, 1, c.stored);
        openAt(c.page);
        form->resize(1024, 768);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QTableView* view = grid(c.grid);
        ASSERT_TRUE(view && view->isVisible() && view->isEnabled());
        auto* frame = qobject_cast<ListGridFrame*>(view->parentWidget());
        ASSERT_NE(frame, nullptr);
        ColumnStrip* captions = frame->paneCaptions();
        ASSERT_NE(captions, nullptr);
        EXPECT_TRUE(captions->isVisible());
        EXPECT_EQ(frame->footers(), nullptr);

        // The captions right over the headings, the row selector at the left
        // of the first pane.
        EXPECT_EQ(onForm(*captions, captions->rect()).bottom() + 1,
                  onForm(*view, view->rect()).top());
        expectCaptionsOverTheirColumns(*view, *captions, c.panes);
        const QHeaderView& selector = *view->verticalHeader();
        EXPECT_TRUE(selector.isVisible());
        EXPECT_LT(onForm(selector, selector.rect()).right(),
                  onForm(*captions, captions->cells().front().rect).left());

        // Scrolled sideways to the last column with the keyboard: the captions
        // follow their columns, and the last pane's is drawn in sight.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End);
        QCoreApplication::processEvents();
        ASSERT_GT(view->horizontalScrollBar()->value(), 0);
        expectCaptionsOverTheirColumns(*view, *captions, c.panes);
        const QRect last = captions->cells().back().rect & captions->columnsArea();
        ASSERT_FALSE(last.isEmpty());
        const int dark = test::textPixels(captions->grab().toImage(), last);
        EXPECT_EQ(dark > 0, !QString::fromUtf8(c.panes.back().caption).trimmed().isEmpty());
        form.reset();
        db().execute("DELETE FROM " + QString::fromLatin1(c.table));
    }
}

} // namespace
