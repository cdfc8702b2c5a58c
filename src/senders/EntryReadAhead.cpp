/*
 * Reads records on a background thread into a shared queue that the printing thread drains in
 * order. readAll pushes one record per path and pauses once kAhead are waiting, until half are
 * taken. take pops records up to the place asked for, dropping earlier ones and waiting while the
 * queue is empty. m_mutex guards the queue and both flags.
 */
#include "senders/EntryReadAhead.h"

namespace quenby {

EntryReadAhead::EntryReadAhead(int first, QStringList paths) : m_first(first), m_paths(std::move(paths))
{
    m_reader = std::thread([this] { readAll(); });
}

EntryReadAhead::~EntryReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    // Join waits for any file read in progress; m_stop ends the loop at its next check.
    m_reader.join();
}

void EntryReadAhead::readAll()
{
    for (const QString& path : m_paths) {
        {
            // Once full, the reader sleeps until half is taken, not once per record.
            std::unique_lock lock(m_mutex);
            if (m_ready.size() >= size_t(kAhead))
                m_changed.wait(lock, [this] { return m_stop || m_ready.size() <= size_t(kAhead / 2); });
            if (m_stop)
                return;
        }
        // Read outside the lock: the print takes what is ready meanwhile.
        std::optional<AddressRecord> record = path.isEmpty() ? std::nullopt : AddressRecord::readFile(path);
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            m_ready.push_back(std::move(record));
            wake = m_takerWaits;
        }
        if (wake)
            m_changed.notify_all();
    }
}

bool EntryReadAhead::take(int place, std::optional<AddressRecord>& record)
{
    // With first 10, place 13 gives index 3; once m_taken is 4, that place is already passed and
    // false is returned.
    const qsizetype index = qsizetype(place) - m_first;
    if (index < m_taken || index >= m_paths.size())
        return false;
    std::unique_lock lock(m_mutex);
    while (m_taken <= index) {
        if (m_ready.empty()) {
            m_takerWaits = true;
            m_changed.wait(lock, [this] { return !m_ready.empty(); });
            m_takerWaits = false;
        }
        record = std::move(m_ready.front());
        m_ready.pop_front();
        ++m_taken;
        if (m_ready.size() == size_t(kAhead / 2))
            m_changed.notify_all();
    }
    return true;
}

}  // namespace quenby
