// The room of a list goes to its text: opened as the program opens it (the
// main window's commands, the return form's pages, the dialogs behind box 301
// of the financial statements and behind a beneficiary abroad), each list
// shows its numbers and codes as wide as their cells and whole headings need
// and gives the rest to its name. Every text shows whole: a window with a
// list opens wide enough for its columns where the screen allows, a heading
// takes more lines to leave the room to the name, and a list whose columns
// still do not fit scrolls sideways to each of them.
#include "demo_return.h"
#include "demo_windows.h"
#include "form_dispatcher.h"
#include "grid_headings.h"
#include "openers.h"
#include "window_shots.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The room the style leaves a cell's text on each side of it.
int cellMargins(const QTableView& grid) {
    return 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
}

// The room a header leaves a heading's text on each side of it.
int headingMargins(const QTableView& grid) {
    const QHeaderView& header = *grid.horizontalHeader();
    return 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

QString captionOf(const QTableView& grid, int column) {
    return grid.model()->headerData(column, Qt::Horizontal).toString();
}

// The width a heading takes on its own lines, in bold as a highlighted
// heading is drawn.
int headingOnItsLines(const QTableView& grid, int column) {
    QFont bold = grid.horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const QString& line : captionOf(grid, column).split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line.simplified()));
    }
    return widest + headingMargins(grid);
}

// The column's cells show pictures rather than texts.
bool showsPictures(const QTableView& grid, int column) {
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        if (grid.model()->index(row, column).data(Qt::DecorationRole).isValid()) {
            return true;
        }
    }
    return false;
}

// A grid line and the rounding of a text's laid-out width.
constexpr int kSlack = 3;

// The list as the rule has it: every heading and every cell in sight whole;
// the named column holds all the room the others leave, and no other column
// is wider than its cells or its heading on its own lines need; or, when the
// columns do not fit (`fits` false), each keeps what its cells need and the
// grid scrolls sideways to the last of them.
void expectTheRoomGoesToTheName(QTableView& grid, const QString& name, bool fits,
                                const QString& keptWide, const std::string& where) {
    SCOPED_TRACE(where);
    expectCellsReadInRoom(grid, where);
    const std::vector<int> shown = shownColumns(grid);
    int nameColumn = -1;
    int total = 0;
    for (const int column : shown) {
        total += grid.columnWidth(column);
        if (captionOf(grid, column) == name) {
            nameColumn = column;
        }
    }
    ASSERT_GE(nameColumn, 0) << "no column " << name.toStdString();
    EXPECT_GE(cellTextRoom(grid, nameColumn), widestCell(grid, nameColumn))
        << name.toStdString() << " cut";
    if (!fits) {
        EXPECT_GT(total, grid.viewport()->width()) << "the columns fit the grid";
        EXPECT_GE(grid.horizontalScrollBar()->maximum(), total - grid.viewport()->width())
            << "the last column out of reach";
        return;
    }
    EXPECT_EQ(total, grid.viewport()->width()) << "the columns fill the grid, none beyond it";
    for (const int column : shown) {
        // A column of pictures (the working-return chooser's state) is as
        // wide as its pictures.
        if (column == nameColumn || showsPictures(grid, column) ||
            captionOf(grid, column) == keptWide) {
            continue;
        }
        const int cells = widestCell(grid, column) + cellMargins(grid);
        EXPECT_LE(grid.columnWidth(column),
                  std::max(cells, headingOnItsLines(grid, column)) + kSlack)
            << captionOf(grid, column).toStdString() << ": room left blank beside "
            << name.toStdString();
    }
}

// The demo installation's windows, its return holding a beneficiary abroad
// and a vehicle and no royalties.
class ListRoom : public DemoWindows {
public:
    using DemoWindows::command;

    db::Database& db() { return session.db(); }

protected:
    void SetUp() override {
        DemoWindows::SetUp();
        session.db().execute(
            "INSERT OR REPLACE INTO FMBWNODOMIC (tip_doc_d, doc_id_d, Periodo, formulario, "
            "Semana, tipo_doc, nro_doc, Beneficiario, cod_pais, direccion, No_retencion, "
            "retencion, mto_retenido, cNumero) VALUES (6, ?, '2006', '0QZN', 0, 'PASAPORTE', "
            "'A123', 'JOHN SMITH', '9063', 'Av Corrientes 1234 Piso 5', '15000', '0', "
            "'0', '000000')",
            {host::kDemoRuc});
        session.db().execute(
            "INSERT OR REPLACE INTO FMBWVEHIC (tip_doc_d, doc_id_d, periodo, formulario, "
            "semana, cod_categ, des_placa, des_marca, anho_adquisic, por_deprec, cNumero) "
            "VALUES (6, ?, '2006', '0QZN', 0, 'A3', 'ABC-123', 'TOYOTA', '2004', '40', "
            "'000000')",
            {host::kDemoRuc});
    }

public:
    // Shows the demo's return in the return form and hands it to `look`.
    void onTheReturnForm(const std::function<void(QWidget&)>& look) {
        EXPECT_TRUE(visitReturn(host::kDemoRuc, kDemoRazon, look));
    }

    // Opens the expense list of the beneficiary PASAPORTE A123, as its
    // dialog does.
    void onTheExpenseList(const std::function<void(QWidget&)>& look) {
        onTheList(0, QStringLiteral("frmAsistGastosSujRet"),
                  {QStringLiteral("PASAPORTE"), QStringLiteral("A123"), QStringLiteral("9063")},
                  look);
    }

    // Opens box 301's list from the return form, as the form's box does.
    void onTheBox301List(const std::function<void(QWidget&)>& look) {
        onTheList(1, QStringLiteral("frasiscasillasef"),
                  {QStringLiteral("301"), QStringLiteral("Ingrese el Detalle de Clientes : ")},
                  look);
    }

private:
    // Opens a list by its dispatcher's key with the values its opener hands it.
    void onTheList(int mode, const QString& key, const QVariantList& values,
                   const std::function<void(QWidget&)>& look) {
        EXPECT_TRUE(visitModal(
            [&] {
                fAbreFormulario(host::kDemoRuc, mode, key, QString(), QString(), false, QString(),
                                values, app.services.util, app.services.forms);
            },
            look));
    }
};

// Picks the item of a list whose text starts with `text`, with the keys.
void pick(QComboBox& combo, const QString& text) {
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Home);
    for (int i = 0; i < combo.count() && !combo.currentText().startsWith(text); ++i) {
        QTest::keyClick(&combo, Qt::Key_Down);
    }
    ASSERT_TRUE(combo.currentText().startsWith(text)) << text.toStdString();
}

// A client typed in box 301's entry after Nuevo, and saved.
void typeAClient(QWidget& entry) {
    auto* type = entry.findChild<QComboBox*>(QStringLiteral("cboDocumento"));
    ASSERT_NE(type, nullptr);
    pick(*type, QStringLiteral("06"));
    QTest::keyClicks(entry.findChild<QLineEdit*>(QStringLiteral("txtNumDoc")), "20100047218");
    QTest::keyClicks(entry.findChild<QLineEdit*>(QStringLiteral("TxtRazon")), "EMPRESA UNO S.A.");
    QTest::keyClicks(entry.findChild<QLineEdit*>(QStringLiteral("txtSaldo")), "50000");
    QTest::mouseClick(entry.findChild<QPushButton*>(QStringLiteral("cmdAccion_0")), Qt::LeftButton);
    settle();
}

// Opens a list as a person does and hands its window to `look`.
using Opening = std::function<void(ListRoom&, const std::function<void(QWidget&)>&)>;

struct RoomCase {
    const char* what;
    const char* grid;
    const char* name;
    bool fits;
    Opening open;
    // A column its list keeps as wide as the largest amount it takes,
    // whatever its cells ("" none).
    const char* keptWide = "";
};

// A page of the return form's complementary information, the form at the
// given size.
Opening onComplementaryPage(int page, QSize size = {}) {
    return [page, size](ListRoom& t, const std::function<void(QWidget&)>& look) {
        t.onTheReturnForm([&](QWidget& form) {
            if (size.isValid()) {
                form.resize(size);
            }
            clickComplementaryPage(form, page);
            look(form);
        });
    };
}

// A list opened from the return form, as `open` opens it, over a working row
// written once the form has copied the return's rows in.
Opening overAWorkingRow(const char* insert, const db::Params& params,
                        void (ListRoom::*open)(const std::function<void(QWidget&)>&)) {
    return [insert, params, open](ListRoom& t, const std::function<void(QWidget&)>& look) {
        t.onTheReturnForm([&](QWidget&) {
            t.db().execute(QString::fromUtf8(insert), params);
            (t.*open)(look);
        });
    };
}

TEST_F(ListRoom, NumbersAndCodesTakeTheirWidthAndTheRestGoesToTheName) {
    const QString longName =
        QStringLiteral("CORPORACION DE SERVICIOS GENERALES Y CONSULTORIA INTEGRAL DE");
    const std::vector<RoomCase> cases{
        {"print chooser", "grdContrib", "Razón Social", true,
         [](ListRoom& t, const auto& look) {
             EXPECT_TRUE(visitModal([&] { t.command("mnuImprimir"); }, look));
         }},
        {"sent-return print chooser", "grdContrib", "Razón Social", true,
         [](ListRoom& t, const auto& look) {
             EXPECT_TRUE(visitModal([&] { t.command("mnuImprimir1"); }, look));
         }},
        {"working-return chooser to modify", "grdContrib", "Razón Social", true,
         [](ListRoom& t, const auto& look) {
             EXPECT_TRUE(visitModal([&] { t.command("mnuModificar"); }, look));
         }},
        {"working-return chooser to delete", "grdContrib", "Razón Social", true,
         [](ListRoom& t, const auto& look) {
             EXPECT_TRUE(visitModal([&] { t.command("mnuEliminar"); }, look));
         }},
        {"sent-return chooser to register the order number", "grdContrib", "Razón Social", true,
         [](ListRoom& t, const auto& look) {
             EXPECT_TRUE(visitModal([&] { t.command("mnuRegistrar"); }, look));
         }},
        {"sent-return chooser to delete", "grdContrib", "Razón Social", true,
         [](ListRoom& t, const auto& look) {
             EXPECT_TRUE(visitModal([&] { t.command("mnuEliminar1"); }, look));
         }},
        {"box 301 list right after Nuevo", "grdDetalleCasilla", "Nombre o Razón Social", true,
         [](ListRoom& t, const auto& look) {
             t.onTheReturnForm([&](QWidget&) {
                 t.onTheBox301List([&](QWidget& list) {
                     EXPECT_TRUE(visitModal(
                         [&] {
                             QTest::mouseClick(
                                 list.findChild<QPushButton*>(QStringLiteral("cmdAccion_0")),
                                 Qt::LeftButton);
                         },
                         typeAClient));
                     settle();
                     look(list);
                 });
             });
         }},
        {"box 301 list with a long imported name", "grdDetalleCasilla", "Nombre o Razón Social",
         true,
         overAWorkingRow("INSERT OR REPLACE INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, "
                         "formulario, semana, casilla, tipo_doc, nro_doc, tipo_des, des_nom_razon, "
                         "des_razon, saldo, cnumero) VALUES (6, ?, '2006', '0QZN', 0, '301', 99, "
                         "'00000000000', '0', ?, ?, '1234567', '000000')",
                         {host::kDemoRuc, longName, longName.left(40)},
                         &ListRoom::onTheBox301List)},
        {"expense list of a beneficiary abroad, a service of a long name", "grdDetalleCasilla",
         "Denominación", true,
         overAWorkingRow("INSERT INTO TMPFMBWGNDOMRRTA (tip_doc_d, doc_id_d, periodo, formulario, "
                         "semana, tipo_doc, nro_doc, cod_denom, mto_tasa, mto_base, "
                         "mto_gasto_costo, mto_retenc, cnumero) VALUES (6, ?, '2006', '0QZN', 0, "
                         "'PASAPORTE', 'A123', '01', '7', '70.00', '1000.00', '21.00', '000000')",
                         {host::kDemoRuc}, &ListRoom::onTheExpenseList),
         "Gasto"},
        {"non-domiciled list at the form's opening size", "grdGastos", "Dirección", false,
         onComplementaryPage(3)},
        {"non-domiciled list, the form spread over a 1024x740 screen", "grdGastos", "Dirección",
         true, onComplementaryPage(3, QSize(1024, 740))},
        {"vehicles list", "grdVehiculos", "Marca", true, onComplementaryPage(4)},
        {"empty royalties list", "grdRegalias", "Nombre del Beneficiario Domiciliado", true,
         onComplementaryPage(9)},
    };
    for (const RoomCase& c : cases) {
        bool looked = false;
        c.open(*this, [&](QWidget& window) {
            settle();
            auto* grid = window.findChild<QTableView*>(QString::fromLatin1(c.grid));
            ASSERT_NE(grid, nullptr) << c.what;
            ASSERT_TRUE(grid->isVisible()) << c.what;
            shootWindow(window, QStringLiteral("list-room-") + QString::fromUtf8(c.what));
            expectTheRoomGoesToTheName(*grid, QString::fromUtf8(c.name), c.fits,
                                       QString::fromUtf8(c.keptWide), c.what);
            looked = true;
        });
        EXPECT_TRUE(looked) << c.what;
    }
}

} // namespace
} // namespace kvr::test
