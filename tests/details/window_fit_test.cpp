// Detail windows whose content is larger than the screen: a statement too
// tall scrolls its fields with its buttons in sight below them, and follows
// the focus down as Enter walks it; a caption too wide takes more lines.
#include "detail_window_fixture.h"
#include "window_placement.h"
#include "window_shots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace kvr::test {
namespace {

class WindowFit : public DetailWindowFixture {
protected:
    // Maps the widget's top-left corner into window coordinates and keeps its size, so rectangles
    // of widgets under different parents can be compared with each other and with window->rect().
    QRect inWindow(const QWidget* widget) const {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    // The window fits the screen with the buttons inside it.
    void expectFits(const QStringList& buttons) const {
        EXPECT_LE(window->width(), largestWindowSize(*window).width());
        EXPECT_LE(window->height(), largestWindowSize(*window).height());
        for (const QString& name : buttons) {
            const auto* button = window->findChild<QPushButton*>(name);
            // ASSERT_NE inside this void helper returns only from expectFits, not from the calling
            // test, and the button name is streamed so the failure says which one is missing.
            ASSERT_NE(button, nullptr) << name.toStdString();
            // The whole button rectangle, not just its corner, must lie inside the window, so a
            // button cut off at an edge fails.
            EXPECT_TRUE(window->rect().contains(inWindow(button))) << name.toStdString();
        }
    }
};

TEST_F(WindowFit, ATallStatementScrollsItsFieldsUnderTheFocusWithItsButtonsInSight) {
    openWindow("frmDetalleHidrocarburos", newHydrocarbonsLot());
    shootWindow(*window, QStringLiteral("fit-statement"));
    expectFits({"CmdGrabar", "CmdCancelar"});
    auto* area = window->findChild<QScrollArea*>("scrFields");
    ASSERT_NE(area, nullptr);
    // A viewport shorter than its content widget means part of the fields can only be reached by
    // scrolling.
    EXPECT_LT(area->viewport()->height(), area->widget()->height()) << "the fields scroll";
    // The save button sits outside the scroll area, so it stays in place while the fields scroll.
    EXPECT_FALSE(area->isAncestorOf(window->findChild<QPushButton*>("CmdGrabar")));

    // Enter walks every line, each in sight when it takes the focus.
    const std::map<QString, QString> typed{
        {"TxtValor0", "LT5"},  {"TxtValor1", "LOTE NORTE"}, {"TxtValor5", "1000"},
        {"TxtValor6", "1000"}, {"TxtValor7", "0"},          {"TxtValor8", "9000"},
        {"TxtValor9", "1500"}, {"TxtValor25", "30"},
    };
    window->findChild<QLineEdit*>("TxtValor0")->setFocus();
    // Lets the focus change land before focusWidget() is read below.
    QCoreApplication::processEvents();
    QStringList walked;
    // The walk ends when focus leaves the line edits or comes back to a field already walked, such
    // as wrapping round to TxtValor0; 60 moves caps it if neither happens.
    for (int moves = 0; moves < 60; ++moves) {
        QWidget* field = QApplication::focusWidget();
        if (!qobject_cast<QLineEdit*>(field) || walked.contains(field->objectName())) {
            break;
        }
        walked << field->objectName();
        // Measured in viewport coordinates, so a field scrolled partly above or below the visible
        // part fails the check.
        const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown)) << field->objectName().toStdString();
        // Only fields listed in typed get text; every other field just receives Enter.
        if (const auto it = typed.find(field->objectName()); it != typed.end()) {
            QTest::keyClicks(field, it->second);
        }
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Reaching TxtValor27 shows Enter carried the focus down the statement; the message lists
    // every field walked, in order.
    EXPECT_TRUE(walked.contains("TxtValor27")) << walked.join(' ').toStdString();
    EXPECT_GT(area->verticalScrollBar()->value(), 0) << "the fields scrolled down";

    QTest::mouseClick(window->findChild<QPushButton*>("CmdGrabar"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Saving must raise no message.
    EXPECT_EQ(takeMessages(), QStringList());
    // The stored columns are joined with '|' into one string; the 1500 typed into TxtValor9 comes
    // back as -1500 and the 30 as 30.00.
    EXPECT_EQ(db().scalar("SELECT nro_lote || '|' || des_activ_rel || '|' || mto_tot_activo || "
                          "'|' || mto_tot_pasivo || '|' || mto_tot_patrim || '|' || "
                          "mto_vtas_netas || '|' || mto_cost_vntas || '|' || tasa_imp_renta "
                          "FROM TMPFQZNHIDROCAR")
                  .toString(),
              "LT5|LOTE NORTE|1000|1000|0|9000|-1500|30.00");
}

TEST_F(WindowFit, ACaptionTooWideForTheScreenTakesMoreLines) {
    openWindow("frmDetalleAlquileres", {{"sRuc", kDeclarant},
                                        {"iAccion", 1},
                                        {"bHistorico", false},
                                        {"sCorrel", ""},
                                        {"sTipoDoc", ""},
                                        {"sNumDoc", ""}});
    shootWindow(*window, QStringLiteral("fit-rental"));
    expectFits({"CmdGrabar", "cmdCancelar"});
    // With no scroll area, the whole form fits in the window.
    EXPECT_EQ(window->findChild<QScrollArea*>("scrFields"), nullptr) << "all of it in sight";
    QLabel* caption = nullptr;
    // If several labels match, the last one found is kept.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().startsWith("Apellidos y nombres, denominación")) {
            caption = label;
        }
    }
    ASSERT_NE(caption, nullptr);
    // With a line spacing of 16 pixels, for example, the caption must be at least 32 pixels tall.
    EXPECT_GE(caption->height(), 2 * caption->fontMetrics().lineSpacing()) << "two lines or more";
    // Each caption stands beside its field, the rows one under the other.
    const auto* name = window->findChild<QWidget*>("txtNombresAlquiler");
    ASSERT_NE(name, nullptr);
    EXPECT_LT(inWindow(caption).right(), inWindow(name).left());
    // previous starts as a null QRect, which intersects nothing, so the first label always passes.
    QRect previous;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) {
            continue;
        }
        const QRect at = inWindow(label);
        // Each label is checked only against the one before it in findChildren order, not against
        // all the others.
        EXPECT_FALSE(at.intersects(previous)) << label->text().toStdString();
        previous = at;
    }
}

} // namespace
} // namespace kvr::test
