#pragma once

#include <QByteArray>
#include <QString>

namespace quenby {

// What to do with a character that code page 932 cannot hold.
enum class Unmappable {
    Question,  // "?" as the system's own conversion writes it; for files that other programs read
    Escape,    // "&#xHEX;", which DecodeCp932 with Unescape turns back; for this program's own files
};

enum class EscapedText { Keep, Unescape };

QByteArray EncodeCp932(const QString& text, Unmappable unmappable);

// Bytes that are not valid CP932 become U+FFFD, one per bad byte, so nothing is refused.
QString DecodeCp932(const QByteArray& bytes, EscapedText escaped = EscapedText::Keep);

}  // namespace quenby
