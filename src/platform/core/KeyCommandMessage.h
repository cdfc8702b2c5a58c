#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace quenby {

// One message of the key-command channel, as it travels over the socket, and the answer to it.
// The layout (little-endian) is written down in the README for the authors of companion programs:
//
//   request  0  4  magic "QBKC"
//            4  1  version, 1
//            5  1  kind: 1 key command, 2 activate the window, 3 take the address book's
//                  hand-over over (as a start with "zapp5" would) and activate the window
//            6  2  reserved, 0
//            8  4  identifier (unsigned)
//           12  4  byte count n (unsigned, at most kMaxDataSize; 0 for kinds 2 and 3)
//           16  n  the key-command text in CP932
//   answer   0  4  magic "QBKC"
//            4  1  version, 1
//            5  1  kind of the request + 0x80
//            6  1  status: 0 handled, 1 refused
//            7  1  reserved, 0
//
// One message a connection, answered only once the window has handled it. A request whose magic,
// version or kind the window does not know is closed without an answer; a known one that is
// malformed is answered "refused". Decoding is pure (no sockets), so it can be fuzzed; it
// refuses anything but a well-formed message of exactly the bytes its header announces.
class KeyCommandMessage {
public:
    enum class Kind : quint8 { KeyCommand = 1, Activate = 2, HandOver = 3 };
    enum class Status : quint8 { Handled = 0, Refused = 1 };
    enum class Problem {
        None,
        ShortHeader,         // fewer bytes than a header
        BadMagic,
        BadVersion,
        UnknownKind,
        BadReserved,
        TooLong,             // a byte count over kMaxDataSize
        ActivationWithData,
        HandOverWithData,
        ShortData,           // the byte count is larger than the data
        ExtraData,           // bytes after the data the count announced
    };

    static constexpr qsizetype kHeaderSize = 16;
    static constexpr qsizetype kAnswerSize = 8;
    static constexpr quint32 kMaxDataSize = 64 * 1024;
    static constexpr quint8 kVersion = 1;
    static constexpr char kMagic[4] = {'Q', 'B', 'K', 'C'};

    struct Header {
        Kind kind = Kind::KeyCommand;
        quint32 identifier = 0;
        quint32 byteCount = 0;
    };
    struct HeaderRead {
        Problem problem = Problem::None;
        Header header;
    };
    struct Decoded;  // below: it holds a whole message
    struct Answer {
        Kind kind = Kind::KeyCommand;
        Status status = Status::Handled;
    };

    Kind kind = Kind::KeyCommand;
    quint32 identifier = 0;
    QByteArray data;

    // The data as text: CP932, where a zero byte is a character like any other.
    QString text() const;

    // The header at the start of bytes; a reader learns from it how many data bytes follow.
    static HeaderRead readHeader(QByteArrayView bytes);
    // A whole message: a header and exactly the data it announces.
    static Decoded decode(QByteArrayView bytes);
    // Nothing when the data are longer than kMaxDataSize, or an activation or a hand-over
    // carries data.
    static std::optional<QByteArray> encode(Kind kind, quint32 identifier, QByteArrayView data);

    static QByteArray encodeAnswer(Kind kind, Status status);
    static std::optional<Answer> decodeAnswer(QByteArrayView bytes);

    // What was wrong, in a few words, for a sender's error line.
    static QString describe(Problem problem);
};

struct KeyCommandMessage::Decoded {
    Problem problem = Problem::None;
    KeyCommandMessage message;
};

}  // namespace quenby
