// Feeds arbitrary bytes to the key-command channel's decoding as the window runs it: the header
// first (which says how many bytes to read), then the whole message, its text and the key command
// in it. A message that is accepted must encode back to the same bytes, and the header alone
// must never accept what the whole message refuses.
#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/KeyCommandText.h"
#include "platform/core/KeyCommandMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using quenby::KeyCommandMessage;
    using Problem = KeyCommandMessage::Problem;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const auto header = KeyCommandMessage::readHeader(bytes);
    const auto decoded = KeyCommandMessage::decode(bytes);
    if (header.problem != Problem::None && decoded.problem != header.problem)
        std::abort();
    if (header.problem == Problem::None) {
        if (header.header.byteCount > KeyCommandMessage::kMaxDataSize)
            std::abort();
        // What a connection reads: exactly the header and the bytes it announces.
        const qsizetype whole = KeyCommandMessage::kHeaderSize + qsizetype(header.header.byteCount);
        if (bytes.size() >= whole && KeyCommandMessage::decode(bytes.first(whole)).problem != Problem::None)
            std::abort();
    }

    if (decoded.problem == Problem::None) {
        const KeyCommandMessage& message = decoded.message;
        const auto again = KeyCommandMessage::encode(message.kind, message.identifier, message.data);
        if (!again || QByteArrayView(*again) != bytes)
            std::abort();
        const QString text = message.text();
        if (message.data.isEmpty() != text.isEmpty())
            std::abort();
        (void)quenby::KeyCommandText::parse(text);
    }

    (void)KeyCommandMessage::decodeAnswer(bytes);
    return 0;
}
