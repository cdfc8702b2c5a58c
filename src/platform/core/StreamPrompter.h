#pragma once

#include <cstdio>

#include "platform/core/Prompter.h"

namespace quenby {

// Message boxes for a run without a window: each message becomes one line on a stream and
// the answer is the safe one (OK, No, Cancel), so nothing waits for a user who is not there.
class StreamPrompter : public Prompter {
public:
    explicit StreamPrompter(std::FILE* stream) : m_stream(stream) {}
    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override;

private:
    std::FILE* m_stream;
};

}  // namespace quenby
