#pragma once

#include "control_registry.h"
#include "detail_services.h"
#include "field_kit.h"
#include "list_fillers.h"

#include <QString>
#include <functional>

// The parameter combos of the detail dialogs: a PARAM catalogue listed in a
// combo, an item chosen again by its code, and the chosen code read back from
// the item text. Every value reaches the database as a bound parameter.
namespace kvr::details {

class EntryDialog;

// Description first: the description fitted to 170 characters, then the code
// (read back from the item's last 10 characters). Code first: the code fitted
// to 12 characters, five blanks, the description.
enum class ParamLayout { DescriptionFirst, CodeFirst };

struct ParamComboDecl {
    QString combo;
    QString numero; // the catalogue ("841")
    ParamLayout layout = ParamLayout::DescriptionFirst;
    int start = 1;   // the description's cut of Funcion
    int length = 45; //
    bool blankFirst = false;
    ParamOrder order = ParamOrder::ByCode;
    int codeLength = 2;   // characters of the code compared when selecting
    QString excludedCode; // a code never listed ("" none)
    // Code first only: the codes listed ("*" any) and whether only entries
    // with "1" at position 71 of Funcion are.
    QString codePattern = QStringLiteral("*");
    bool requireFlag71 = false;
    int dropWidth = 0; // the open list, in average characters (0: as the combo)
    // The characters of an item the window shows, where the cut carries
    // flags after the description (0: as the filler shows it).
    int shownLength = 0;
};

// The countries (PARAM 976), in name order, without 9589 unless `withCode9589`.
ParamComboDecl countryList(const QString& combo, ParamLayout layout, int length,
                           bool withCode9589 = false);

// The code and the description of an item ("" for the blank item).
QString paramItemCode(ParamLayout layout, const QString& item);
QString paramItemText(ParamLayout layout, const QString& item);

class ParamCombo {
public:
    ParamCombo(const ParamComboDecl& decl, EntryDialog& dialog);
    ParamCombo(const ParamComboDecl& decl, ControlRegistry& controls,
               const DetailServices& services);

    // Fills the combo; nothing is selected.
    void fill();
    // Selects the item of a code, walking the items as the user's choice
    // would; without a match nothing stays selected and the answer is false.
    bool selectCode(const QString& code);
    // The chosen item's code and description ("" for none).
    QString code() const;
    QString text() const;

private:
    QString item() const;

    ParamComboDecl decl_;
    ControlRegistry* controls_;
    const DetailServices* services_;
};

// The services of non-domiciled providers (PARAM 842), one item of 164
// characters each: 1-12 the code, 18-87 the description, 148-153 the
// deemed-income percentage, 159-164 the retention rate (each "999.99" or blanks).
struct ServiceFigures {
    QString code;       // trimmed Argumento
    QString percentage; // six characters
    QString rate;       // six characters
};
// A rule of the dialog that may blank the figures of a service before its item is made.
using ServiceRule = std::function<void(ServiceFigures&)>;

QString serviceCode(const QString& item);
QString serviceDescription(const QString& item);
QString servicePercentage(const QString& item); // trimmed
QString serviceRate(const QString& item);       // trimmed

class ServiceCombo {
public:
    ServiceCombo(const QString& combo, EntryDialog& dialog);
    ServiceCombo(const QString& combo, ControlRegistry& controls, const DetailServices& services);

    // Fills the combo with every service in code order; nothing is selected.
    void fill(const ServiceRule& rule = {});
    bool selectCode(const QString& code);

    QString code() const;
    QString description() const;
    QString percentage() const;
    QString rate() const;
    bool hasRate() const { return !rate().isEmpty(); }

private:
    QString item() const;

    QString combo_;
    ControlRegistry* controls_;
    const DetailServices* services_;
};

// The combo kept in a key column as the chosen item's code; a found row (or
// the member handed over) selects the item of its code.
FieldDecl paramComboKey(FieldDecl field, const ParamComboDecl& decl, const QString& column,
                        const QString& member, KeyShown shown = KeyShown::Stored);

} // namespace kvr::details
