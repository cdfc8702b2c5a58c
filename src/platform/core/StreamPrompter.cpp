/*
 * Answers message boxes without a user: the title and text become one line on the stream, and the
 * answer is OK, No or Cancel.
 */
#include "platform/core/StreamPrompter.h"

#include <QString>

namespace quenby {

Prompter::Answer StreamPrompter::ask(const QString& title, const QString& text, Icon, Buttons buttons)
{
    QString line = title + QStringLiteral(": ") + text;
    // Joins CRLF line breaks with a space so the message stays on one line; a lone LF is kept.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    std::fprintf(m_stream, "%s\n", line.toUtf8().constData());
    std::fflush(m_stream);
    switch (buttons) {
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::Ok: break;
    }
    return Answer::Ok;
}

}  // namespace quenby
