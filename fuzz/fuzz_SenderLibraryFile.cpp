#include "FuzzFile.h"
#include "senders/SenderLibraryFile.h"

using namespace quenby;

// Any bytes as a saved sender of the library: the reader gives six texts without a line end CR,
// or says why it could not; what it gives is saved and read back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("山田"));
    const SenderLibraryFile::Read read = SenderLibraryFile::read(path);
    QUENBY_FUZZ_CHECK(read.exists);
    QUENBY_FUZZ_CHECK(read.sender.has_value() != read.error.has_value());
    if (!read.sender)
        return 0;
    for (const QString& text : *read.sender)
        QUENBY_FUZZ_CHECK(!text.contains(QLatin1Char('\r')));
    const QString again = path + QStringLiteral("（再）");
    QUENBY_FUZZ_CHECK(!SenderLibraryFile::write(again, *read.sender).has_value());
    const SenderLibraryFile::Read reread = SenderLibraryFile::read(again);
    QUENBY_FUZZ_CHECK(reread.sender.has_value());
    QUENBY_FUZZ_CHECK(*reread.sender == *read.sender);
    return 0;
}
