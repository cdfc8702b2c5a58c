#include "FuzzFile.h"
#include "apps/pimbr/GroupFile.h"

#include <QSet>

using namespace quenby;

// Any bytes as the address book's group list: the groups read have numbers in range and each
// once, and what is written from them reads back as the same list without a complaint. The same
// bytes as a group's order list: the order holds each entry file there is exactly once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const pimbr::GroupFile::Parsed parsed = pimbr::GroupFile::parse(bytes, QStringLiteral("pimbrGroups.txt"));
    QSet<int> numbers;
    for (const pimbr::Group& group : parsed.groups) {
        QUENBY_FUZZ_CHECK(group.number >= 1 && group.number <= pimbr::GroupFile::kLargestNumber);
        QUENBY_FUZZ_CHECK(!numbers.contains(group.number));
        numbers.insert(group.number);
    }
    if (parsed.error)
        QUENBY_FUZZ_CHECK(parsed.error->contains(QStringLiteral("pimbrGroups.txt")));
    const QByteArray written = pimbr::GroupFile::serialize(parsed.groups);
    const pimbr::GroupFile::Parsed again = pimbr::GroupFile::parse(written, QStringLiteral("pimbrGroups.txt"));
    QUENBY_FUZZ_CHECK(!again.error);
    QUENBY_FUZZ_CHECK(again.groups.size() == parsed.groups.size());
    QUENBY_FUZZ_CHECK(pimbr::GroupFile::serialize(again.groups) == written);

    const QStringList present{QStringLiteral("■000001"), QStringLiteral("■000002"), QStringLiteral("■a b"), QStringLiteral("■")};
    const QStringList ordered = pimbr::GroupFile::applyOrder(bytes, present);
    QUENBY_FUZZ_CHECK(ordered.size() == present.size());
    for (const QString& name : present)
        QUENBY_FUZZ_CHECK(ordered.count(name) == 1);
    QUENBY_FUZZ_CHECK(pimbr::GroupFile::applyOrder(pimbr::GroupFile::serializeOrder(ordered), present) == ordered);
    return 0;
}
