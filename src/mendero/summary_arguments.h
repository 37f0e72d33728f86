#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The one argument string the host starts mendero with: 36 characters by
// position, no separators. Its fields, in order and with their widths, are
// declared once beside the reader, which cuts the string, and the writer, which
// the host joins it with.
namespace kvr::mendero {

struct SummaryJobArguments {
    QString tipoDoc;    // the document type, digits with blanks or leading zeros ("06")
    QString numeroDoc;  // the document number filled with blanks
    QString formulario; // the form ("0QZN")
    QString periodo;    // year and month, "00" for the annual return
    QString marca;      // the file marker
    QString numControl; // the control number

    // The numeric value of the document type ("06" is 6).
    int tipoDocValue() const;
    // The period as the queries hold it: the year when the month is "00".
    QString storedPeriod() const;
    // The period as the summary shows it: the year, or "mm/yyyy".
    QString printedPeriod() const;
    // Form, period, marker and control number: the name of the run's files.
    QString baseName() const;
};

// The argument string's length, the sum of its fields' widths (checked where
// the fields are declared): characters after it are ignored.
inline constexpr int kArgumentLength = 36;

// Cuts the string into its fields by position; a short string gives short or
// empty fields.
SummaryJobArguments cutSummaryArguments(const QString& text);

// Joins the fields into the argument string by the same positions: each field
// cut to its width and filled to it (the type and the control number with
// zeros on the left, the others with blanks on the right), so no field shifts
// the next.
QString joinSummaryArguments(const SummaryJobArguments& job);

// Why the command line cannot be run, as the message that says so; nullopt
// when it holds exactly one argument of at least 36 characters whose fields
// each have their form: the type one or two digits with blanks around, the
// number letters and digits followed by blanks, the form four letters or
// digits, the period six digits with a month from 00 to 12, the marker one
// capital letter or digit, the control number eight digits. A field that
// passes can neither lead a file name out of its folder nor change a query;
// a lower-case marker, which would name the files of another marker in the
// folders where names are matched without regard to case, is refused.
std::optional<QString> argumentRefusal(const QStringList& arguments);

} // namespace kvr::mendero
