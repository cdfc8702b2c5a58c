#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "suite/AddressRecord.h"

namespace quenby {

// Reads the entry files of a batch on a thread of its own, a few entries ahead of the print,
// so that the disk and the decoding of the next entries overlap the layout of this one. At
// most kAhead records wait at once, so a group of any size takes the same memory.
class EntryReadAhead {
public:
    static constexpr int kAhead = 32;

    // The files of the places first, first + 1, ... in the order they are taken; an empty path
    // is a place with no file to read.
    EntryReadAhead(int first, QStringList paths);
    ~EntryReadAhead();
    EntryReadAhead(const EntryReadAhead&) = delete;
    EntryReadAhead& operator=(const EntryReadAhead&) = delete;

    // The record at this place, as AddressRecord::readFile gives it, waiting until it is read;
    // the places before it are passed over. False for a place already passed, before the first
    // or past the last: the caller reads that file itself.
    bool take(int place, std::optional<AddressRecord>& record);

private:
    void readAll();

    const int m_first;
    const QStringList m_paths;
    int m_taken = 0;  // counted from first; only the taking thread touches it

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::optional<AddressRecord>> m_ready;
    bool m_stop = false;
    bool m_takerWaits = false;
    std::thread m_reader;
};

}  // namespace quenby
