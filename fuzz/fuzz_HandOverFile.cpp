#include "FuzzFile.h"
#include "suite/HandOverFile.h"

using namespace quenby;

// Any bytes as "pimb5.sys": the hand-over is read, and its group's folder lies directly in
// "Pimb_Data" under the shared root whatever line 2 holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInput(data, size, HandOverFile::kFileName);
    const std::optional<HandOverFile::Contents> contents = HandOverFile::read(path);
    QUENBY_FUZZ_CHECK(contents.has_value());
    QUENBY_FUZZ_CHECK(!contents->group.isEmpty());
    QUENBY_FUZZ_CHECK(!contents->group.contains(QLatin1Char('/')) && contents->group != QStringLiteral(".."));
    const QString root = QStringLiteral("/suite/");
    QUENBY_FUZZ_CHECK(HandOverFile::groupFolder(root, contents->group).startsWith(root + QStringLiteral("Pimb_Data/Gro")));
    for (const QString& value : contents->record.values)
        QUENBY_FUZZ_CHECK(!value.contains(QLatin1Char('\r')));
    return 0;
}
