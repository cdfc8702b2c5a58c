#include "FuzzFile.h"
#include "document/SenderFile.h"

using namespace quenby;

// Any bytes as "quenS0.ini": the reader gives six texts, none holding a line end CR.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInput(data, size, SenderFile::fileName(0));
    const std::optional<SenderFile::SenderLines> sender = SenderFile::read(path);
    QUENBY_FUZZ_CHECK(sender.has_value());
    for (const QString& text : *sender)
        QUENBY_FUZZ_CHECK(!text.contains(QLatin1Char('\r')));
    return 0;
}
