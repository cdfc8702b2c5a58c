// Feeds arbitrary bytes to the readers of the postal lists (the npm package's json, KEN_ALL.CSV,
// JIGYOSYO.CSV) and reads back the index they build: whatever they accept makes an index that
// opens and holds what was added.
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "postal/PostalIndex.h"
#include "postal/PostalIndexBuilder.h"
#include "postal/PostalSources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quenby::postal;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    PostalIndexBuilder builder;
    AddJpostalJson(bytes, builder);
    CsvColumns(bytes);
    AddKenAllCsv(bytes, builder);
    AddJigyosyoCsv(bytes, builder);
    const auto index = PostalIndex::fromBytes(builder.build(), nullptr);
    QUENBY_FUZZ_CHECK(index != nullptr);
    QUENBY_FUZZ_CHECK(index->size() <= builder.size());
    for (qsizetype i = 0; i < index->size(); ++i)
        QUENBY_FUZZ_CHECK(index->entry(i).code.size() == 7);
    return 0;
}
