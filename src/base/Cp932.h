#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace quenby {

// What to do with a character that code page 932 cannot hold.
enum class Unmappable {
    // "?" as the system's own conversion writes it, and characters that CP932 holds only as
    // another one (〜 as ～) as that one; for files that other programs read.
    Question,
    // "&#xHEX;", which DecodeCp932 with Unescape turns back, for every character that would not
    // come back as itself, and "&#x26;" for a "&" that would otherwise start such an escape; for
    // this program's own files, in which every text so survives a save and a read.
    Escape,
};

enum class EscapedText { Keep, Unescape };

// The conversions of one file: the converters are opened once, and what is learnt about a
// character (its bytes, whether it comes back) is kept for the rest of the file.
class Cp932Codec {
public:
    Cp932Codec();
    ~Cp932Codec();
    Cp932Codec(const Cp932Codec&) = delete;
    Cp932Codec& operator=(const Cp932Codec&) = delete;

    QByteArray encode(const QString& text, Unmappable unmappable);
    // Bytes that are not valid CP932 become U+FFFD, one per bad byte, so nothing is refused.
    QString decode(const char* bytes, qsizetype size, EscapedText escaped);

    // Whether encoding the character and decoding the bytes gives the character back.
    bool survives(char32_t ch);

private:
    class Converter;

    // The character's bytes, or nothing when it does not come back as itself.
    const QByteArray* roundTrip(char32_t ch);
    // Whether "&#xHEX;" of the character is an escape rather than text as typed.
    bool isEscaped(char32_t ch);
    // Whether the text at position i ("&" there) begins an escape that reading would undo.
    bool startsEscape(const QList<uint>& text, qsizetype i);
    QString unescape(const QString& text);

    std::unique_ptr<Converter> m_toCp932;
    std::unique_ptr<Converter> m_fromCp932;
    QHash<char32_t, std::optional<QByteArray>> m_known;
};

QByteArray EncodeCp932(const QString& text, Unmappable unmappable);
QString DecodeCp932(const QByteArray& bytes, EscapedText escaped = EscapedText::Keep);

}  // namespace quenby
