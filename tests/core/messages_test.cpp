/*
 * Tests the message-box layer. ScriptedMessages records every box it shows and answers from a
 * queued list. FileScriptedMessages logs each box to a file and answers from a comma-separated
 * list of Spanish captions. messagesFromEnvironment chooses between these modes from environment
 * variables, and answerFromCaption and captionOf map captions to answers. When the script is used
 * up, or it names an answer the box does not offer, the box's default button answers.
 */
#include "environment_variable_set.h"
#include "messages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Yes/No/Cancel with default index 1, which the test at 188 shows answers No, so the index counts
// the offered buttons from Yes at 0.
const MessageBox kQuestion{QStringLiteral("¿Desea grabar?"), QStringLiteral("Declaración"),
                           Buttons::YesNoCancel, Icon::Question, 1};

TEST(ScriptedMessages, RecordsBoxesAndAnswersFromTheScriptElseTheDefault) {
    ScriptedMessages messages;
    // One scripted answer: the first show takes it and the second falls back to the default
    // button.
    messages.script({Answer::Cancel});
    EXPECT_EQ(messages.show(kQuestion), Answer::Cancel);
    EXPECT_EQ(messages.show(kQuestion), Answer::No); // default button 1
    // inform is recorded as a box too, with an Ok button, which makes three entries.
    messages.inform(QStringLiteral("Hecho"), QStringLiteral("Aviso"), Icon::Information);
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0], kQuestion);
    EXPECT_EQ(messages.shown()[2].buttons, Buttons::Ok);
    EXPECT_EQ(messages.shown()[2].icon, Icon::Information);
}

TEST(FileScriptedMessages, LogsEachBoxAndTakesTheNextOfferedAnswer) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("boxes.log"));
    // The script's captions are taken one per show, in order; "Si" without its accent still reads
    // as Yes.
    FileScriptedMessages messages(log, QStringLiteral("Si,Reintentar,No"));
    const MessageBox twoLines{QStringLiteral("Error Número : 3051\nBase bloqueada"),
                              QStringLiteral("Error"), Buttons::YesNo, Icon::Critical, 1};
    EXPECT_EQ(messages.show(twoLines), Answer::Yes);
    // "Reintentar" is used up even though YesNo does not offer it, so the script moves on and the
    // third show reads "No".
    EXPECT_EQ(messages.show(twoLines), Answer::No); // "Reintentar" not offered: default
    EXPECT_EQ(messages.show(twoLines), Answer::No);
    EXPECT_EQ(messages.show(twoLines), Answer::No); // script used up: default

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each log line holds the title, a tab, the message with its newline written as backslash-n, a
    // tab, and the offered captions joined by "/".
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Error\tError Número : 3051\\nBase bloqueada\tSí/No"));
}

TEST(FileScriptedMessages, TheEnvironmentSelectsTheMode) {
    {
        const test::EnvironmentVariableSet none("KVR_MESSAGES", std::nullopt);
        EXPECT_EQ(messagesFromEnvironment(), nullptr);
    }
    QTemporaryDir dir;
    // KVR_MESSAGES names the log file and KVR_ANSWERS the scripted captions; with the first unset
    // the function returns nullptr.
    const test::EnvironmentVariableSet log(
        "KVR_MESSAGES", QFile::encodeName(dir.filePath(QStringLiteral("m.log"))));
    const test::EnvironmentVariableSet answers("KVR_ANSWERS", "Cancelar");
    auto messages = messagesFromEnvironment();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->show(kQuestion), Answer::Cancel);
}

TEST(MessageCaptions, SpanishCaptionsNameTheAnswers) {
    Answer answer{};
    // Caption matching ignores letter case ("aceptar" gives Ok), and an unknown caption returns
    // false.
    EXPECT_TRUE(answerFromCaption(QStringLiteral("aceptar"), answer));
    EXPECT_EQ(answer, Answer::Ok);
    EXPECT_TRUE(answerFromCaption(QStringLiteral("Sí"), answer));
    EXPECT_EQ(answer, Answer::Yes);
    EXPECT_FALSE(answerFromCaption(QStringLiteral("Quizás"), answer));
    EXPECT_EQ(captionOf(Answer::Ignore), "Omitir");
}

} // namespace
