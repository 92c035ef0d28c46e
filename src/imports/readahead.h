#pragma once

#include "folderimport.h"
#include "paradoxtable.h"

#include <QVariantList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rw::imports {

// A row of an old table made ready for the insert.
struct PreparedRow {
    QVariantList raw;              // as read, for naming the row
    QVariantList values;           // in the INSERT's order; texts as UTF-8
    QList<ImportProblem> problems; // values the database refuses
};
using Prepare = std::function<void(const QVariantList &raw, PreparedRow &out)>;

// Reads and checks a table on a thread of its own, a few hundred rows ahead
// of the inserts, so that decoding the old file and writing the database
// share the machine's cores. The queue is bounded: memory does not grow with
// the table.
class ReadAhead {
public:
    ReadAhead(ParadoxTable &table, Prepare prepare)
        : m_table(table), m_prepare(std::move(prepare)), m_thread([this] { run(); })
    {
    }

    ~ReadAhead()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // The next rows in order; false once the table has been read.
    bool next(std::vector<PreparedRow> &batch)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_done; });
        if (m_queue.empty())
            return false;
        batch = std::move(m_queue.front());
        m_queue.pop_front();
        m_changed.notify_all();
        return true;
    }

    // After next() has returned false: whether the whole table was read.
    bool succeeded(QString *error)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        *error = m_error;
        return m_ok;
    }

private:
    static constexpr size_t kBatchRows = 256;
    static constexpr size_t kBatchesAhead = 8;

    bool push(std::vector<PreparedRow> &batch)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.size() < kBatchesAhead || m_stop; });
        if (m_stop)
            return false;
        m_queue.push_back(std::move(batch));
        batch = {};
        batch.reserve(kBatchRows);
        m_changed.notify_all();
        return true;
    }

    void run()
    {
        std::vector<PreparedRow> batch;
        batch.reserve(kBatchRows);
        QString error;
        bool ok = m_table.readAll(
            [&](const QVariantList &values) {
                batch.emplace_back();
                m_prepare(values, batch.back());
                return batch.size() < kBatchRows || push(batch);
            },
            &error);
        if (ok && !batch.empty())
            ok = push(batch);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ok = ok;
        m_error = error;
        m_done = true;
        m_changed.notify_all();
    }

    ParadoxTable &m_table;
    Prepare m_prepare;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<PreparedRow>> m_queue;
    bool m_stop = false;
    bool m_done = false;
    bool m_ok = false;
    QString m_error;
    std::thread m_thread; // last: starts once everything above is ready
};


} // namespace rw::imports
