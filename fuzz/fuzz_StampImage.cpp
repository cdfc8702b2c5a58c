// Feeds arbitrary bytes to the reader of the stamp picture ("mquen.sys") that the stamp-text
// tool leaves: a picture read from them has a size on paper that is positive and finite.
#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/StampImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto stamp = quenby::StampImage::fromBytes(bytes);
    if (!stamp)
        return 0;
    const QSizeF mm = stamp->naturalSizeMm;
    if (stamp->picture.isNull() || !(mm.width() > 0) || !(mm.height() > 0) || !std::isfinite(mm.width())
        || !std::isfinite(mm.height()) || stamp->shown)
        std::abort();
    return 0;
}
