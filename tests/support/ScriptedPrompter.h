#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include "platform/core/Prompter.h"

namespace quenby {

// A Prompter for tests: records every message it is asked to show and answers from a queue.
// An OK-only message needs no scripted answer; a question that nobody scripted fails the test.
class ScriptedPrompter : public Prompter {
public:
    struct Question {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
        DefaultButton defaultButton = DefaultButton::First;
    };

    void queueAnswer(Answer answer) { m_answers.append(answer); }
    // Runs while a question is open, before it is answered, as a user's pause would.
    void setBeforeAnswer(std::function<void()> beforeAnswer) { m_beforeAnswer = std::move(beforeAnswer); }

    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override
    {
        return askWithDefault(title, text, icon, buttons, DefaultButton::First);
    }

    Answer askWithDefault(const QString& title, const QString& text, Icon icon, Buttons buttons,
                          DefaultButton defaultButton) override
    {
        if (m_beforeAnswer)
            m_beforeAnswer();
        m_questions.append({title, text, icon, buttons, defaultButton});
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }

    const QList<Question>& questions() const { return m_questions; }
    qsizetype pendingAnswers() const { return m_answers.size(); }
    void clear() { m_questions.clear(); }

private:
    QList<Answer> m_answers;
    QList<Question> m_questions;
    std::function<void()> m_beforeAnswer;
};

}  // namespace quenby
