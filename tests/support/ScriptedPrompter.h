#pragma once

#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include "platform/Prompter.h"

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
    };

    void queueAnswer(Answer answer) { m_answers.append(answer); }

    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override
    {
        m_questions.append({title, text, icon, buttons});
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
};

}  // namespace quenby
