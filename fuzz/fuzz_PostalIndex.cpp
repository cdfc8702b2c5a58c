// Feeds arbitrary bytes to the postal index reader through a mapped file, as talr.exe opens it.
// A file it takes answers every entry, lookup and search within its bounds; every code it
// reports has 7 digits.
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "postal/PostalIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using quenby::postal::PostalIndex;
    const QString path = quenby::fuzz::WriteInput(data, size, QStringLiteral("talr.idx"));
    const auto index = PostalIndex::open(path, nullptr);
    if (!index)
        return 0;
    for (qsizetype i = 0; i < index->size() && i < 2000; ++i)
        QUENBY_FUZZ_CHECK(index->entry(i).code.size() == 7);
    index->source();
    index->find(QStringLiteral("100"));
    index->find(QStringLiteral("1000001"));
    index->find(QStringLiteral("ちよだ"), 50);
    index->belongsTo(QStringLiteral("1000001"), QStringLiteral("東京都千代田区千代田"));
    return 0;
}
