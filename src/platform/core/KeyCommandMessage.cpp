/*
 * Turns key-command channel requests and their eight-byte answers into bytes and back. readHeader
 * checks the fixed 16-byte header field by field and keeps the first problem it meets. decode
 * builds on readHeader and then demands that the bytes after the header match the announced count
 * exactly. encode and encodeAnswer write the same fields in the same little-endian order.
 * decodeAnswer mirrors encodeAnswer and tells an answer from a request by the high bit of the kind
 * byte.
 */
#include "platform/core/KeyCommandMessage.h"

#include <QtEndian>
#include <cstring>

#include "base/Cp932.h"

namespace quenby {

namespace {

// The high bit of the kind byte marks an answer; kinds 1 to 3 never set it, so kind 2 answered is
// sent as 0x82.
constexpr quint8 kAnswerFlag = 0x80;

// True only when there are at least four bytes and they equal kMagic; the size check keeps memcmp
// inside the view.
bool HasMagic(QByteArrayView bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), KeyCommandMessage::kMagic, 4) == 0;
}

// Reads four bytes as little-endian whatever the host order; readHeader calls it only after
// checking for 16 bytes, so offsets 8 and 12 are in range.
quint32 ReadU32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// Writes the least significant byte first, so 6 becomes 06 00 00 00.
void AppendU32(QByteArray& out, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    out.append(le, 4);
}

// Only the three Kind values pass; 0 and anything above 3 are unknown.
bool IsKind(quint8 value)
{
    return value == quint8(KeyCommandMessage::Kind::KeyCommand) || value == quint8(KeyCommandMessage::Kind::Activate)
           || value == quint8(KeyCommandMessage::Kind::HandOver);
}

}  // namespace

QString KeyCommandMessage::text() const
{
    return DecodeCp932(data);
}

// Looks only at the first kHeaderSize bytes and ignores what follows, so a reader can call it on a
// partial buffer to learn how many data bytes to wait for.
KeyCommandMessage::HeaderRead KeyCommandMessage::readHeader(QByteArrayView bytes)
{
    HeaderRead read;
    if (bytes.size() < kHeaderSize) {
        read.problem = Problem::ShortHeader;
        return read;
    }
    const auto byte = [&](qsizetype at) { return quint8(bytes[at]); };
    // The checks run in header order and only the first failure is kept, so bad magic hides a bad
    // version behind it.
    if (!HasMagic(bytes))
        read.problem = Problem::BadMagic;
    else if (byte(4) != kVersion)
        read.problem = Problem::BadVersion;
    else if (!IsKind(byte(5)))
        read.problem = Problem::UnknownKind;
    else if (byte(6) != 0 || byte(7) != 0)
        read.problem = Problem::BadReserved;
    // On any problem found so far the returned header keeps its default fields.
    if (read.problem != Problem::None)
        return read;

    read.header.kind = Kind(byte(5));
    read.header.identifier = ReadU32(bytes, 8);
    // The count is compared as an unsigned value before any size arithmetic; these later problems
    // still return the filled header.
    read.header.byteCount = ReadU32(bytes, 12);
    // Exactly kMaxDataSize (65536) still passes, while 65537 gives TooLong.
    if (read.header.byteCount > kMaxDataSize)
        read.problem = Problem::TooLong;
    else if (read.header.kind == Kind::Activate && read.header.byteCount != 0)
        read.problem = Problem::ActivationWithData;
    else if (read.header.kind == Kind::HandOver && read.header.byteCount != 0)
        read.problem = Problem::HandOverWithData;
    return read;
}

KeyCommandMessage::Decoded KeyCommandMessage::decode(QByteArrayView bytes)
{
    Decoded decoded;
    const HeaderRead read = readHeader(bytes);
    if (read.problem != Problem::None) {
        decoded.problem = read.problem;
        return decoded;
    }
    // bytes.size() is at least 16 here, so dataSize is never negative. A header announcing 6
    // passes with 22 bytes, gives ShortData with 21 and ExtraData with 23.
    const qsizetype dataSize = bytes.size() - kHeaderSize;
    if (dataSize < qsizetype(read.header.byteCount)) {
        decoded.problem = Problem::ShortData;
        return decoded;
    }
    if (dataSize > qsizetype(read.header.byteCount)) {
        decoded.problem = Problem::ExtraData;
        return decoded;
    }
    decoded.message.kind = read.header.kind;
    decoded.message.identifier = read.header.identifier;
    // The data are copied out of the view, so the message outlives the caller's buffer.
    decoded.message.data = bytes.sliced(kHeaderSize).toByteArray();
    return decoded;
}

// Refuses with nullopt rather than truncating. The checks match the TooLong and with-data rules of
// readHeader, so a message encoded here with one of the three kinds decodes back.
std::optional<QByteArray> KeyCommandMessage::encode(Kind kind, quint32 identifier, QByteArrayView data)
{
    if (data.size() > qsizetype(kMaxDataSize) || (kind != Kind::KeyCommand && !data.isEmpty()))
        return std::nullopt;
    QByteArray out;
    out.reserve(kHeaderSize + data.size());
    out.append(kMagic, 4);
    out.append(char(kVersion));
    out.append(char(kind));
    // The two reserved bytes at offsets 6 and 7.
    out.append(2, '\0');
    AppendU32(out, identifier);
    // The count is the data's own length, so decode finds neither ShortData nor ExtraData.
    AppendU32(out, quint32(data.size()));
    out.append(data);
    return out;
}

// Every field has a fixed size, so the answer is always kAnswerSize bytes and needs no checks.
QByteArray KeyCommandMessage::encodeAnswer(Kind kind, Status status)
{
    QByteArray out(kMagic, 4);
    out.append(char(kVersion));
    out.append(char(quint8(kind) | kAnswerFlag));
    out.append(char(status));
    out.append('\0');
    return out;
}

std::optional<KeyCommandMessage::Answer> KeyCommandMessage::decodeAnswer(QByteArrayView bytes)
{
    // Anything but exactly kAnswerSize bytes is refused, as is a wrong magic, version or reserved
    // byte.
    if (bytes.size() != kAnswerSize || !HasMagic(bytes) || quint8(bytes[4]) != kVersion || bytes[7] != 0)
        return std::nullopt;
    const quint8 kind = quint8(bytes[5]);
    const quint8 status = quint8(bytes[6]);
    // Without the answer flag the bytes are a request. The flagless kind must be known, and a
    // status above Refused (1) is rejected. For example, kind byte 0x81 with status 0 gives
    // KeyCommand, Handled.
    if (!(kind & kAnswerFlag) || !IsKind(kind & ~kAnswerFlag) || status > quint8(Status::Refused))
        return std::nullopt;
    return Answer{Kind(kind & ~kAnswerFlag), Status(status)};
}

QString KeyCommandMessage::describe(Problem problem)
{
    switch (problem) {
    case Problem::None: return QStringLiteral("no problem");
    case Problem::ShortHeader: return QStringLiteral("the message ends inside its header");
    case Problem::BadMagic: return QStringLiteral("the message does not begin with \"QBKC\"");
    case Problem::BadVersion: return QStringLiteral("the message has an unknown version");
    case Problem::UnknownKind: return QStringLiteral("the message has an unknown kind");
    case Problem::BadReserved: return QStringLiteral("the reserved bytes of the message are not zero");
    case Problem::TooLong: return QStringLiteral("the message is longer than %1 bytes").arg(kMaxDataSize);
    case Problem::ActivationWithData: return QStringLiteral("an activation carries no text");
    case Problem::HandOverWithData: return QStringLiteral("a hand-over carries no text");
    case Problem::ShortData: return QStringLiteral("the byte count is larger than the data");
    case Problem::ExtraData: return QStringLiteral("bytes follow the data the byte count announced");
    }
    // Reached only for a value outside the enumerators, which gets an empty string.
    return QString();
}

}  // namespace quenby
