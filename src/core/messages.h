#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

// Every message box of the system goes through one service: the programs show
// real boxes, tests script the answers and read what was shown.
namespace kvr {

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
// The answer codes of the original message box.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBox {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0; // 0-based index into the buttons

    bool operator==(const MessageBox&) const = default;
};

// The title of a box that has no title of its own: the program's name.
inline const QString kProgramTitle = QStringLiteral("declaro");

// The answers a box offers, in order; the Spanish caption of an answer; the
// answer a caption names ("Si" and "Sí" both name Yes).
std::vector<Answer> answersOf(Buttons buttons);
QString captionOf(Answer answer);
bool answerFromCaption(const QString& caption, Answer& answer);
// The answer of the default button of a box.
Answer defaultAnswer(const MessageBox& box);

class Messages {
public:
    virtual ~Messages() = default;
    virtual Answer show(const MessageBox& box) = 0;

    // Shorthand for a box with one Aceptar button.
    void inform(const QString& text, const QString& title, Icon icon);
    // Shorthand for a refusal or a failure: one Aceptar button, the critical icon.
    void critical(const QString& text, const QString& title) {
        inform(text, title, Icon::Critical);
    }
};

// For tests: records every box and answers from a script, else the default button.
class ScriptedMessages final : public Messages {
public:
    Answer show(const MessageBox& box) override;

    void script(std::initializer_list<Answer> answers);
    const std::vector<MessageBox>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    std::vector<MessageBox> shown_;
    std::deque<Answer> answers_;
};

// For end-to-end runs of the programs: appends each box to a log file as one
// line "title<TAB>text<TAB>captions" (line ends in the text written as "\n")
// and answers from a comma-separated list of captions, else the default button.
class FileScriptedMessages final : public Messages {
public:
    FileScriptedMessages(QString logPath, const QString& answers);
    Answer show(const MessageBox& box) override;

private:
    QString logPath_;
    QStringList answers_;
};

// For programs run without a display: writes each box to standard error as
// "title: text" and takes its default button.
class StderrMessages final : public Messages {
public:
    Answer show(const MessageBox& box) override;
};

// FileScriptedMessages on $KVR_MESSAGES and $KVR_ANSWERS when KVR_MESSAGES is
// set; nullptr otherwise.
std::unique_ptr<Messages> messagesFromEnvironment();

} // namespace kvr
