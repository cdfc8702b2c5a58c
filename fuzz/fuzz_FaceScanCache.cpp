// Feeds arbitrary bytes to the face scan's cache reader. What it keeps must be written and read
// back the same: a cache that changed on its way would be written again at every start.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/text/FaceScanCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const quenby::FaceScanCache cache = quenby::FaceScanCache::parse(bytes);
    const QByteArray written = cache.bytes();
    const quenby::FaceScanCache again = quenby::FaceScanCache::parse(written);
    if (again.size() != cache.size() || again.bytes() != written)
        std::abort();
    return 0;
}
