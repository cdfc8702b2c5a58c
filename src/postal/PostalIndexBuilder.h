#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "postal/PostalEntry.h"

namespace quenby::postal {

// Collects the rows of the postal lists and writes the index file. Rows keep the order they
// were added in within one code; a row that repeats another exactly is written once.
class PostalIndexBuilder {
public:
    // Returns false (and adds nothing) for a code that is not 7 ASCII digits. Texts longer than
    // the index holds are cut; half-width readings become full width.
    bool add(PostalEntry entry);
    void setSource(const QString& source) { m_source = source; }
    qsizetype size() const { return m_entries.size(); }
    // The readings of a place added earlier, for rows that come without them (the large
    // offices' list); empty when the place is not known.
    QString reading(const QString& prefecture, const QString& city = {}, const QString& town = {}) const;

    QByteArray build() const;

private:
    QList<PostalEntry> m_entries;
    QHash<QString, QString> m_readings;  // prefecture, city or town key -> reading
    QString m_source;
};

}  // namespace quenby::postal
