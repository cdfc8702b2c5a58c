#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "postal/PostalEntry.h"

namespace quenby::postal {

// The postal index file opened for reading: mapped into memory, so opening reads only its
// header; a damaged file answers with fewer or emptier entries, never out of its bounds.
class PostalIndex {
public:
    // Nothing, and the reason in the program's words, when the file is missing or not an index.
    static std::unique_ptr<PostalIndex> open(const QString& path, QString* error);
    // The same from bytes in memory (kept by the index).
    static std::unique_ptr<PostalIndex> fromBytes(const QByteArray& bytes, QString* error);
    ~PostalIndex();
    PostalIndex(const PostalIndex&) = delete;
    PostalIndex& operator=(const PostalIndex&) = delete;

    qsizetype size() const { return m_entryCount; }
    // Where the data came from and its date.
    QString source() const;
    PostalEntry entry(qsizetype i) const;
    QString code(qsizetype i) const;

    // The entries of a code (7 digits) or of every code beginning with a prefix (fewer digits),
    // ascending.
    QList<qsizetype> lookup(QStringView digits) const;
    // The entries whose prefecture + city + town + street, or office name, or reading contains
    // the text (compared in the search form), ascending by code; at most limit when limit >= 0.
    QList<qsizetype> search(const QString& text, qsizetype limit = -1) const;
    // What a typed query (a code, a prefix or part of an address) finds.
    QList<qsizetype> find(const QString& query, qsizetype limit = -1) const;
    // Whether the code (7 digits, with or without hyphen) is one of the address's: the address
    // begins with the prefecture (which may be left out), city and town of one of its entries.
    bool belongsTo(const QString& code, const QString& address) const;

private:
    PostalIndex() = default;
    bool attach(const char* data, qsizetype size, QString* error);
    uint32_t codeAt(qsizetype i) const;
    QStringView text(uint32_t ref) const;
    // Appends the text in the search form.
    void appendForm(std::u16string& out, uint32_t ref) const;

    QByteArray m_bytes;     // when made from bytes
    void* m_map = nullptr;  // when mapped
    qsizetype m_mapSize = 0;
    const char* m_codes = nullptr;
    const char* m_rows = nullptr;
    const char* m_cities = nullptr;
    const char* m_offices = nullptr;
    const char16_t* m_pool = nullptr;
    qsizetype m_entryCount = 0;
    uint32_t m_cityCount = 0;
    uint32_t m_officeCount = 0;
    uint32_t m_poolUnits = 0;
    uint32_t m_source = 0;
};

}  // namespace quenby::postal
