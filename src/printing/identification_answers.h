#pragma once

#include "db_database.h"

#include <QString>
#include <optional>

// The answers of the identification pages as words, and the names of the
// fiscal domicile's location, shared by the print-out and the preview.
namespace kvr {

// What an answer writes for an empty stored text.
enum class WhenEmpty {
    Other, // the words of any other text
    Blank, // a single blank
    None,  // no text at all (a text of blanks only counts as empty)
};

// The words of an answer: `onCode` when the stored text is exactly `code`,
// `onOther` for any other text.
struct AnswerWords {
    const char* code;
    const char* onCode;
    const char* onOther;
    WhenEmpty empty;
};

// Yes/No questions store "1" and "0", the zone "0" for zone 1 and "1" for
// zone 2, the loss carry-forward system "0" for A and "1" for B, the
// domicile "1" for a domiciled taxpayer; an unanswered question stores an
// empty text.
inline constexpr AnswerWords kYesNo{"1", "SI", "NO", WhenEmpty::Other};
inline constexpr AnswerWords kYesNoOrBlank{"1", "SI", "NO", WhenEmpty::Blank};
inline constexpr AnswerWords kZone{"0", "ZONA 1", "ZONA 2", WhenEmpty::Blank};
inline constexpr AnswerWords kSystem{"1", "B", "A", WhenEmpty::None};
inline constexpr AnswerWords kDomicile{"1", "DOMICILIADO", "NO DOMICILIADO", WhenEmpty::Other};

// The words for a stored text; nothing when the answer writes no text.
std::optional<QString> answerWords(const AnswerWords& words, const QString& stored);

// "department - province - district" of a location code, each name trimmed
// and the province cut to 25 characters; empty for an empty code.
QString locationDescription(db::Database& db, const QString& code);

} // namespace kvr
