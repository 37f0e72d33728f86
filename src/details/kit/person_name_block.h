#pragma once

#include "control_registry.h"
#include "working_row.h"

#include <QString>
#include <QStringList>
#include <functional>

// The person-name block of the detail dialogs: a person is named either by a
// business name or by paternal surname, maternal surname and given names.
// The block names the controls only; their captions stay with the dialog's
// field declarations.
namespace kvr::details {

class EntryDialog;

enum class NameKind { BusinessName, PersonNames };

struct PersonNameDecl {
    // The option pair that chooses (element 0 "Razón Social", 1 "Nombre ");
    // "" when the document type alone decides.
    QString choice;
    QString businessName; // "TxtRazon"
    QString paternal;     // "TxtApePat"
    QString maternal;     // "txtApeMat"
    QString names;        // "txtNombre1"
    // The document types (two-digit codes) that may be named either way, those
    // of them that start as a business name, and those named by a business
    // name only. Every other type is named by surnames and names only.
    QStringList eitherWay{QStringLiteral("06")};
    QStringList businessFirst{QStringLiteral("06")};
    QStringList businessOnly;
    // Enter on an option of the choice moves on to the next control.
    bool enterMovesOn = false;
};

// The columns that hold a name in a row. Without `tipoDes` the row holds
// the composed name alone, and a stored name is shown in the business-name field.
struct NameColumns {
    QString tipoDes = QStringLiteral("tipo_des");
    QString composed = QStringLiteral("des_nom_razon");
    QString businessName = QStringLiteral("des_razon");
    QString paternal = QStringLiteral("des_apellido_p");
    QString maternal = QStringLiteral("des_apellido_m");
    QString names = QStringLiteral("des_nombres");
};
// The same columns with a suffix ("_fide": tipo_des_fide, des_nom_razon_fide, ...).
NameColumns nameColumnsWithSuffix(const QString& suffix);

// The composed name: the first 60 characters of paternal & " " & maternal & ", " & names.
QString composedName(const QString& paternal, const QString& maternal, const QString& names);

// tipo_des of a choice: "0" business name, "1" surnames and names.
QString tipoDes(NameKind kind);

// The option pair of the choice as the dialog declares it (none selected).
ControlDef nameChoiceControl(const QString& name);

// What the block needs of the dialog around it: whether it is filling its own
// fields and what marks it changed when the user picks an option.
struct NameHost {
    std::function<bool()> filling;
    std::function<void()> choiceChanges;
};

// Which part of the name is missing for the choice made.
enum class NameGap { None, BusinessName, PersonNames };

class PersonNameBlock {
public:
    // Over an entry dialog: its filling flag; picking an option marks it changed.
    PersonNameBlock(const PersonNameDecl& decl, EntryDialog& dialog);
    PersonNameBlock(const PersonNameDecl& decl, ControlRegistry& controls, NameHost host = {});

    // Installs the option pair's reaction (the fields of the choice open, the
    // focus on its first field unless the dialog is filling, the changed flag).
    void install();

    // A document type was chosen ("06" or "6"): the options open or close and
    // the type's first choice is made. "" (no type) changes nothing.
    void applyType(const QString& code);
    // Chooses the kind of name, as a click on its option does.
    void choose(NameKind kind);

    NameKind kind() const;
    bool optionsOpen() const;
    // The name fields the user may type in now.
    QStringList openFields() const;

    // The name stored in des_nom_razon: the business name, or the composed name.
    QString composed() const;
    NameGap missing() const;

    // The columns written for the choice: tipo_des, the composed name, and the
    // business name or the three parts; the other kind's columns are not written.
    ColumnValues values(const NameColumns& columns = {}) const;
    // Shows a stored name: by its tipo_des ("0" business name, any other value
    // the three parts), or, without tipo_des, the composed name in the
    // business-name field.
    void load(const ColumnValues& row, const NameColumns& columns = {});

private:
    void show(NameKind kind) const;
    QString text(const QString& field) const;

    PersonNameDecl decl_;
    ControlRegistry* controls_;
    NameHost host_;
};

} // namespace kvr::details
