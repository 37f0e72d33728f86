#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace kvr {

// One error type for the whole system: the number the original runtime or
// database engine gave the failure, and its Spanish description. Messages to
// the user show both ("Error Número : 3051" and the text).
class Error : public std::runtime_error {
public:
    explicit Error(int number);
    Error(int number, QString description);

    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

// Runtime error numbers the system relies on.
namespace err {
inline constexpr int InvalidCall = 5; // argument out of range
inline constexpr int OutOfMemory = 7; // memory could not be had
inline constexpr int Overflow = 6;    // number does not fit its type
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int InternalError = 51; // a failure of the program itself
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int PathFileAccess = 75; // a path or file that cannot be opened or written

// Database engine error numbers.
inline constexpr int TableExists = 3010;          // the table already exists
inline constexpr int DuplicateKey = 3022;         // a write would duplicate a key
inline constexpr int FileMissing = 3024;          // the database file does not exist
inline constexpr int DiskFull = 3026;             // no room left on the disk for the file
inline constexpr int ReadOnly = 3027;             // database or object is read-only
inline constexpr int DiskIo = 3043;               // the disk failed to read or write
inline constexpr int DatabaseDamaged = 3049;      // the file is damaged
inline constexpr int DatabaseLocked = 3051;       // held by another program or refused
inline constexpr int NullInKey = 3058;            // Null in a key column
inline constexpr int UnknownName = 3061;          // unknown column in a statement
inline constexpr int TableMissing = 3078;         // no such table or query
inline constexpr int SyntaxError = 3075;          // the statement cannot be read
inline constexpr int FieldTooSmall = 3163;        // text longer than its column
inline constexpr int RecordLocked = 3260;         // busy beyond the wait
inline constexpr int ItemNotFound = 3265;         // no such column in a row
inline constexpr int KeyExists = 3283;            // the primary key already exists
inline constexpr int NotADatabase = 3343;         // unrecognised database format
inline constexpr int NumericOverflow = 3349;      // number outside its column's range
inline constexpr int ConstraintMissing = 3371;    // no such table or constraint
inline constexpr int TableNotFoundForDrop = 3376; // dropping a table that does not exist
inline constexpr int ZeroLength = 3315;           // "" in a column that refuses it
inline constexpr int ConversionFailed = 3421;     // value of the wrong type for its column
inline constexpr int EngineFailure = 3000;        // any other engine failure
} // namespace err

// The standard Spanish text of an error number; a generic text for numbers
// without one.
QString standardDescription(int number);

// How a failed statement is shown: "Error Número : " + number + line feed +
// description.
QString numberedErrorText(const Error& error);

// How a failed open is shown: description + line feed + the number with its
// sign place (" 3024"); for a locked database the number followed at once by
// `lockedText` (" 3051- Base esta bloqueda").
QString describedErrorText(const Error& error);
QString openFailureText(const Error& error, const QString& lockedText);

// A failure that escaped a command handler, as the Error shown for it: a
// kvr::Error as it is; a failed allocation as 7 "Memoria insuficiente"; any
// other std::exception as 51 with its own text; anything else as 51 "Error
// interno".
Error escapedError(const std::exception_ptr& failure);

} // namespace kvr
