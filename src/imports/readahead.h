#pragma once

#include "bulkinsert.h"
#include "folderimport.h"
#include "paradoxtable.h"

#include <QVariantList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rw::imports {

// Rows of an old table made ready for the insert, a few hundred at a time.
struct PreparedBatch {
    struct Row {
        size_t record = 0;             // where its bytes start in `records`
        QList<ImportProblem> problems; // values the database refuses
    };
    std::vector<Row> rows;
    std::string records;            // the rows' records as read, for naming a row the insert refuses
    std::vector<BoundValue> values; // each row's values in the INSERT's order, row after row
    std::string text;               // the texts of those values, UTF-8, one after another

    // Empties the batch but keeps its memory for the next rows.
    void clear()
    {
        rows.clear();
        records.clear();
        values.clear();
        text.clear();
    }
};
// Appends a record read from the old table to the batch: its bytes, its
// converted values and its problems.
using Prepare = std::function<void(const char *record, PreparedBatch &batch)>;

// Reads and checks a table on a thread of its own, a few batches ahead of the
// inserts, so that decoding the old file and writing the database share the
// machine's cores. Batches the inserts are done with go back to the reading
// thread, which empties and refills them: the inserting thread neither
// allocates nor frees. The number of batches is bounded: memory does not grow
// with the table. Reading starts at once, so a ReadAhead made for the next
// table fills while the inserting thread builds the current table's indexes.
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

    // The next rows in order, valid until the next call; nullptr once the
    // table has been read.
    const PreparedBatch *next()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_current)
            m_spent.push_back(std::move(m_current));
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_done; });
        if (m_queue.empty())
            return nullptr;
        m_current = std::move(m_queue.front());
        m_queue.pop_front();
        return m_current.get();
    }

    // After next() has returned nullptr: whether the whole table was read.
    bool succeeded(QString *error)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        *error = m_error;
        return m_ok;
    }

private:
    using Batch = std::unique_ptr<PreparedBatch>;
    static constexpr size_t kBatchRows = 256;
    // Enough for the next table to be well under way while the indexes of a
    // large one are built (a few MB).
    static constexpr size_t kBatches = 64;

    // Hands the filled batch over and takes an empty one; false when the
    // reading is to stop.
    bool push(Batch &batch)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_made < kBatches || !m_spent.empty() || m_stop; });
        if (m_stop)
            return false;
        m_queue.push_back(std::move(batch));
        m_changed.notify_all();
        if (!m_spent.empty()) {
            batch = std::move(m_spent.back());
            m_spent.pop_back();
        } else {
            batch = std::make_unique<PreparedBatch>();
            ++m_made;
        }
        lock.unlock();
        batch->clear(); // the rows' values are freed on this thread
        return true;
    }

    void run()
    {
        Batch batch = std::make_unique<PreparedBatch>();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_made;
        }
        QString error;
        bool ok = m_table.readRecords(
            [&](const char *record) {
                m_prepare(record, *batch);
                return batch->rows.size() < kBatchRows || push(batch);
            },
            &error);
        if (ok && !batch->rows.empty())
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
    std::deque<Batch> m_queue; // filled, waiting for the inserts
    std::vector<Batch> m_spent; // inserted, waiting to be refilled
    Batch m_current;            // being inserted
    size_t m_made = 0;
    bool m_stop = false;
    bool m_done = false;
    bool m_ok = false;
    QString m_error;
    std::thread m_thread; // last: starts once everything above is ready
};

} // namespace rw::imports
