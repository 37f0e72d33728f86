/*
 * Defines the message-box service that every box of the system passes through. Each implementation
 * of show records or prints the box and returns an Answer, and all of them use defaultAnswer when
 * no answer is given. answersOf, captionOf and answerFromCaption link a box's button set, the
 * Spanish captions and the answers, so a scripted or logged caption maps back to the same answer a
 * user would pick. messagesFromEnvironment chooses the file-scripted variant from environment
 * variables.
 */
#include "messages.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace kvr {

std::vector<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    // Reached only by a value outside the enumerators, which then offers a lone Ok; every case
    // above also returns a non-empty list, so callers may take front().
    return {Answer::Ok};
}

QString captionOf(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QStringLiteral("Aceptar");
    case Answer::Cancel:
        return QStringLiteral("Cancelar");
    case Answer::Abort:
        return QStringLiteral("Anular");
    case Answer::Retry:
        return QStringLiteral("Reintentar");
    case Answer::Ignore:
        return QStringLiteral("Omitir");
    case Answer::Yes:
        return QStringLiteral("Sí");
    case Answer::No:
        return QStringLiteral("No");
    }
    return {};
}

bool answerFromCaption(const QString& caption, Answer& answer) {
    const QString wanted = caption.trimmed();
    // The unaccented spelling is checked first because captionOf only gives "Sí". On false,
    // `answer` is left as it was.
    if (wanted.compare(QStringLiteral("Si"), Qt::CaseInsensitive) == 0) {
        answer = Answer::Yes;
        return true;
    }
    for (const Answer a : {Answer::Ok, Answer::Cancel, Answer::Abort, Answer::Retry, Answer::Ignore,
                           Answer::Yes, Answer::No}) {
        if (captionOf(a).compare(wanted, Qt::CaseInsensitive) == 0) {
            answer = a;
            return true;
        }
    }
    return false;
}

Answer defaultAnswer(const MessageBox& box) {
    const auto answers = answersOf(box.buttons);
    const auto index = static_cast<std::size_t>(box.defaultButton);
    // An index past the offered buttons falls back to the first one. For example, YesNo with
    // defaultButton 2 gives Yes, and a negative index turns into a huge size_t and falls back the
    // same way.
    return index < answers.size() ? answers[index] : answers.front();
}

void Messages::inform(const QString& text, const QString& title, Icon icon) {
    show(MessageBox{text, title, Buttons::Ok, icon, 0});
}

Answer ScriptedMessages::show(const MessageBox& box) {
    // The box is recorded before it is answered, so shown() lists every box, including those
    // answered by default.
    shown_.push_back(box);
    if (answers_.empty()) {
        return defaultAnswer(box);
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedMessages::script(std::initializer_list<Answer> answers) {
    // Answers are added at the end of the queue, so several calls add up and are used first in,
    // first out.
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

FileScriptedMessages::FileScriptedMessages(QString logPath, const QString& answers)
    : logPath_(std::move(logPath)) {
    // A blank list means no scripted answers. Pieces are not trimmed here, but answerFromCaption
    // trims each one, so "Si, No" works; an empty piece fails to parse and gives the default.
    if (!answers.trimmed().isEmpty()) {
        answers_ = answers.split(u',');
    }
}

Answer FileScriptedMessages::show(const MessageBox& box) {
    const auto offered = answersOf(box.buttons);
    QStringList captions;
    for (const Answer a : offered) {
        captions << captionOf(a);
    }
    QString text = box.text;
    // The pair "\r\n" is replaced first so it becomes one "\n" instead of two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\n"));

    QFile log(logPath_);
    // The log is opened again for each box, and a log that cannot be opened is skipped without a
    // message; the box is still answered.
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        log.write((box.title + u'\t' + text + u'\t' + captions.join(u'/') + u'\n').toUtf8());
    }

    Answer answer = defaultAnswer(box);
    if (!answers_.isEmpty()) {
        Answer scripted{};
        // A scripted answer the box does not offer falls back to its default button.
        if (answerFromCaption(answers_.takeFirst(), scripted) &&
            std::find(offered.begin(), offered.end(), scripted) != offered.end()) {
            answer = scripted;
        }
    }
    return answer;
}

Answer StderrMessages::show(const MessageBox& box) {
    std::fprintf(stderr, "%s: %s\n", box.title.toLocal8Bit().constData(),
                 box.text.toLocal8Bit().constData());
    return defaultAnswer(box);
}

// An empty KVR_MESSAGES counts as unset. An unset KVR_ANSWERS gives an empty list, so every box
// gets its default button.
std::unique_ptr<Messages> messagesFromEnvironment() {
    const QString log = qEnvironmentVariable("KVR_MESSAGES");
    if (log.isEmpty()) {
        return nullptr;
    }
    return std::make_unique<FileScriptedMessages>(log, qEnvironmentVariable("KVR_ANSWERS"));
}

} // namespace kvr
