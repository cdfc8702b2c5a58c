/*
 * Tests the byte layout of key command requests and answers. A request is a 16-byte header
 * followed by exactly the counted data bytes. The header holds four magic bytes, a version, a
 * kind, a reserved byte and a zero byte, then the identifier and byte count as little-endian
 * 32-bit words. decode names one Problem for each kind of malformed input. readHeader alone yields
 * the count, so a reader can learn how many bytes follow before they arrive. Answers are
 * fixed-size echoes of a request kind plus a status, and decodeAnswer refuses any it does not
 * recognise.
 */
#include <QByteArray>
#include <gtest/gtest.h>

#include "base/Cp932.h"
#include "platform/core/KeyCommandMessage.h"

namespace quenby {
namespace {

using Kind = KeyCommandMessage::Kind;
using Problem = KeyCommandMessage::Problem;

// A header written out byte by byte, as the README gives it to companion authors.
QByteArray Header(quint8 kind, quint32 identifier, quint32 count, quint8 version = 1, const char* magic = "QBKC",
                  quint8 reserved = 0)
{
    QByteArray bytes(magic, 4);
    bytes.append(char(version));
    bytes.append(char(kind));
    bytes.append(char(reserved));
    // The eighth header byte is always written as zero here; no parameter can change it.
    bytes.append('\0');
    // Identifier first, then count, least significant byte first: 0x01020304 becomes 04 03 02 01.
    for (quint32 v : {identifier, count}) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    }
    return bytes;
}

TEST(KeyCommandMessage, TheSixBytesOfAShiftF12DecodeWithTheirZeroCharacter)
{
    // The count of 6 includes the trailing zero byte, which is data like any other.
    const QByteArray data("123_1\0", 6);
    const auto decoded = KeyCommandMessage::decode(Header(1, 7, 6) + data);
    ASSERT_EQ(decoded.problem, Problem::None);
    EXPECT_EQ(decoded.message.kind, Kind::KeyCommand);
    EXPECT_EQ(decoded.message.identifier, 7u);
    EXPECT_EQ(decoded.message.data, data);
    const QString text = decoded.message.text();
    // text() keeps the zero character instead of stopping at it, so six characters come back.
    ASSERT_EQ(text.size(), 6);
    EXPECT_EQ(text.left(5), QStringLiteral("123_1"));
    EXPECT_EQ(text.at(5), QChar(u'\0'));
}

TEST(KeyCommandMessage, TheDataAreDecodedAsCp932)
{
    const QByteArray data = EncodeCp932(QStringLiteral("東京都_１"), Unmappable::Question);
    // Encoded and decoded again, the CP932 bytes give back the original string.
    const auto decoded = KeyCommandMessage::decode(*KeyCommandMessage::encode(Kind::KeyCommand, 0, data));
    ASSERT_EQ(decoded.problem, Problem::None);
    EXPECT_EQ(decoded.message.text(), QStringLiteral("東京都_１"));
}

TEST(KeyCommandMessage, EncodingWritesTheDocumentedLayout)
{
    const QByteArray data("120_1\0", 6);
    EXPECT_EQ(*KeyCommandMessage::encode(Kind::KeyCommand, 0x01020304, data), Header(1, 0x01020304, 6) + data);
    EXPECT_EQ(*KeyCommandMessage::encode(Kind::Activate, 0, QByteArray()), Header(2, 0, 0));
    EXPECT_EQ(*KeyCommandMessage::encode(Kind::HandOver, 0, QByteArray()), Header(3, 0, 0));
    // encode refuses rather than truncates: data with Activate or HandOver, or more than
    // kMaxDataSize bytes, gives no result. kMaxDataSize itself is still allowed.
    EXPECT_FALSE(KeyCommandMessage::encode(Kind::HandOver, 0, QByteArray("x")));
    EXPECT_FALSE(KeyCommandMessage::encode(Kind::KeyCommand, 0, QByteArray(KeyCommandMessage::kMaxDataSize + 1, 'x')));
    EXPECT_TRUE(KeyCommandMessage::encode(Kind::KeyCommand, 0, QByteArray(KeyCommandMessage::kMaxDataSize, 'x')));
    EXPECT_FALSE(KeyCommandMessage::encode(Kind::Activate, 0, QByteArray("x")));
}

TEST(KeyCommandMessage, MalformedMessagesAreRefused)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        Problem problem;
    };
    // Nine bytes fall short of the 16-byte header. The two TooLong cases carry fewer bytes than
    // they count, yet they report TooLong rather than ShortData, so the cap is checked before the
    // data length. ExtraData shows that decode requires the exact length, not at least it.
    const Case cases[] = {
        {"empty", QByteArray(), Problem::ShortHeader},
        {"half a header", Header(1, 0, 0).left(9), Problem::ShortHeader},
        {"foreign magic", Header(1, 0, 0, 1, "HTTP"), Problem::BadMagic},
        {"version 2", Header(1, 0, 0, 2), Problem::BadVersion},
        {"kind 0", Header(0, 0, 0), Problem::UnknownKind},
        {"kind 4", Header(4, 0, 0), Problem::UnknownKind},
        {"reserved byte set", Header(1, 0, 0, 1, "QBKC", 1), Problem::BadReserved},
        {"count over the cap", Header(1, 0, KeyCommandMessage::kMaxDataSize + 1) + QByteArray("x"), Problem::TooLong},
        {"huge count", Header(1, 0, 0xFFFFFFFFu) + QByteArray("120_1"), Problem::TooLong},
        {"activation with data", Header(2, 0, 1) + QByteArray("x"), Problem::ActivationWithData},
        {"hand-over with data", Header(3, 0, 1) + QByteArray("x"), Problem::HandOverWithData},
        {"count larger than the data", Header(1, 0, 100) + QByteArray("120_1"), Problem::ShortData},
        {"count of one, no data", Header(1, 0, 1), Problem::ShortData},
        {"bytes after the data", Header(1, 0, 2) + QByteArray("120"), Problem::ExtraData},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCommandMessage::decode(c.bytes).problem, c.problem) << c.name;
        // Every problem listed has a non-empty description.
        EXPECT_FALSE(KeyCommandMessage::describe(c.problem).isEmpty()) << c.name;
    }
}

TEST(KeyCommandMessage, TheHeaderAloneTellsHowManyBytesFollow)
{
    // Only the 16 header bytes are passed: a count of 300 is read without any data present, while
    // a count over the cap is refused already at this stage.
    const auto read = KeyCommandMessage::readHeader(Header(1, 9, 300));
    ASSERT_EQ(read.problem, Problem::None);
    EXPECT_EQ(read.header.byteCount, 300u);
    EXPECT_EQ(read.header.identifier, 9u);
    EXPECT_EQ(KeyCommandMessage::readHeader(Header(1, 9, 0xFFFFFFFFu)).problem, Problem::TooLong);
}

TEST(KeyCommandMessage, AnswersRoundTripAndForeignOnesAreRefused)
{
    for (Kind kind : {Kind::KeyCommand, Kind::Activate, Kind::HandOver}) {
        for (auto status : {KeyCommandMessage::Status::Handled, KeyCommandMessage::Status::Refused}) {
            const QByteArray bytes = KeyCommandMessage::encodeAnswer(kind, status);
            ASSERT_EQ(bytes.size(), KeyCommandMessage::kAnswerSize);
            const auto answer = KeyCommandMessage::decodeAnswer(bytes);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->kind, kind);
            EXPECT_EQ(answer->status, status);
        }
    }
    // An answer is 8 bytes: magic, version 1, the request kind with its high bit set (KeyCommand's
    // 1 appears as 0x81), the status (Refused is 1) and a zero byte.
    EXPECT_EQ(KeyCommandMessage::encodeAnswer(Kind::KeyCommand, KeyCommandMessage::Status::Refused),
              QByteArray("QBKC\x01\x81\x01\x00", 8));
    // A kind byte without the high bit belongs to a request, so it is not taken as an answer.
    EXPECT_FALSE(KeyCommandMessage::decodeAnswer(QByteArray("QBKC\x01\x01\x00\x00", 8)));  // a request's kind
    EXPECT_FALSE(KeyCommandMessage::decodeAnswer(QByteArray("QBKC\x01\x81\x07\x00", 8)));  // unknown status
    // One byte short of kAnswerSize is refused.
    EXPECT_FALSE(KeyCommandMessage::decodeAnswer(QByteArray("QBKC\x01\x81\x00", 7)));
}

}  // namespace
}  // namespace quenby
