#pragma once

#include "control_registry.h"
#include "detail_services.h"
#include "document_types.h"
#include "field_kit.h"

#include <QString>
#include <functional>

// The document-type field of the detail dialogs: a combo of identity-document
// types (PARAM 044) and the number typed for the chosen type. The chosen
// type's attributes are read back from the item text at fixed positions:
// 1-2 the code, 8-67 the long name, 68-69 the document length, 71 the data
// kind ("0" letters and digits, another digit: digits only).
namespace kvr::details {

class EntryDialog;

struct DocumentTypeDecl {
    QString combo;  // "cboDocumento"
    QString number; // "txtNumDoc"
    // The 044 flag position that admits a type to this list: 82, 88, 89 or 97.
    int position = kContextCounterparty;
    bool blankFirst = false; // an item of 75 blanks first
    bool without99 = false;  // the consolidated type "99" is not offered
    // The field that shows the chosen type's long name ("" for none).
    QString description;
    // The number's typing limit while no type (or the blank item) is chosen.
    int noTypeLength = 15;
    // Choosing a type empties the number.
    bool choiceEmptiesNumber = true;
    // Choosing a type (not while the dialog fills its fields) moves the focus to the number.
    bool focusNumberOnChoice = false;
    // A key typed in the number while no type is chosen shows this message,
    // is dropped and sends the focus to the combo; "" types it as letters and digits.
    QString noTypeMessage;
    int dropWidth = 40; // the open list, in average characters
};

// Which rule of the document number failed, first to last.
enum class NumberRule {
    None,          // the number is valid
    Empty,         // nothing typed (blanks only)
    InvalidNumber, // wrong length or characters for its type (or no type)
    InvalidRuc,    // type 06 and not a valid RUC
    OwnRuc,        // type 06 and the declarant's own RUC
};

// The rules of a document number for a type code ("06" and "6" alike). The
// own-RUC rule holds only when `declarantRuc` is given.
NumberRule checkDocumentNumber(db::Database& db, const cUtilitarios& util, const QString& code,
                               const QString& number, const QString& declarantRuc = QString());

// Attributes of a document-type item: the code ("" for the blank item), the
// long name, the document length (0 for the blank item) and whether the
// number holds digits only.
QString documentTypeCode(const QString& item);
QString documentTypeName(const QString& item);
int documentTypeLength(const QString& item);
bool documentTypeNumeric(const QString& item);

// A type code as the items carry it: two digits ("6" -> "06"); "" stays "".
QString twoDigitCode(const QString& code);

// What the field needs of the dialog around it: the title of its message,
// whether the dialog is filling its own fields, and what marks it changed
// when a key is typed in the number (empty: nothing).
struct FieldHost {
    std::function<QString()> caption;
    std::function<bool()> filling;
    std::function<void()> numberKeyChanges;
};

// The field over a dialog's controls. It holds no state of its own: every
// reading is taken from the combo and the number field, so a copy made at
// any time reads the same.
class DocumentTypeField {
public:
    // Over an entry dialog: its caption, its filling flag, and the changed-flag
    // rule the dialog declares for the number field.
    DocumentTypeField(const DocumentTypeDecl& decl, EntryDialog& dialog);
    DocumentTypeField(const DocumentTypeDecl& decl, ControlRegistry& controls,
                      const DetailServices& services, FieldHost host = {});

    // Installs the reactions once, when the dialog starts: the choice of a
    // type (the number's typing limit, its emptying, the description, the
    // focus), then the combo's earlier reaction, then `onChosen`; and the
    // number's key rule.
    void install(std::function<void()> onChosen = {});

    // Fills the combo with the types flagged at the declared position, in
    // display order; nothing is selected.
    void fill();
    // Selects the type of a code ("06" or "6"; "" the blank item), walking
    // the items as the user's choice would. Without a match no type stays
    // selected and the answer is false.
    bool selectCode(const QString& code);

    // The chosen type: its code ("" for none or the blank item), its document
    // length, whether its number holds digits only.
    QString code() const;
    int documentLength() const;
    bool numeric() const;

    // The number's rules for the chosen type (see checkDocumentNumber).
    NumberRule checkNumber(const QString& declarantRuc = QString()) const;

private:
    QString item() const;

    DocumentTypeDecl decl_;
    ControlRegistry* controls_;
    const DetailServices* services_;
    FieldHost host_;
};

// The type combo kept in a key column as the chosen type's code; a found
// row (or the member handed over) selects the type of its code.
FieldDecl documentTypeKey(FieldDecl field, const DocumentTypeDecl& decl, const QString& column,
                          const QString& member, KeyShown shown = KeyShown::Stored);

} // namespace kvr::details
