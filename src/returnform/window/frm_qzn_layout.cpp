#include "frm_qzn_layout.h"

#include "return_control_names.h"
#include "return_controls.h"

#include <algorithm>
#include <optional>

namespace kvr::layout {

namespace {

// The frames the catalogue leaves on the form, on the page of their topic:
// the rectification and the ITF to regularise with the general data, the
// donation frames with the donations question, the joint-venture income and
// disabled-staff frames on the general page of the complementary information;
// the loss balance of box 884 with the income-tax boxes.
Placement chosenPlace(const QString& name) {
    struct Row {
        QLatin1StringView name;
        QLatin1StringView tabs;
        int tab;
        QString frame;
    };
    static const Row rows[] = {
        {ctl::Frame17, ctl::SSTab2, 0, ""},
        {ctl::Frame27, ctl::SSTab2, 0, ""},
        {ctl::Frame38, ctl::SSTab2, 1, ""},
        {ctl::Frame39, ctl::SSTab2, 1, ""},
        {ctl::Frame5, ctl::SSTab4, 0, ""},
        {ctl::Frame45, ctl::SSTab4, 0, ""},
        {ctl::TxtCasilla884, {}, -1, ctl::Frame1[2]},
    };
    for (const Row& r : rows) {
        if (name == r.name) {
            return {r.tabs, r.tab, r.frame};
        }
    }
    return {};
}

// The page of each section of box numbers.
struct Section {
    int first;
    int last;
    QLatin1StringView tabs;
    int tab;
};
constexpr Section kSections[] = {
    {1, 99, ctl::SSTab2, 0},    // identification, general data
    {100, 122, ctl::SSTab1, 2}, // income tax
    {123, 136, ctl::SSTab1, 3}, // credits against the income tax
    {137, 154, ctl::SSTab1, 4}, // determination of the debt
    {155, 160, ctl::SSTab1, 6}, // financial-transactions tax
    {161, 199, ctl::SSTab1, 4}, // the ITF debt
    {200, 299, ctl::SSTab4, 0}, // complementary information
    {300, 330, ctl::SSTab3, 0}, // assets
    {331, 399, ctl::SSTab3, 1}, // liabilities and equity
    {400, 499, ctl::SSTab3, 2}, // income statement
    {500, 599, ctl::SSTab1, 3}, // subtotals of the credits
    {800, 899, ctl::SSTab4, 0}, // complementary information
};

// The lowest box a child holds, through its frames and pages.
std::optional<int> lowestBox(const Child& child, const std::map<QString, std::vector<Child>>& all) {
    if (child.isBox()) {
        return child.box;
    }
    std::vector<QString> inner;
    const ControlDef* def = findReturnControl(child.control);
    if (def && def->kind == ControlKind::Tabs) {
        for (int t = 0; t < def->captions.size(); ++t) {
            inner.push_back(pageName(child.control, t));
        }
    } else {
        inner.push_back(child.control);
    }
    std::optional<int> lowest;
    for (const QString& container : inner) {
        const auto it = all.find(container);
        if (it == all.end()) {
            continue;
        }
        for (const Child& c : it->second) {
            const std::optional<int> n = lowestBox(c, all);
            if (n && (!lowest || *n < *lowest)) {
                lowest = n;
            }
        }
    }
    return lowest;
}

// The boxes whose caption is a label control of the form, with that label.
const std::map<int, QString>& captionLabels() {
    static const std::map<int, QString> labels{
        {201, ctl::Label1[36]}, // "Otros - Especifique :" of the tax benefits
        {216, ctl::Label1[15]}, // "Otros - Especifique :" of the exoneration
        {222, ctl::Label1[34]}, // "Otros - Especifique :" of the non-taxability
        {224, ctl::Label1[46]}, // the order number of the stability agreement
    };
    return labels;
}

void placeAfterCaptionLabels(std::vector<Child>& children) {
    for (const auto& [box, label] : captionLabels()) {
        const auto boxAt = std::find(children.begin(), children.end(), Child{QString(), box});
        if (boxAt == children.end()) {
            continue;
        }
        children.erase(boxAt);
        const auto labelAt = std::find(children.begin(), children.end(), Child{label, 0});
        children.insert(labelAt == children.end() ? labelAt : labelAt + 1, Child{QString(), box});
    }
}

std::map<QString, std::vector<Child>> buildLayout() {
    std::map<QString, std::vector<Child>> all;
    const auto isPayment = [](const ControlDef& c) { return c.kind == ControlKind::Payment; };
    for (const ControlDef& c : returnControls()) {
        if (!isPayment(c)) {
            all[containerOf(controlPlace(c))].push_back({c.name, 0});
        }
    }
    for (const BoxDef& b : boxCatalog()) {
        all[containerOf(boxPlace(b))].push_back({QString(), b.number});
    }
    // The payment control follows the amounts to pay.
    for (const ControlDef& c : returnControls()) {
        if (isPayment(c)) {
            all[containerOf(controlPlace(c))].push_back({c.name, 0});
        }
    }
    // A box captioned by a label control follows that label.
    for (auto& [name, children] : all) {
        placeAfterCaptionLabels(children);
    }
    // Among the children that hold boxes, the lowest box first; the others keep their places.
    const auto unordered = all;
    for (auto& [name, children] : all) {
        std::vector<std::size_t> places;
        std::vector<std::pair<int, Child>> holders;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (const std::optional<int> n = lowestBox(children[i], unordered)) {
                places.push_back(i);
                holders.emplace_back(*n, children[i]);
            }
        }
        std::stable_sort(holders.begin(), holders.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < places.size(); ++k) {
            children[places[k]] = holders[k].second;
        }
    }
    return all;
}

} // namespace

QString pageName(const QString& tabs, int tab) {
    return tabs + u':' + QString::number(tab);
}

QString containerOf(const Placement& place) {
    if (!place.frame.isEmpty()) {
        return place.frame;
    }
    return place.tabs.isEmpty() ? QString() : pageName(place.tabs, place.tab);
}

Placement boxPlace(const BoxDef& box) {
    if (!box.placement.tabs.isEmpty() || !box.placement.frame.isEmpty()) {
        return box.placement;
    }
    for (const Section& s : kSections) {
        if (box.number >= s.first && box.number <= s.last) {
            return {s.tabs, s.tab, QString()};
        }
    }
    return {};
}

Placement controlPlace(const ControlDef& control) {
    if (!control.placement.tabs.isEmpty() || !control.placement.frame.isEmpty()) {
        return control.placement;
    }
    return chosenPlace(control.name);
}

const std::map<QString, std::vector<Child>>& containers() {
    static const std::map<QString, std::vector<Child>> all = buildLayout();
    return all;
}

bool holdsControl(const QString& container, ControlKind kind) {
    const auto& all = containers();
    const auto it = all.find(container);
    return it != all.end() &&
           std::any_of(it->second.begin(), it->second.end(), [kind](const Child& c) {
               return !c.isBox() && findReturnControl(c.control)->kind == kind;
           });
}

bool holdsTabControl(const QString& container) {
    return holdsControl(container, ControlKind::Tabs);
}

std::vector<std::pair<QString, int>> pathTo(const QString& tabs, int tab) {
    std::vector<std::pair<QString, int>> path{{tabs, tab}};
    for (const ControlDef* def = findReturnControl(tabs); def && !def->placement.tabs.isEmpty();
         def = findReturnControl(def->placement.tabs)) {
        path.insert(path.begin(), {def->placement.tabs, def->placement.tab});
    }
    return path;
}

std::vector<FormPage> everyPage() {
    std::vector<FormPage> pages;
    for (const ControlDef& def : returnControls()) {
        if (def.kind != ControlKind::Tabs) {
            continue;
        }
        for (int t = 0; t < def.captions.size(); ++t) {
            if (!holdsTabControl(pageName(def.name, t))) {
                pages.push_back({pathTo(def.name, t), def.captions[t]});
            }
        }
    }
    return pages;
}

QString fieldCaption(const QString& control) {
    static const std::map<QString, QString> captions{
        {ctl::CmbRuc, QStringLiteral("RUC :")},
        {ctl::txtNumRUC, QStringLiteral("RUC :")},
        {ctl::TxtRazon, QStringLiteral("Razón Social :")},
        {ctl::TxtTelefono, QStringLiteral("Teléfono :")},
        {ctl::TxtNombreA, QStringLiteral("Apellidos :")},
        {ctl::TxtNombreN, QStringLiteral("Nombres :")},
        {ctl::CmbZona, QStringLiteral("Código de zona de la colegiatura o registro :")},
        {ctl::txtApellidoRL, QStringLiteral("Apellidos :")},
        {ctl::txtNombreRL, QStringLiteral("Nombres :")},
        {ctl::cboTipDocRepLegal, QStringLiteral("Tip. doc. :")},
        {ctl::cboTipoReorganizacion, QStringLiteral("Tipo de Reorganización :")},
        {ctl::mkeFechaReorganiza, QStringLiteral("Fecha de Reorganización :")},
        {ctl::txtTotalNoSujeto, QStringLiteral("Total no sujeto a retención :")},
        {ctl::txtTotalSujeto, QStringLiteral("Total sujeto a retención :")},
        {ctl::TxtCasilla884,
         QStringLiteral("884 Saldo de pérdidas al 31/12/2006 del ejercicio 2005 :")},
    };
    const auto it = captions.find(control);
    return it == captions.end() ? QString() : it->second;
}

QString questionCaption(const QString& control) {
    static const std::map<QString, QString> questions{
        // The taxes a rectification covers, above their check boxes.
        {ctl::ChkRenta, QStringLiteral("Ingrese el concepto que rectifica:")},
        {ctl::OptDesmedros,
         QStringLiteral("¿ Ha deducido gastos por desmedros en el ejercicio gravable 2006 ?")},
        {ctl::OptIngAnual,
         QStringLiteral("¿Ha sido ud.parte de una asociación, entidad o contrato de colaboración "
                        "empresarial ?")},
        {ctl::OptMermas,
         QStringLiteral("¿ Ha deducido gastos por mermas en el ejercicio gravable 2006 ?")},
        {ctl::OptOperAdminFin,
         QStringLiteral("¿Durante el 2006 ha administrado operaciones financieras que "
                        "correspondan a terceros?")},
        {ctl::OptOperFinAdmin,
         QStringLiteral("¿Durante el 2006 le han administrado sus operaciones financieras?")},
        {ctl::OptPerdidaExtraord,
         QStringLiteral("¿ Ha sufrido pérdidas extraordinarias por caso fortuito, fuerza mayor o "
                        "delitos cometidos en su perjuicio durante el 2006 ?")},
        {ctl::OptPTransaccPaisesNBI,
         QStringLiteral("¿ Realizó transacciones desde, hacia o a través de países o territorios "
                        "de baja o nula imposición en el ejercicio 2006? ")},
        {ctl::OptPTransfRealizo,
         QStringLiteral("¿ Realizó transacciones con partes vinculadas en el 2006?  ")},
        {ctl::OptRegalias,
         QStringLiteral("¿ Ha devengado Regalías a Beneficiarios Domiciliados durante el "
                        "ejercicio 2006?")},
        {ctl::OptReorganizacion,
         QStringLiteral("¿Ha participado como adquirente en un proceso de reorganización de "
                        "sociedades durante el ejercicio? ")},
    };
    const auto it = questions.find(control);
    return it == questions.end() ? QString() : it->second;
}

QString boxCaption(const BoxDef& box) {
    if (!captionControl(box.number).isEmpty()) {
        return {};
    }
    return box.screenCaption.isEmpty() ? box.caption.simplified() : box.screenCaption;
}

QString captionControl(int box) {
    const auto it = captionLabels().find(box);
    return it == captionLabels().end() ? QString() : it->second;
}

const BoxTable* boxTable(int box) {
    // The debt: the income tax and the ITF side by side, as the print-out sets them,
    // the taxpayer's balance and its use under their common caption. The rows follow
    // the return: the total debt right under the balance in favour of the treasury,
    // then what is taken from it and added to it, the balance and the amount to pay.
    static const BoxTable debt{
        {},
        {QStringLiteral("Imp. Renta 3ra."), QStringLiteral("ITF")},
        {{QStringLiteral("A FAVOR DEL  CONTRIB."), {}},
         {{}, {137, 0}},
         {{}, {138, 0}},
         {{}, {139, 161}},
         {{}, {505, 565}},
         {{}, {141, 0}},
         {{}, {142, 0}},
         {{}, {144, 163}},
         {{}, {145, 164}},
         {{}, {146, 165}},
         {{}, {180, 181}}},
        QString(20, u'0'),
    };
    // The result of the year under the trial balance: one row, each box under its
    // column of the balance-sheet and the by-nature accounts, each wide enough
    // for its balancing figure stored whole: the difference of two column
    // totals as a plain number, up to fifteen digits and a point.
    static const BoxTable result{
        {{QStringLiteral("Cuentas de Balance"), 2},
         {QStringLiteral("Resultados por Naturaleza"), 2}},
        {QStringLiteral("Activo"), QStringLiteral("Pasivo"), QStringLiteral("Pérdidas"),
         QStringLiteral("Ganancias")},
        {{{}, {240, 241, 242, 243}}},
        QStringLiteral("99999999999999.9"),
    };
    for (const BoxTable* table : {&debt, &result}) {
        for (const BoxTable::Row& row : table->rows) {
            if (std::find(row.boxes.begin(), row.boxes.end(), box) != row.boxes.end()) {
                return table;
            }
        }
    }
    return nullptr;
}

QString textBeforeOnRow(const QString& control) {
    // The order number of a sent return: its two parts side by side.
    return control == ctl::TxtNumOrdenE[1] ? QStringLiteral("-") : QString();
}

} // namespace kvr::layout
