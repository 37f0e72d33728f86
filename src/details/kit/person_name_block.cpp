/*
 * Drives the name part of a detail dialog: which kind of name is chosen, which fields show, and
 * how the name moves to and from row columns. The choice lives in the registry's option pair when
 * the declaration names one. Otherwise it lives in whether the business-name field is visible, and
 * kind() reads whichever applies. applyType and choose set the option and then call show. install
 * gives the option a click handler that does the same and also moves focus and marks the dialog
 * changed. values and load mirror each other over the same NameColumns.
 */
#include "person_name_block.h"

#include "document_type_field.h"
#include "entry_frame.h"
#include "vb_text.h"

#include <algorithm>
#include <utility>

namespace kvr::details {

namespace {

// These are the indices inside the option pair, matching the caption order set in
// nameChoiceControl.
constexpr int kBusinessOption = 0;
constexpr int kNamesOption = 1;

int optionOf(NameKind kind) {
    return kind == NameKind::BusinessName ? kBusinessOption : kNamesOption;
}

} // namespace

NameColumns nameColumnsWithSuffix(const QString& suffix) {
    // The columns start from the default names, so the suffix always extends the default columns.
    NameColumns c;
    for (QString* column :
         {&c.tipoDes, &c.composed, &c.businessName, &c.paternal, &c.maternal, &c.names}) {
        *column += suffix;
    }
    return c;
}

QString composedName(const QString& paternal, const QString& maternal, const QString& names) {
    // The cut comes after the join. For example, "Paz", "" and "Ana" give "Paz , Ana", with the
    // blank still there for the empty maternal surname.
    return vb::Left(paternal + u' ' + maternal + QStringLiteral(", ") + names, 60);
}

QString tipoDes(NameKind kind) {
    return kind == NameKind::BusinessName ? QStringLiteral("0") : QStringLiteral("1");
}

ControlDef nameChoiceControl(const QString& name) {
    ControlDef def;
    def.name = name;
    def.kind = ControlKind::OptionPair;
    def.value = -1;
    def.captions = {QStringLiteral("Razón Social"), QStringLiteral("Nombre ")};
    return def;
}

PersonNameBlock::PersonNameBlock(const PersonNameDecl& decl, EntryDialog& dialog)
    : PersonNameBlock(decl, dialog.controls()) {
    EntryDialog* const host = &dialog;
    // The lambdas hold a raw pointer to the dialog, so the dialog must outlive the block and every
    // copy of it.
    host_.filling = [host] { return host->filling(); };
    host_.choiceChanges = [host] { host->markChanged(); };
}

PersonNameBlock::PersonNameBlock(const PersonNameDecl& decl, ControlRegistry& controls,
                                 NameHost host)
    : decl_(decl), controls_(&controls), host_(std::move(host)) {}

void PersonNameBlock::install() {
    if (decl_.choice.isEmpty()) {
        return;
    }
    if (decl_.enterMovesOn) {
        // Every key but Enter stays the option's own.
        controls_->setKeyFilter(decl_.choice, [](int key) { return key; });
    }
    // The handler captures a copy of the block, so it keeps working after the block that installed
    // it is gone. The copy shares the registry pointer and host functions.
    controls_->option(decl_.choice).onClick = [self = *this](int index) {
        const NameKind kind =
            index == kBusinessOption ? NameKind::BusinessName : NameKind::PersonNames;
        self.show(kind);
        // While the dialog fills its own fields, a click only shows the fields: focus does not
        // move and the changed mark is not set.
        if (self.host_.filling && self.host_.filling()) {
            return;
        }
        const QString first =
            kind == NameKind::BusinessName ? self.decl_.businessName : self.decl_.paternal;
        // Focus moves only to a field that is currently enabled.
        if (!first.isEmpty() && std::as_const(*self.controls_).field(first).enabled) {
            self.controls_->requestFocus(first);
        }
        if (self.host_.choiceChanges) {
            self.host_.choiceChanges();
        }
    };
}

void PersonNameBlock::applyType(const QString& code) {
    // The code is brought to two digits before the lists are checked, so "6" and "06" behave
    // alike.
    const QString type = twoDigitCode(code);
    if (type.isEmpty()) {
        return;
    }
    bool open = false;
    NameKind kind = NameKind::PersonNames;
    // businessOnly is tested first, so a type in both lists is business-only. A type in neither
    // list keeps the defaults: options closed, surnames and names.
    if (decl_.businessOnly.contains(type)) {
        kind = NameKind::BusinessName;
    } else if (decl_.eitherWay.contains(type)) {
        open = true;
        kind = decl_.businessFirst.contains(type) ? NameKind::BusinessName : NameKind::PersonNames;
    }
    // The type's choice is made without the option's own reaction: the focus
    // stays where the type's choice puts it.
    if (!decl_.choice.isEmpty()) {
        OptionPair& options = controls_->option(decl_.choice);
        // Both options open or close together, so optionsOpen is true only after an eitherWay
        // type.
        options.enabled.assign(options.enabled.size(), open);
        options.preset(optionOf(kind));
    }
    show(kind);
}

void PersonNameBlock::choose(NameKind kind) {
    if (!decl_.choice.isEmpty()) {
        controls_->option(decl_.choice).select(optionOf(kind));
    }
    show(kind);
}

void PersonNameBlock::show(NameKind kind) const {
    // Hiding leaves a field's enabled state and color as they were; only showing re-enables a
    // field and turns it white.
    const bool business = kind == NameKind::BusinessName;
    const auto open = [this](const QString& name, bool shown) {
        if (name.isEmpty()) {
            return;
        }
        Box& box = controls_->field(name);
        box.visible = shown;
        if (shown) {
            box.enabled = true;
            box.color = BoxColor::White;
        }
    };
    open(decl_.businessName, business);
    for (const QString& name : {decl_.paternal, decl_.maternal, decl_.names}) {
        open(name, !business);
    }
}

NameKind PersonNameBlock::kind() const {
    const ControlRegistry& controls = *controls_;
    if (!decl_.choice.isEmpty()) {
        // Any value other than 0, including -1 when nothing is selected, counts as person names.
        return controls.option(decl_.choice).value() == kBusinessOption ? NameKind::BusinessName
                                                                        : NameKind::PersonNames;
    }
    return decl_.businessName.isEmpty() || !controls.field(decl_.businessName).visible
               ? NameKind::PersonNames
               : NameKind::BusinessName;
}

bool PersonNameBlock::optionsOpen() const {
    if (decl_.choice.isEmpty()) {
        return false;
    }
    const std::vector<bool>& enabled = std::as_const(*controls_).option(decl_.choice).enabled;
    // all_of is true for an empty list, so a pair with no options counts as open.
    return std::all_of(enabled.begin(), enabled.end(), [](bool e) { return e; });
}

QStringList PersonNameBlock::openFields() const {
    QStringList open;
    for (const QString& name : {decl_.businessName, decl_.paternal, decl_.maternal, decl_.names}) {
        if (name.isEmpty()) {
            continue;
        }
        const Box& box = std::as_const(*controls_).field(name);
        if (box.visible && box.enabled) {
            open << name;
        }
    }
    return open;
}

QString PersonNameBlock::text(const QString& field) const {
    return field.isEmpty() ? QString() : std::as_const(*controls_).field(field).text;
}

QString PersonNameBlock::composed() const {
    return kind() == NameKind::BusinessName
               ? text(decl_.businessName)
               : composedName(text(decl_.paternal), text(decl_.maternal), text(decl_.names));
}

NameGap PersonNameBlock::missing() const {
    if (kind() == NameKind::BusinessName) {
        return vb::Trim(text(decl_.businessName)).isEmpty() ? NameGap::BusinessName : NameGap::None;
    }
    // The maternal surname may stay empty; only the paternal surname and the given names are
    // required.
    return vb::Trim(text(decl_.paternal)).isEmpty() || vb::Trim(text(decl_.names)).isEmpty()
               ? NameGap::PersonNames
               : NameGap::None;
}

ColumnValues PersonNameBlock::values(const NameColumns& columns) const {
    if (columns.tipoDes.isEmpty()) {
        return {{columns.composed, composed()}};
    }
    const NameKind chosen = kind();
    // Person names give five entries (tipo_des "1", composed, paternal, maternal, names); a
    // business name gives three.
    ColumnValues values{{columns.tipoDes, tipoDes(chosen)}, {columns.composed, composed()}};
    if (chosen == NameKind::BusinessName) {
        values.push_back({columns.businessName, text(decl_.businessName)});
    } else {
        values.push_back({columns.paternal, text(decl_.paternal)});
        values.push_back({columns.maternal, text(decl_.maternal)});
        values.push_back({columns.names, text(decl_.names)});
    }
    return values;
}

void PersonNameBlock::load(const ColumnValues& row, const NameColumns& columns) {
    const auto put = [this](const QString& field, const QString& value) {
        if (!field.isEmpty()) {
            controls_->setFieldText(field, value);
        }
    };
    if (columns.tipoDes.isEmpty()) {
        put(decl_.businessName, columnText(row, columns.composed));
        return;
    }
    // choose runs before the texts are set, so the fields of the stored kind are shown first. A
    // tipo_des that trims to anything but "0", including "", loads the three parts.
    if (vb::Trim(columnText(row, columns.tipoDes)) == u"0") {
        choose(NameKind::BusinessName);
        put(decl_.businessName, columnText(row, columns.businessName));
    } else {
        choose(NameKind::PersonNames);
        put(decl_.paternal, columnText(row, columns.paternal));
        put(decl_.maternal, columnText(row, columns.maternal));
        put(decl_.names, columnText(row, columns.names));
    }
}

} // namespace kvr::details
