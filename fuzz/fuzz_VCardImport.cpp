#include "ImportCheck.h"

using namespace quenby;

// Any bytes as a vCard file: read, mapped, exported as CSV and read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::CheckAddressImport(pimbr::readVCards(bytes, QStringLiteral("cards.vcf")), QStringLiteral("cards.vcf"));
    return 0;
}
