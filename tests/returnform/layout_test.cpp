// How the window lays out the return form's catalogue.
#include "frm_qzn_layout.h"
#include "return_control_names.h"
#include "return_controls.h"

#include <gtest/gtest.h>
#include <set>

using namespace kvr;
using layout::Child;

namespace {

// Every container name the window can build: the form, each frame and each
// page of each tab control.
std::set<QString> buildableContainers() {
    std::set<QString> names{QString()};
    for (const ControlDef& c : returnControls()) {
        if (c.kind == ControlKind::Frame) {
            names.insert(c.name);
        } else if (c.kind == ControlKind::Tabs) {
            for (int t = 0; t < c.captions.size(); ++t) {
                names.insert(layout::pageName(c.name, t));
            }
        }
    }
    return names;
}

TEST(FormLayout, EveryBoxAndControlHasOnePlaceInAContainerTheWindowBuilds) {
    const std::set<QString> buildable = buildableContainers();
    std::map<QString, int> controls;
    std::map<int, int> boxes;
    for (const auto& [container, children] : layout::containers()) {
        EXPECT_TRUE(buildable.count(container)) << container.toStdString();
        for (const Child& child : children) {
            if (child.isBox()) {
                ++boxes[child.box];
            } else {
                ++controls[child.control];
            }
        }
    }
    EXPECT_EQ(controls.size(), returnControls().size());
    for (const ControlDef& c : returnControls()) {
        EXPECT_EQ(controls[c.name], 1) << c.name.toStdString();
    }
    EXPECT_EQ(boxes.size(), boxCatalog().size());
    for (const BoxDef& b : boxCatalog()) {
        EXPECT_EQ(boxes[b.number], 1) << b.number;
    }
}

TEST(FormLayout, BoxesWithoutAPlaceGoToTheirSectionsPage) {
    struct Case {
        int box;
        QString container;
    };
    const std::vector<Case> cases{
        {1, "SSTab2:0"},   {4, "SSTab2:0"},       {5, "SSTab2:0"},    {140, "SSTab1:4"},
        {209, "SSTab4:0"}, {225, "SSTab4:0"},     {264, "SSTab4:0"},  {854, "SSTab4:0"},
        {858, "SSTab4:0"}, {300, ctl::Frame1[1]}, {226, ctl::Frame7}, {278, "SSTab2:4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout::containerOf(layout::boxPlace(*findBox(c.box))), c.container) << c.box;
    }
    // The frames the catalogue leaves on the form go to their topic's page.
    const std::vector<std::pair<QString, QString>> controls{
        {ctl::Frame17, "SSTab2:0"},
        {ctl::Frame27, "SSTab2:0"},
        {ctl::Frame38, "SSTab2:1"},
        {ctl::Frame5, "SSTab4:0"},
        {ctl::Frame45, "SSTab4:0"},
        {ctl::TxtCasilla884, ctl::Frame1[2]},
        {ctl::TxtNumOrdenE[0], ctl::fraNOrden},
        {ctl::CmdGrabar, ""},
        {ctl::SSTab1, ""},
    };
    for (const auto& [name, container] : controls) {
        EXPECT_EQ(layout::containerOf(layout::controlPlace(*findReturnControl(name))), container)
            << name;
    }
}

// The shown boxes of a container in the order the window visits them, through
// its frames (the pages of a nested tab control are pages of their own).
void collectBoxes(const QString& container, std::vector<int>& out) {
    const auto& all = layout::containers();
    const auto it = all.find(container);
    if (it == all.end()) {
        return;
    }
    for (const Child& child : it->second) {
        if (child.isBox()) {
            if (findBox(child.box)->visible) {
                out.push_back(child.box);
            }
        } else if (findReturnControl(child.control)->kind != ControlKind::Tabs) {
            collectBoxes(child.control, out);
        }
    }
}

TEST(FormLayout, TheBoxesOfEachPageAreVisitedInAscendingOrder) {
    for (const auto& [container, children] : layout::containers()) {
        if (!container.contains(u':')) {
            continue;
        }
        std::vector<int> boxes;
        collectBoxes(container, boxes);
        EXPECT_TRUE(std::is_sorted(boxes.begin(), boxes.end()))
            << container.toStdString() << ": " << testing::PrintToString(boxes);
    }
    std::vector<int> assets;
    collectBoxes("SSTab3:0", assets);
    EXPECT_EQ(assets, (std::vector<int>{300, 301, 302, 303, 304, 305, 306, 307, 308, 310, 311,
                                        313, 314, 315, 316, 317, 325, 326, 327, 328, 329, 330}));

    // The exonerations page: the frames by their boxes, the other controls in
    // place; the donations question with its box under the frame's caption.
    const std::vector<Child> exonerations{
        {ctl::Frame15, 0},       {ctl::Frame12, 0}, {ctl::Frame33, 0}, {ctl::Frame14, 0},
        {ctl::fraDonaciones, 0}, {ctl::Frame38, 0}, {ctl::Frame39, 0}};
    EXPECT_EQ(layout::containers().at("SSTab2:1"), exonerations);
    const std::vector<Child> donations{{ctl::Label1[39], 0}, {ctl::OptDonaciones, 0}, {"", 227}};
    EXPECT_EQ(layout::containers().at(ctl::fraDonaciones), donations);
    // Pages that show another tab control's pages.
    EXPECT_TRUE(layout::holdsTabControl("SSTab1:0"));
    EXPECT_TRUE(layout::holdsTabControl("SSTab4:7"));
    EXPECT_FALSE(layout::holdsTabControl("SSTab3:0"));
    EXPECT_FALSE(layout::holdsTabControl("SSTab1:4"));
    // The payment control after the amounts to pay.
    EXPECT_EQ(layout::containers().at(ctl::Frame1[4]).back(), (Child{ctl::FormaDePagoKVR1, 0}));
}

TEST(FormLayout, CaptionsBesideFieldsQuestionsAndBoxes) {
    EXPECT_EQ(layout::fieldCaption(ctl::TxtTelefono), "Teléfono :");
    EXPECT_EQ(layout::fieldCaption(ctl::cboTipDocRepLegal), "Tip. doc. :");
    EXPECT_EQ(layout::fieldCaption(ctl::TxtOfReg), ""); // its label is a control of the form
    EXPECT_EQ(layout::questionCaption(ctl::OptMermas),
              "¿ Ha deducido gastos por mermas en el ejercicio gravable 2006 ?");
    EXPECT_EQ(layout::questionCaption(ctl::OptActEco), ""); // Label1_25 asks it
    EXPECT_EQ(layout::questionCaption(ctl::ChkRenta), "Ingrese el concepto que rectifica:");
    EXPECT_EQ(layout::boxCaption(*findBox(466)), "Resultado Bruto Utilidad");
    EXPECT_EQ(layout::boxCaption(*findBox(467)), "Pérdida");
    EXPECT_EQ(layout::boxCaption(*findBox(1)), "Sin uso en esta declaración (no se graba)");
    EXPECT_EQ(layout::fieldCaption(ctl::TxtCasilla884),
              "884 Saldo de pérdidas al 31/12/2006 del ejercicio 2005 :");
}

// The captions the form writes beside boxes in its own words, or where the
// print-out names them apart, by a heading, or not at all; the print-out keeps its
// own words.
TEST(FormLayout, BoxesTheFormNamesItselfTellWhatTheyHold) {
    struct Case {
        int box;
        const char* shown;
        const char* printed;
    };
    const std::vector<Case> cases{
        {108, "Pérdida netas compensables de ejercicios anteriores",
         "(-) Pérdidas netas compensables de ejercicios anteriores"},
        {123, "Crédito por impuesto a la renta de fuente extranjera",
         "(-) Crédito por impuesto a la Renta de fuente extranjera"},
        {128, "Pagos a cuenta mensuales del ejercicio.",
         "(-) Pagos a cuenta mensuales del ejercicio"},
        {131, "Pagos del ITAN (No incluir monto compensado contra pagos a cta. de Rta.)",
         "Pagos del ITAN (No incluir monto compensado contra pagos a cta. de Rta.)"},
        {504, "SUBTOTAL (Cas. 113 -  (123 + 136 + 134 + 126 +125))",
         "SUBTOTAL (Cas. 113 - (123+136+134+126+125))"},
        {137, "1.- Devolución\n2.- Aplic. F. P.", ""}, // the two choices one above the other
        {138, "SALDO POR REGULARIZAR", ""},
        {139, "A FAVOR DEL FISCO", ""},
        {161, "A FAVOR DEL FISCO", ""},
        {144, "Pagos realizados con anterioridad a la presentación de este form.",
         "(-) Pagos realizados antes de presentar este formulario"},
        {163, "Pagos realizados con anterioridad a la presentación de este form.",
         "(-) Pagos realizados antes de presentar este formulario"},
        {146, "SALDO DE LA DEUDA TRIBUTARIA", "SALDO DE LA DEUDA TRIBUTARIA"},
        {180, "IMPORTE A PAGAR", "IMPORTE A PAGAR"},
        {181, "IMPORTE A PAGAR", "IMPORTE A PAGAR"},
        {505, "TOTAL DEUDA TRIBUTARIA", "Total Deuda Tributaria"},
        {565, "TOTAL DEUDA TRIBUTARIA", "Total Deuda Tributaria"},
        {208, "RUC", ""}, // in the accountant's frame
        {211, "C. P. C.  Nro.", ""},
        {226, "Número de Documento", ""}, // in the legal representative's frame
        {240, "Resultado del Ejercicio :", ""},
        {243, "Resultado del Ejercicio :", ""},
        {275, "Cantidad de contratos de exploración y/o explotación :", ""},
        {291, "Porcentaje de personal con discapacidad contratado", ""},
        {858, "Sin uso en esta declaración (no se graba)", ""},
        {877,
         "Total de vehículos asignados a actividades de dirección, representación y "
         "administración",
         ""},
        {300, "Caja y Bancos", "Caja y Bancos"},
        {201, "", ""}, // its label control "Otros - Especifique :" above it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout::boxCaption(*findBox(c.box)), c.shown) << c.box;
        EXPECT_EQ(findBox(c.box)->caption, c.printed) << c.box;
    }
}

// The debt sets its income-tax and ITF columns side by side, the rows of both
// columns under one caption; the result of the year stands in one row, each box
// under its column of the trial balance's accounts.
TEST(FormLayout, TablesOfBoxes) {
    using Row = layout::BoxTable::Row;
    const layout::BoxTable* debt = layout::boxTable(139);
    ASSERT_NE(debt, nullptr);
    EXPECT_EQ(layout::boxTable(565), debt);
    EXPECT_TRUE(debt->groups.empty());
    EXPECT_EQ(debt->headings, (QStringList{"Imp. Renta 3ra.", "ITF"}));
    const std::vector<std::pair<QString, std::vector<int>>> debtRows{{"A FAVOR DEL  CONTRIB.", {}},
                                                                     {"", {137, 0}},
                                                                     {"", {138, 0}},
                                                                     {"", {139, 161}},
                                                                     {"", {505, 565}},
                                                                     {"", {141, 0}},
                                                                     {"", {142, 0}},
                                                                     {"", {144, 163}},
                                                                     {"", {145, 164}},
                                                                     {"", {146, 165}},
                                                                     {"", {180, 181}}};
    ASSERT_EQ(debt->rows.size(), debtRows.size());
    for (std::size_t i = 0; i < debtRows.size(); ++i) {
        const Row& row = debt->rows[i];
        EXPECT_EQ(row.caption, debtRows[i].first) << i;
        EXPECT_EQ(row.boxes, debtRows[i].second) << i;
    }

    const layout::BoxTable* result = layout::boxTable(242);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->groups.size(), 2u);
    EXPECT_EQ(result->groups[0].caption, "Cuentas de Balance");
    EXPECT_EQ(result->groups[0].columns, 2);
    EXPECT_EQ(result->groups[1].caption, "Resultados por Naturaleza");
    EXPECT_EQ(result->groups[1].columns, 2);
    EXPECT_EQ(result->headings, (QStringList{"Activo", "Pasivo", "Pérdidas", "Ganancias"}));
    ASSERT_EQ(result->rows.size(), 1u);
    EXPECT_EQ(result->rows[0].boxes, (std::vector<int>{240, 241, 242, 243}));

    for (const int n : {100, 155, 300, 227}) {
        EXPECT_EQ(layout::boxTable(n), nullptr) << n;
    }
}

// No box the form shows stands without a caption: its row carries one, or the
// label control that captions it stands right before it in its container.
TEST(FormLayout, EveryShownBoxHasACaption) {
    int labelled = 0;
    for (const auto& [container, children] : layout::containers()) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!children[i].isBox() || !findBox(children[i].box)->visible) {
                continue;
            }
            const BoxDef& box = *findBox(children[i].box);
            const QString label = layout::captionControl(box.number);
            if (label.isEmpty()) {
                EXPECT_FALSE(layout::boxCaption(box).trimmed().isEmpty()) << box.number;
                continue;
            }
            ++labelled;
            ASSERT_GT(i, 0u) << box.number;
            EXPECT_EQ(children[i - 1], (Child{label, 0})) << box.number;
            const ControlDef* def = findReturnControl(label);
            ASSERT_NE(def, nullptr) << box.number;
            EXPECT_EQ(def->kind, ControlKind::Label);
            EXPECT_FALSE(def->text.trimmed().isEmpty()) << box.number;
        }
    }
    EXPECT_EQ(labelled, 4); // the three "Otros - Especifique :" and the agreement's number
}

} // namespace
