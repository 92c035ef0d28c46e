#pragma once

#include "clock.h"
#include "companionfile.h"
#include "paths.h"
#include "prompts.h"
#include "sessionstate.h"
#include "storesetting.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace rw {

// Owns the connection to the show database for the life of the process, runs
// the start-up sequence (folders, connection, table checks, first-use
// preferences, register repair, data conversions, schema upgrade) and keeps
// the process-wide state. Row rules live in their own services, which take
// the data store for its connection, prompts, clock and state.
class DataStore {
public:
    DataStore(Prompts &prompts, const Clock &clock);
    ~DataStore();
    DataStore(const DataStore &) = delete;
    DataStore &operator=(const DataStore &) = delete;

    // Runs the whole start-up. On failure the user has been told (through
    // the prompts) and the reason is returned in *failure.
    bool open(const DataPaths &paths, QString *failure = nullptr);
    // True when the last start found that the previous session had been
    // interrupted and checked every table and index in full.
    bool lastStartCheckedInFull() const { return m_fullCheckDone; }
    void close();

    // Reports the progress of long checks: `done` of `total` steps, with the
    // table being checked (empty when finished).
    using Progress = std::function<void(int done, int total, const QString &table)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Checks every page of every table and index, and the tables against
    // their description. Returns what was found; empty when all is well.
    QString checkInFull();

    bool isOpen() const { return m_open; }

    // The show database on a server rather than the data folder's file; set
    // before open(). Without it the store is the SQLite file.
    void setStoreSetting(const StoreSetting &setting) { m_storeSetting = setting; }
    const StoreSetting &storeSetting() const { return m_storeSetting; }
    // Which store is in use, for the user (never a password).
    QString storeDescription() const { return m_storeSetting.describe(m_paths); }

    // Asked, before a new show database is laid down, when the data folder
    // holds the tables of an older data folder; answers whether they are to
    // be imported once the store is open. Without an offer the start only
    // says what it found.
    using OlderFolderOffer = std::function<bool(const QString &dataFolder, const QStringList &files)>;
    void setOlderFolderOffer(OlderFolderOffer offer) { m_olderFolderOffer = std::move(offer); }
    // True when this start laid down a new database and the offer was taken.
    bool olderFolderAccepted() const { return m_olderFolderAccepted; }

    QSqlDatabase db() const;
    const DataPaths &paths() const { return m_paths; }
    Prompts &prompts() const { return m_prompts; }
    const Clock &clock() const { return m_clock; }
    SessionState &state() { return m_state; }
    const SessionState &state() const { return m_state; }
    const PreferenceValues &preferences() const { return m_state.preferences; }

    // Files kept beside the show database, attached before open(): each is
    // opened during the start-up, after the preferences, and closed with the
    // store. A file that cannot be used stays closed; the program runs on.
    void attach(std::unique_ptr<CompanionFile> file) { m_companions.push_back(std::move(file)); }
    // The attached file of a kind, or nullptr when none is attached.
    template<typename File>
    File *companion()
    {
        for (const auto &file : m_companions) {
            if (auto *found = dynamic_cast<File *>(file.get()))
                return found;
        }
        return nullptr;
    }
    template<typename File>
    const File *companion() const
    {
        return const_cast<DataStore *>(this)->companion<File>();
    }

    // ReadPreferences: reload the preference values from the Preferences row.
    void readPreferences();

    // Windows register an unposted edit on a table ("Edit" or "Insert") so
    // that the tables status can show it; an empty state removes it.
    void setEditState(const QString &table, const QString &state);
    QString editState(const QString &table) const; // "Browse" when none

    // The help topic of the integrity check failure at start-up.
    static constexpr int kIntegrityHelpTopic = 7289;

private:
    bool connect(QString *failure);
    bool connectServer(QString *failure);
    bool activateTables(bool fullCheck, QString *failure);
    QString checkTableInFull(const QString &table) const;
    bool checkSchema(bool beforeUpgrade, QString *failure);
    void reportIntegrityFailure(const QString &table, const QString &engineMessage, QString *failure);
    void applyFirstUsePreferences();
    void ensureViews();

    Prompts &m_prompts;
    OlderFolderOffer m_olderFolderOffer;
    bool m_olderFolderAccepted = false;
    const Clock &m_clock;
    DataPaths m_paths;
    SessionState m_state;
    QString m_connectionName;
    StoreSetting m_storeSetting;
    bool m_open = false;
    bool m_fullCheckDone = false;
    QHash<QString, QString> m_editStates;
    std::vector<std::unique_ptr<CompanionFile>> m_companions;
    Progress m_progress;
};

} // namespace rw
