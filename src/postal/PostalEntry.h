#pragma once

#include <QString>

namespace quenby::postal {

// One row of the postal lists: a code and the place it belongs to. A large office has a code of
// its own and brings its street and name.
struct PostalEntry {
    QString code;  // 7 digits
    QString prefecture;
    QString city;
    QString town;
    QString street;  // large offices only
    QString office;  // large offices only
    QString prefectureReading;  // full-width katakana
    QString cityReading;
    QString townReading;

    bool isOffice() const { return !office.isEmpty(); }
    // "123-4567"
    QString formattedCode() const { return code.left(3) + QLatin1Char('-') + code.mid(3); }
    // prefecture + city + town, as the address line takes it
    QString address() const { return prefecture + city + town; }
    bool operator==(const PostalEntry&) const = default;
};

}  // namespace quenby::postal
