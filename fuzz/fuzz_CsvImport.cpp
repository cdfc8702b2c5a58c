#include "ImportCheck.h"

using namespace quenby;

// Any bytes as a CSV address list: read, mapped by its header, exported and read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::CheckAddressImport(pimbr::readCsv(bytes, QStringLiteral("list.csv")), QStringLiteral("list.csv"));
    return 0;
}
