#pragma once

#include <cstdint>

namespace quenby::postal {

// The postal index file, little-endian, every section aligned to 4 bytes:
//
//   header        Header
//   codes         entryCount x uint32, the 7-digit codes ascending (a code with several towns
//                 or offices repeats)
//   rows          entryCount x Row, in the order of the codes
//   cities        cityCount x City
//   offices       officeCount x Office
//   pool          poolUnits x UTF-16 code units, every text of the index once
//
// A text is a StringRef into the pool: the offset in code units in the upper 24 bits, the length
// in the lower 8. Readings are full-width katakana.
inline constexpr char kMagic[4] = {'Q', 'B', 'P', 'I'};
inline constexpr uint32_t kFormatVersion = 1;
inline constexpr uint32_t kMaxStringLength = 255;
inline constexpr uint32_t kMaxPoolUnits = 1u << 24;
inline constexpr uint16_t kNoOffice = 0;

struct Header {
    char magic[4];
    uint32_t version;
    uint32_t entryCount;
    uint32_t cityCount;
    uint32_t officeCount;
    uint32_t poolUnits;
    uint32_t source;  // StringRef: where the data came from and its date
    uint32_t reserved[9];
};
static_assert(sizeof(Header) == 64);

struct Row {
    uint16_t city;    // index into cities
    uint16_t office;  // 1 + index into offices, or kNoOffice
    uint32_t town;
    uint32_t townReading;
};
static_assert(sizeof(Row) == 12);

struct City {
    uint32_t prefecture;
    uint32_t prefectureReading;
    uint32_t name;
    uint32_t reading;
};
static_assert(sizeof(City) == 16);

// A large office with a code of its own: the street and number, and the office's name.
struct Office {
    uint32_t street;
    uint32_t name;
};
static_assert(sizeof(Office) == 8);

inline constexpr uint32_t RefOffset(uint32_t ref) { return ref >> 8; }
inline constexpr uint32_t RefLength(uint32_t ref) { return ref & 0xFF; }

}  // namespace quenby::postal
