#pragma once

#include <QString>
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
inline constexpr int Overflow = 6;    // number does not fit its type
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
} // namespace err

// The standard Spanish text of an error number; a generic text for numbers
// without one.
QString standardDescription(int number);

} // namespace kvr
