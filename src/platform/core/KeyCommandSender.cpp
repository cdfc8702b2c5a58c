/*
 * Sends one request over a Unix socket to the window named by a caption and blocks until its
 * eight-byte answer arrives, the timeout ends or the connection fails. The public entry points
 * choose the kind and data and go through send. send encodes the message, looks for the runtime
 * folder without creating it and derives the socket path. sendTo runs SendOnce up to three times,
 * repeating only when the window closed the connection before any answer byte. SendOnce maps each
 * failure to an Outcome: no listener gives NoWindow, a close or a refused status gives Refused,
 * and anything else gives Failed.
 */
#include "platform/core/KeyCommandSender.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Cp932.h"
#include "base/SystemError.h"
#include "platform/core/KeyCommandAddress.h"
#include "platform/core/UnixSocket.h"

namespace quenby {

namespace {

using Outcome = KeyCommandSender::Outcome;
using Result = KeyCommandSender::Result;

// Loops because send may take only part of the buffer. MSG_NOSIGNAL turns a vanished peer into an
// error rather than a SIGPIPE that would end the process. Writing nothing or any other error gives
// false.
bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

}  // namespace

QByteArray KeyCommandSender::keyCommandBytes(const QString& command)
{
    // The appended zero makes the data one byte longer than the encoded text; encode refuses the
    // whole message if that passes kMaxDataSize.
    QByteArray bytes = EncodeCp932(command, Unmappable::Question);
    bytes.append('\0');
    return bytes;
}

Result KeyCommandSender::sendKeyCommand(const QString& caption, const QString& command, quint32 identifier,
                                        std::chrono::milliseconds timeout)
{
    return send(caption, KeyCommandMessage::Kind::KeyCommand, identifier, keyCommandBytes(command), timeout);
}

Result KeyCommandSender::activate(const QString& caption, std::chrono::milliseconds timeout)
{
    // Kinds other than KeyCommand must carry no data, so activate and handOver send an empty array
    // and identifier 0.
    return send(caption, KeyCommandMessage::Kind::Activate, 0, QByteArray(), timeout);
}

Result KeyCommandSender::handOver(const QString& caption, std::chrono::milliseconds timeout)
{
    return send(caption, KeyCommandMessage::Kind::HandOver, 0, QByteArray(), timeout);
}

Result KeyCommandSender::send(const QString& caption, KeyCommandMessage::Kind kind, quint32 identifier,
                              const QByteArray& data, std::chrono::milliseconds timeout)
{
    const auto message = KeyCommandMessage::encode(kind, identifier, data);
    // Whatever encode refused, the result is Failed with the TooLong phrase, and no connection is
    // made.
    if (!message)
        return {Outcome::Failed, KeyCommandMessage::describe(KeyCommandMessage::Problem::TooLong)};
    const auto folder = KeyCommandAddress::runtimeFolder(KeyCommandAddress::Creation::FindOnly);
    // An empty path means the runtime folder does not exist, so no window can be listening; the
    // folder's error becomes the detail.
    if (folder.path.isEmpty())
        return {Outcome::NoWindow, folder.error};
    return sendTo(KeyCommandAddress::socketPath(folder.path, caption), *message, timeout);
}

namespace {

// One connection with one message. closedUnanswered: the window closed the connection without a
// byte of answer, so the message was not handled (a full channel pushes out a connection whose
// message it has not read yet).
Result SendOnce(const QString& socketPath, const QByteArray& message, std::chrono::milliseconds timeout,
                bool& closedUnanswered)
{
    // Cleared first, so every early return for a local failure leaves it false and sendTo does not
    // repeat.
    closedUnanswered = false;
    const auto address = UnixSocketAddress(socketPath);
    if (!address)
        return {Outcome::Failed, QStringLiteral("the socket path \"%1\" is too long").arg(socketPath)};

    const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.isValid())
        return {Outcome::Failed, SystemErrorText(errno)};
    // ENOENT (no socket file) and ECONNREFUSED (a file with no listener) both mean no window;
    // other errors give Failed.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ECONNREFUSED)
            return {Outcome::NoWindow, QString()};
        return {Outcome::Failed, SystemErrorText(error)};
    }
    // A failed write counts as closed unanswered, because the window may have pushed the
    // connection out before reading it; sendTo then tries again.
    if (!WriteAll(socket.get(), message)) {
        closedUnanswered = true;
        return {Outcome::Refused, QStringLiteral("the window closed the connection before the message was sent")};
    }

    QByteArray answer(KeyCommandMessage::kAnswerSize, '\0');
    qsizetype got = 0;
    while (got < answer.size()) {
        pollfd readable{socket.get(), POLLIN, 0};
        // A negative timeout such as kWaitForever waits without limit. The timeout bounds each
        // wait, not the whole answer, so it starts over after every piece that arrives.
        const int ready = ::poll(&readable, 1, timeout.count() < 0 ? -1 : int(timeout.count()));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return {Outcome::Failed, SystemErrorText(errno)};
        }
        if (ready == 0)
            return {Outcome::Failed, QStringLiteral("no answer in time")};
        const ssize_t n = ::recv(socket.get(), answer.data() + got, size_t(answer.size() - got), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // A close or reset before the first answer byte may be repeated by sendTo; after part of
        // an answer it is still Refused but is not repeated.
        if (n == 0 || (n < 0 && errno == ECONNRESET)) {
            closedUnanswered = got == 0;
            return {Outcome::Refused, QStringLiteral("the window closed the connection without an answer")};
        }
        if (n < 0)
            return {Outcome::Failed, SystemErrorText(errno)};
        got += n;
    }
    // The answer's kind is not compared with the request's; only its form and its status decide
    // the outcome.
    const auto decoded = KeyCommandMessage::decodeAnswer(answer);
    if (!decoded)
        return {Outcome::Failed, QStringLiteral("the answer is not one of the key-command channel")};
    if (decoded->status == KeyCommandMessage::Status::Refused)
        return {Outcome::Refused, QStringLiteral("the window refused the message")};
    return {Outcome::Handled, QString()};
}

}  // namespace

Result KeyCommandSender::sendTo(const QString& socketPath, const QByteArray& message, std::chrono::milliseconds timeout)
{
    // A connection pushed out of a channel flooded with idle connections is tried again; the
    // window never handled its message.
    constexpr int kAttempts = 3;
    bool closedUnanswered = false;
    Result result;
    // If the third attempt is also closed unanswered, its Refused result goes back to the caller.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        result = SendOnce(socketPath, message, timeout, closedUnanswered);
        if (!closedUnanswered)
            break;
    }
    return result;
}

}  // namespace quenby
