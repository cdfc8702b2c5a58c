#include "FuzzFile.h"
#include "suite/HandOverFile.h"

using namespace quenby;

// Any bytes as "zrPimbNList.sys", read for a group of the size the first byte gives: never more
// names than the group holds entries, none holding a line end CR.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const qsizetype count = size > 0 ? qsizetype(data[0]) : 0;
    const QString path = fuzz::WriteInput(data, size, OrderList::kFileName);
    const std::optional<QStringList> names = OrderList::read(path, count);
    QUENBY_FUZZ_CHECK(names.has_value());
    QUENBY_FUZZ_CHECK(names->size() <= count);
    for (const QString& name : *names)
        QUENBY_FUZZ_CHECK(!name.contains(QLatin1Char('\r')));
    return 0;
}
