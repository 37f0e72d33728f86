/*
 * Lists PARAM catalogue entries and the non-domiciled services in combos, and recovers codes and
 * figures from the fixed-width item text. ParamCombo and ServiceCombo keep no items of their own:
 * on each call they look up the named combo in the ControlRegistry. They fill it through the list
 * fillers or a query, reselect an item by code, and parse the selected text with the free
 * functions. Selection runs the shared walk first and then keepMatch, which clears the selection
 * when the item the walk lands on does not match. paramComboKey ties a combo to a key column by
 * reading its code and selecting by code when a row is shown.
 */
#include "param_combos.h"

#include "entry_frame.h"
#include "vb_text.h"

#include <utility>

namespace kvr::details {

namespace {

const QString kCountries = QStringLiteral("976");
const QString kServices = QStringLiteral("842");

// The selection left by a walk is that of the code: the walk's own comparison.
bool matches(ParamLayout layout, const QString& item, const QString& code, int n) {
    // For example, with CodeFirst, n = 2, an item beginning "06" and a code of " 06 ", Left gives
    // "06", which equals the trimmed "06". DescriptionFirst instead trims the last 10 characters
    // and compares their first n.
    const QString wanted = vb::Trim(code);
    return layout == ParamLayout::DescriptionFirst
               ? vb::Left(vb::Trim(vb::Right(item, 10)), n) == wanted
               : vb::Trim(vb::Left(item, n)) == wanted;
}

// The walk leaves the last item selected when nothing matches; no item is
// shown then instead of one the code does not name.
bool keepMatch(ComboState& combo, const std::function<bool(const QString&)>& isMatch) {
    // A negative index means the walk selected nothing; otherwise the selected text is checked
    // again.
    if (combo.listIndex() >= 0 && isMatch(combo.text())) {
        return true;
    }
    if (combo.count() > 0) {
        combo.setListIndex(-1);
    }
    return false;
}

} // namespace

ParamComboDecl countryList(const QString& combo, ParamLayout layout, int length,
                           bool withCode9589) {
    ParamComboDecl d;
    d.combo = combo;
    d.numero = kCountries;
    d.layout = layout;
    d.length = length;
    // Countries are sorted by name and compared on four characters, the width of codes such as
    // "9589".
    d.order = ParamOrder::ByText;
    d.codeLength = 4;
    if (!withCode9589) {
        d.excludedCode = QStringLiteral("9589");
    }
    return d;
}

QString paramItemCode(ParamLayout layout, const QString& item) {
    // Both layouts trim the cut, so a blank item gives "".
    return layout == ParamLayout::DescriptionFirst ? vb::Trim(vb::Right(item, 10))
                                                   : vb::Trim(vb::Left(item, 12));
}

QString paramItemText(ParamLayout layout, const QString& item) {
    // In CodeFirst, position 18 is the first after the 12-character code and the five blanks.
    return layout == ParamLayout::DescriptionFirst ? vb::Trim(vb::Left(item, 170))
                                                   : vb::Trim(vb::Mid(item, 18));
}

ParamCombo::ParamCombo(const ParamComboDecl& decl, EntryDialog& dialog)
    : ParamCombo(decl, dialog.controls(), dialog.services()) {}

// Only pointers to the registry and services are kept, so both must outlive the combo object; the
// declaration itself is copied.
ParamCombo::ParamCombo(const ParamComboDecl& decl, ControlRegistry& controls,
                       const DetailServices& services)
    : decl_(decl), controls_(&controls), services_(&services) {}

void ParamCombo::fill() {
    ComboState& combo = controls_->combo(decl_.combo);
    // The fillers leave out a code only when one is given (a null text gives none).
    const QString excluded = decl_.excludedCode.isEmpty() ? QString() : decl_.excludedCode;
    // Only the CodeFirst filler receives codePattern and requireFlag71; DescriptionFirst ignores
    // both.
    if (decl_.layout == ParamLayout::DescriptionFirst) {
        pLlenaComboParam(services_->db, services_->util, combo, decl_.numero, decl_.length,
                         decl_.start, decl_.blankFirst, decl_.order, excluded);
    } else {
        pLlenaComboParamLike(services_->db, services_->util, combo, decl_.numero, decl_.codePattern,
                             decl_.length, decl_.start, decl_.blankFirst, decl_.order,
                             decl_.requireFlag71, excluded);
    }
    combo.dropWidth = decl_.dropWidth;
    if (decl_.shownLength > 0) {
        combo.shownLength = decl_.shownLength;
    }
}

bool ParamCombo::selectCode(const QString& code) {
    ComboState& combo = controls_->combo(decl_.combo);
    // The walk is picked by layout to match where the code sits in the item, and both walks are
    // given codeLength.
    if (decl_.layout == ParamLayout::DescriptionFirst) {
        pSeleccionaCodigoFinal(combo, code, decl_.codeLength);
    } else {
        pSeleccionaCodigo(combo, code, decl_.codeLength);
    }
    const ParamComboDecl& d = decl_;
    // The same layout and length confirm the landing item, so a true answer means paramItemCode of
    // the selection starts with the code.
    return keepMatch(combo, [&d, &code](const QString& item) {
        return matches(d.layout, item, code, d.codeLength);
    });
}

QString ParamCombo::item() const {
    return std::as_const(*controls_).combo(decl_.combo).text();
}

QString ParamCombo::code() const {
    return paramItemCode(decl_.layout, item());
}

QString ParamCombo::text() const {
    return paramItemText(decl_.layout, item());
}

QString serviceCode(const QString& item) {
    // Only the first two characters count as the code, although fill pads Argumento to 12.
    return vb::Trim(vb::Left(item, 2));
}

QString serviceDescription(const QString& item) {
    // The description is not trimmed, so its padding to 70 characters stays.
    return vb::Mid(item, 18, 70);
}

QString servicePercentage(const QString& item) {
    // The fill layout gives 12 + 5 + 70 + 60 = 147 characters before the percentage at 148–153; 5
    // more blanks put the rate at 159–164.
    return vb::Trim(vb::Mid(item, 148, 6));
}

QString serviceRate(const QString& item) {
    return vb::Trim(vb::Mid(item, 159, 6));
}

ServiceCombo::ServiceCombo(const QString& combo, EntryDialog& dialog)
    : ServiceCombo(combo, dialog.controls(), dialog.services()) {}

ServiceCombo::ServiceCombo(const QString& combo, ControlRegistry& controls,
                           const DetailServices& services)
    : combo_(combo), controls_(&controls), services_(&services) {}

void ServiceCombo::fill(const ServiceRule& rule) {
    ComboState& combo = controls_->combo(combo_);
    // The combo is cleared first so that a refill does not append a second copy of the list.
    combo.clear();
    const cUtilitarios& util = services_->util;
    // Ordering by rowid after Argumento keeps entries with equal Argumento in insertion order. The
    // catalogue number is bound as a parameter.
    db::Query q = services_->db.query(QStringLiteral("SELECT Argumento, Funcion FROM Param "
                                                     "WHERE Numero = ? ORDER BY Argumento, rowid"),
                                      {kServices});
    while (q.next()) {
        const QString argumento = q.text(0);
        const QString funcion = q.text(1);
        // The figures come from fixed positions of Funcion: 71–76 and 78–83.
        ServiceFigures figures{vb::Trim(argumento), vb::Mid(funcion, 71, 6),
                               vb::Mid(funcion, 78, 6)};
        // The rule runs before the item text is composed, so blanked figures are what percentage()
        // and rate() later parse. A blanked rate makes hasRate false.
        if (rule) {
            rule(figures);
        }
        combo.addItem(util.AjustaTexto(argumento, 12) + QString(5, u' ') +
                      util.AjustaTexto(vb::Mid(funcion, 1, 70), 70) + QString(60, u' ') +
                      util.AjustaTexto(figures.percentage, 6) + QString(5, u' ') +
                      util.AjustaTexto(figures.rate, 6));
    }
    // The user reads the code and the description in the open list, the code
    // alone in the closed one (its description stands beside it); the
    // figures are for the rules.
    combo.shownLength = 87;
    combo.closedLength = 2;
}

bool ServiceCombo::selectCode(const QString& code) {
    ComboState& combo = controls_->combo(combo_);
    pSeleccionaCodigo(combo, code, 2);
    return keepMatch(combo, [&code](const QString& item) {
        return matches(ParamLayout::CodeFirst, item, code, 2);
    });
}

QString ServiceCombo::item() const {
    return std::as_const(*controls_).combo(combo_).text();
}

QString ServiceCombo::code() const {
    return serviceCode(item());
}

QString ServiceCombo::description() const {
    return serviceDescription(item());
}

QString ServiceCombo::percentage() const {
    return servicePercentage(item());
}

QString ServiceCombo::rate() const {
    return serviceRate(item());
}

FieldDecl paramComboKey(FieldDecl field, const ParamComboDecl& decl, const QString& column,
                        const QString& member, KeyShown shown) {
    field = keyed(std::move(field), column, Written::Code, member, shown);
    field.column.read = [decl](const EntryDialog& e) {
        return paramItemCode(decl.layout, e.combo(decl.combo).text());
    };
    field.column.show = [decl](EntryDialog& e, const QString& code) {
        // A temporary ParamCombo does the selection. A code with no item leaves nothing selected,
        // and the false answer is dropped.
        ParamCombo(decl, e).selectCode(code);
    };
    return field;
}

} // namespace kvr::details
