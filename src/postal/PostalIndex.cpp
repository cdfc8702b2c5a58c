/*
 * Reads the postal index laid out in PostalIndexFormat.h, either mapped from a file by open or
 * copied from bytes by fromBytes; both paths end in attach, which checks the header and the exact
 * total size and then sets one pointer per section. Every later read goes through those pointers:
 * entry resolves a row's city, office and pool texts into a PostalEntry, lookup binary-searches
 * the ascending codes, and search scans every row in the search form. find chooses between lookup
 * and search from the parsed query, and belongsTo checks an address against the entries of one
 * code.
 */
#include "postal/PostalIndex.h"

#include <QFile>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "postal/PostalIndexFormat.h"
#include "postal/PostalText.h"

namespace quenby::postal {
namespace {

// Copies the value out byte by byte, so a record can be read at any offset without the pointer
// having to be aligned for T.
template <typename T>
T Read(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The message for an index that cannot be used; open puts the file's path in it, attach the
// default file name.
QString Damaged(const QString& name)
{
    return QStringLiteral("郵便番号データ「%1」が壊れています").arg(name);
}

}  // namespace

// Only an index made by open holds a mapping; one made by fromBytes keeps its data in m_bytes and
// has nothing to unmap.
PostalIndex::~PostalIndex()
{
    if (m_map)
        ::munmap(m_map, size_t(m_mapSize));
}

std::unique_ptr<PostalIndex> PostalIndex::open(const QString& path, QString* error)
{
    std::unique_ptr<PostalIndex> index(new PostalIndex);
    const QByteArray name = QFile::encodeName(path);
    // A missing file, a failed stat, or anything other than a regular file (a folder, say) is
    // reported as absent.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = QStringLiteral("郵便番号データ「%1」がありません").arg(path);
        return nullptr;
    }
    // Only a non-empty file below 1 << 31 bytes is mapped; an empty or larger file leaves m_map
    // null and is reported as damaged below.
    if (st.st_size > 0 && st.st_size < (qint64(1) << 31)) {
        // The mapping stays valid after the descriptor is closed, so the file is closed on every
        // path once mapping has been tried.
        void* map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            index->m_map = map;
            index->m_mapSize = qsizetype(st.st_size);
        }
    }
    ::close(fd);
    if (!index->m_map) {
        if (error)
            *error = Damaged(path);
        return nullptr;
    }
    // attach gets no error pointer here, so the message names the real path instead of the default
    // name attach would set.
    if (!index->attach(static_cast<const char*>(index->m_map), index->m_mapSize, nullptr)) {
        if (error)
            *error = Damaged(path);
        return nullptr;
    }
    return index;
}

std::unique_ptr<PostalIndex> PostalIndex::fromBytes(const QByteArray& bytes, QString* error)
{
    std::unique_ptr<PostalIndex> index(new PostalIndex);
    // detach gives the index a buffer of its own, so the pointers attach takes into it stay valid
    // for the index's lifetime.
    index->m_bytes = bytes;
    index->m_bytes.detach();
    if (!index->attach(index->m_bytes.constData(), index->m_bytes.size(), error))
        return nullptr;
    return index;
}

bool PostalIndex::attach(const char* data, qsizetype size, QString* error)
{
    // The error is set first and cleared only on success, so every early return below leaves the
    // damage message in place.
    if (error)
        *error = Damaged(QStringLiteral("talr.idx"));
    if (size < qsizetype(sizeof(Header)))
        return false;
    const Header header = Read<Header>(data);
    // Row holds city and office numbers in 16 bits, so counts above 0xFFFF are refused, as is a
    // pool longer than a ref's 24-bit offset can reach.
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.version != kFormatVersion || header.poolUnits > kMaxPoolUnits
        || header.cityCount > 0xFFFF || header.officeCount > 0xFFFF)
        return false;
    // The sizes must add up to the buffer exactly, which refuses both a cut file and trailing
    // bytes. Example: 2 entries, 1 city, no office and 10 pool units need 64 + 2×16 + 16 + 20 =
    // 132 bytes. The sums are 64-bit, so 32-bit counts cannot overflow them.
    const quint64 need = sizeof(Header) + quint64(header.entryCount) * (4 + sizeof(Row)) + quint64(header.cityCount) * sizeof(City)
                         + quint64(header.officeCount) * sizeof(Office) + quint64(header.poolUnits) * 2;
    if (need != quint64(size))
        return false;
    m_entryCount = qsizetype(header.entryCount);
    m_cityCount = header.cityCount;
    m_officeCount = header.officeCount;
    m_poolUnits = header.poolUnits;
    m_source = header.source;
    // The sections follow one another without gaps: codes, rows, cities, offices, pool.
    m_codes = data + sizeof(Header);
    m_rows = m_codes + 4 * m_entryCount;
    m_cities = m_rows + qsizetype(sizeof(Row)) * m_entryCount;
    m_offices = m_cities + qsizetype(sizeof(City)) * m_cityCount;
    m_pool = reinterpret_cast<const char16_t*>(m_offices + qsizetype(sizeof(Office)) * m_officeCount);
    if (error)
        error->clear();
    return true;
}

uint32_t PostalIndex::codeAt(qsizetype i) const
{
    return Read<uint32_t>(m_codes + 4 * i);
}

QStringView PostalIndex::text(uint32_t ref) const
{
    // Ref 0, which the builder gives every empty text, has length 0 and so reads as empty.
    const uint32_t offset = RefOffset(ref);
    const uint32_t length = RefLength(ref);
    // A ref that reaches past the pool reads as empty instead of reading outside the buffer.
    if (length == 0 || quint64(offset) + length > m_poolUnits)
        return {};
    return QStringView(m_pool + offset, qsizetype(length));
}

void PostalIndex::appendForm(std::u16string& out, uint32_t ref) const
{
    for (const QChar ch : text(ref))
        out.push_back(SearchFormOf(ch.unicode()));
}

QString PostalIndex::source() const
{
    return text(m_source).toString();
}

QString PostalIndex::code(qsizetype i) const
{
    // Codes are stored as numbers, which loses leading zeros; the modulo keeps 7 digits and the
    // padding restores the zeros, so 600000 reads as 0600000.
    return QStringLiteral("%1").arg(codeAt(i) % 10000000u, 7, 10, QLatin1Char('0'));
}

PostalEntry PostalIndex::entry(qsizetype i) const
{
    Q_ASSERT(i >= 0 && i < m_entryCount);
    PostalEntry e;
    e.code = code(i);
    const Row row = Read<Row>(m_rows + qsizetype(sizeof(Row)) * i);
    // A city number outside the cities leaves prefecture and city empty rather than reading past
    // the section.
    if (row.city < m_cityCount) {
        const City city = Read<City>(m_cities + qsizetype(sizeof(City)) * row.city);
        e.prefecture = text(city.prefecture).toString();
        e.prefectureReading = text(city.prefectureReading).toString();
        e.city = text(city.name).toString();
        e.cityReading = text(city.reading).toString();
    }
    e.town = text(row.town).toString();
    e.townReading = text(row.townReading).toString();
    // Office numbers are 1-based so that 0 can mean no office: number 1 reads offices[0], and a
    // number above officeCount is ignored.
    if (row.office != kNoOffice && row.office <= m_officeCount) {
        const Office office = Read<Office>(m_offices + qsizetype(sizeof(Office)) * (row.office - 1));
        e.street = text(office.street).toString();
        e.office = text(office.name).toString();
    }
    return e;
}

QList<qsizetype> PostalIndex::lookup(QStringView digits) const
{
    QList<qsizetype> found;
    // Only 1 to 7 ASCII digits form a query; anything else finds nothing.
    if (digits.isEmpty() || digits.size() > 7)
        return found;
    uint32_t low = 0;
    for (const QChar ch : digits) {
        if (ch < u'0' || ch > u'9')
            return found;
        low = low * 10 + uint32_t(ch.unicode() - u'0');
    }
    // Widens the prefix to a range of 7-digit codes: "123" gives low 1230000 and span 10000, so
    // codes 1230000 to 1239999 match, while 7 digits give span 1, a single code.
    uint32_t span = 1;
    for (qsizetype i = digits.size(); i < 7; ++i) {
        low *= 10;
        span *= 10;
    }
    // the first code not below low
    qsizetype first = 0, count = m_entryCount;
    // Lower-bound binary search over the ascending codes.
    while (count > 0) {
        const qsizetype half = count / 2;
        if (codeAt(first + half) < low) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    // Since codes ascend from first, the loop stops at the first code outside the range.
    for (qsizetype i = first; i < m_entryCount && codeAt(i) - low < span && codeAt(i) >= low; ++i)
        found.append(i);
    return found;
}

QList<qsizetype> PostalIndex::search(const QString& typed, qsizetype limit) const
{
    QList<qsizetype> found;
    const QString form = SearchForm(typed);
    // An empty search form or a limit of 0 finds nothing; a negative limit means no limit.
    if (form.isEmpty() || limit == 0)
        return found;
    const std::u16string_view needle(reinterpret_cast<const char16_t*>(form.utf16()), size_t(form.size()));
    // A reading holds only katakana and the long sound mark: only such a text can be found there.
    bool kana = true;
    for (const char16_t c : needle)
        kana = kana && ((c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC);

    std::u16string address, reading;
    // No 16-bit city number equals this value, so the first row always loads its city.
    uint32_t lastCity = 0xFFFFFFFF;
    std::u16string cityForm, cityReading;
    for (qsizetype i = 0; i < m_entryCount; ++i) {
        const Row row = Read<Row>(m_rows + qsizetype(sizeof(Row)) * i);
        // Rows are in code order, so neighbouring rows often share a city; its prefecture and city
        // forms are built once per run of the same city instead of once per row.
        if (row.city != lastCity) {
            lastCity = row.city;
            cityForm.clear();
            cityReading.clear();
            if (row.city < m_cityCount) {
                const City city = Read<City>(m_cities + qsizetype(sizeof(City)) * row.city);
                appendForm(cityForm, city.prefecture);
                appendForm(cityForm, city.name);
                appendForm(cityReading, city.prefectureReading);
                appendForm(cityReading, city.reading);
            }
        }
        // address starts again from the city's form for each row, then takes the town and, for an
        // office, its street and name.
        address = cityForm;
        appendForm(address, row.town);
        if (row.office != kNoOffice && row.office <= m_officeCount) {
            const Office office = Read<Office>(m_offices + qsizetype(sizeof(Office)) * (row.office - 1));
            appendForm(address, office.street);
            address.push_back(u'\n');  // the office's name is a text of its own
            appendForm(address, office.name);
        }
        bool match = address.find(needle) != std::u16string::npos;
        // Readings are searched only when the address did not match and the needle is all
        // katakana.
        if (!match && kana) {
            reading = cityReading;
            appendForm(reading, row.townReading);
            match = reading.find(needle) != std::u16string::npos;
        }
        if (match) {
            found.append(i);
            // With a positive limit, the scan stops as soon as that many entries are found.
            if (limit > 0 && found.size() >= limit)
                break;
        }
    }
    return found;
}

QList<qsizetype> PostalIndex::find(const QString& typed, qsizetype limit) const
{
    // Code and Prefix go through lookup and are cut to the limit afterwards; Text passes the limit
    // on to search, which stops early.
    const Query query = ParseQuery(typed);
    QList<qsizetype> found;
    switch (query.kind) {
    case Query::Kind::Empty:
        break;
    case Query::Kind::Code:
    case Query::Kind::Prefix:
        found = lookup(query.digits);
        if (limit >= 0 && found.size() > limit)
            found.resize(limit);
        break;
    case Query::Kind::Text:
        found = search(query.text, limit);
        break;
    }
    return found;
}

bool PostalIndex::belongsTo(const QString& code, const QString& address) const
{
    const Query query = ParseQuery(code);
    // Only a whole code counts; a prefix or a text answers false.
    if (query.kind != Query::Kind::Code)
        return false;
    const QString form = SearchForm(address);
    for (const qsizetype i : lookup(query.digits)) {
        const PostalEntry e = entry(i);
        const QString place = SearchForm(e.city + e.town);
        // When an entry's town is empty, its city alone must lead the address; the prefecture may
        // come first or be left out.
        if (form.startsWith(SearchForm(e.prefecture) + place) || form.startsWith(place))
            return true;
    }
    return false;
}

}  // namespace quenby::postal
