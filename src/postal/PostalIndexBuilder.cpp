/*
 * Turns the added PostalEntry rows into the byte image that PostalIndex reads. add checks the
 * code, trims and cuts every text and remembers each place's readings. build sorts the rows by
 * code, fills in missing readings from the remembered ones, drops exact repeats, and shares
 * cities, offices and texts so that each is stored once. Texts go through Pool, which hands out
 * the StringRefs that rows, cities and offices hold, and the sections are written in the order
 * PostalIndexFormat.h lays out.
 */
#include "postal/PostalIndexBuilder.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "base/FullWidth.h"
#include "postal/PostalIndexFormat.h"

namespace quenby::postal {
namespace {

QString Cut(const QString& text)
{
    // Keeps at most 255 code units, the most a ref's 8-bit length holds; when the last kept unit
    // is a high surrogate it is dropped too, so a 300-unit text can come out at 254 units.
    QString out = text.left(kMaxStringLength);
    // never cut a surrogate pair in half
    if (out.size() == qsizetype(kMaxStringLength) && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

QString Key(const QString& a, const QString& b = {}, const QString& c = {})
{
    // The separator keeps ("AB", "C") apart from ("A", "BC"); parts left out give the prefecture
    // and city keys, which add and reading build the same way.
    return a + QChar(1) + b + QChar(1) + c;
}

class Pool {
public:
    // Hands out a StringRef and stores each distinct text only once: a 3-unit text first stored at
    // offset 10 gets (10 << 8) | 3 = 2563, and asking for it again returns 2563 without appending
    // anything.
    uint32_t ref(const QString& text)
    {
        // Every empty text gets 0, which the reader sees as length 0, so nothing is stored for it.
        if (text.isEmpty())
            return 0;
        const auto found = m_refs.constFind(text);
        if (found != m_refs.cend())
            return *found;
        const uint32_t offset = uint32_t(m_units.size());
        Q_ASSERT(offset + text.size() < kMaxPoolUnits);
        m_units.append(text);
        const uint32_t ref = (offset << 8) | uint32_t(text.size());
        m_refs.insert(text, ref);
        return ref;
    }
    const QString& units() const { return m_units; }

private:
    QString m_units;
    QHash<QString, uint32_t> m_refs;
};

template <typename T>
void Append(QByteArray& out, const T& value)
{
    // Writes the value's bytes as they lie in memory.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

bool PostalIndexBuilder::add(PostalEntry entry)
{
    // The code must be exactly 7 ASCII digits; a rejected entry leaves the builder unchanged.
    if (entry.code.size() != 7 || !std::all_of(entry.code.cbegin(), entry.code.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    for (QString* text : {&entry.prefecture, &entry.city, &entry.town, &entry.street, &entry.office})
        *text = Cut(text->trimmed());
    for (QString* text : {&entry.prefectureReading, &entry.cityReading, &entry.townReading})
        *text = Cut(ToFullWidth(text->trimmed()));
    // Each non-empty reading is remembered for its place; a later row for the same place replaces
    // it.
    if (!entry.prefectureReading.isEmpty())
        m_readings.insert(Key(entry.prefecture), entry.prefectureReading);
    if (!entry.cityReading.isEmpty())
        m_readings.insert(Key(entry.prefecture, entry.city), entry.cityReading);
    if (!entry.townReading.isEmpty())
        m_readings.insert(Key(entry.prefecture, entry.city, entry.town), entry.townReading);
    m_entries.append(std::move(entry));
    return true;
}

QString PostalIndexBuilder::reading(const QString& prefecture, const QString& city, const QString& town) const
{
    return m_readings.value(Key(prefecture, city, town));
}

QByteArray PostalIndexBuilder::build() const
{
    // Sorts indices rather than entries; stable_sort keeps the rows of one code in the order they
    // were added. Codes are 7-digit strings, so comparing them as text orders them as numbers.
    std::vector<qsizetype> order(size_t(m_entries.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return m_entries[a].code < m_entries[b].code; });

    Pool pool;
    const uint32_t source = pool.ref(Cut(m_source));
    std::map<std::tuple<QString, QString>, uint16_t> cityIndex;
    std::vector<City> cities;
    std::vector<Office> offices;
    std::map<std::tuple<QString, QString>, uint16_t> officeIndex;
    std::vector<uint32_t> codes;
    std::vector<Row> rows;
    QSet<QString> seen;
    for (const qsizetype i : order) {
        PostalEntry e = m_entries[i];
        // A row without readings takes the ones remembered for its place, from any row added
        // before build, not only from earlier rows.
        if (e.prefectureReading.isEmpty())
            e.prefectureReading = reading(e.prefecture);
        if (e.cityReading.isEmpty())
            e.cityReading = reading(e.prefecture, e.city);
        if (e.townReading.isEmpty())
            e.townReading = reading(e.prefecture, e.city, e.town);
        // The repeat check runs after readings are filled in, so a row whose only difference was
        // readings left out, once filled with the same readings, is dropped.
        const QString whole = QStringList{e.code, e.prefecture, e.city, e.town, e.street, e.office, e.prefectureReading, e.cityReading, e.townReading}.join(QChar(1));
        if (seen.contains(whole))
            continue;
        seen.insert(whole);

        Row row{};
        const auto cityKey = std::make_tuple(e.prefecture, e.city);
        auto city = cityIndex.find(cityKey);
        // Cities are keyed by prefecture and name, so the first row of a city fixes its readings.
        if (city == cityIndex.end()) {
            Q_ASSERT(cities.size() < 0xFFFF);
            cities.push_back({pool.ref(e.prefecture), pool.ref(e.prefectureReading), pool.ref(e.city), pool.ref(e.cityReading)});
            city = cityIndex.emplace(cityKey, uint16_t(cities.size() - 1)).first;
        }
        row.city = city->second;
        if (e.isOffice()) {
            const auto officeKey = std::make_tuple(e.street, e.office);
            auto office = officeIndex.find(officeKey);
            // Offices are keyed by street and name alone, so two rows with the same street and
            // office name share one record.
            if (office == officeIndex.end()) {
                Q_ASSERT(offices.size() < 0xFFFF);
                offices.push_back({pool.ref(e.street), pool.ref(e.office)});
                // The stored office number is the size after the push, so it is 1-based and 0
                // stays free for kNoOffice.
                office = officeIndex.emplace(officeKey, uint16_t(offices.size())).first;
            }
            row.office = office->second;
        }
        row.town = pool.ref(e.town);
        row.townReading = pool.ref(e.townReading);
        // toUInt drops leading zeros; PostalIndex::code pads them back.
        codes.push_back(e.code.toUInt());
        rows.push_back(row);
    }

    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.version = kFormatVersion;
    header.entryCount = uint32_t(codes.size());
    header.cityCount = uint32_t(cities.size());
    header.officeCount = uint32_t(offices.size());
    header.poolUnits = uint32_t(pool.units().size());
    header.source = source;

    // The sections are written in the order attach expects, so the total size passes its exact
    // check.
    QByteArray out;
    Append(out, header);
    for (const uint32_t code : codes)
        Append(out, code);
    for (const Row& row : rows)
        Append(out, row);
    for (const City& city : cities)
        Append(out, city);
    for (const Office& office : offices)
        Append(out, office);
    out.append(reinterpret_cast<const char*>(pool.units().utf16()), pool.units().size() * 2);
    return out;
}

}  // namespace quenby::postal
