#pragma once
// The key-value preference store: prefs.json in the data directory, one JSON object whose
// members are the keys, each a string or an integer. Written atomically (a temporary file of
// its own, flushed to disk, renamed over the old one).
//
// What the store never does: write over, move or delete a file it could not read (a read error
// leaves the file where it is and the store runs without saving); lose a readable key because
// another one is damaged; race a second running copy of the game (the data directory is locked,
// the second copy runs read-only). Everything that goes wrong is kept as a Problem until someone
// takes it to tell the player.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace engine {

class PrefStore {
public:
    using Value = std::variant<std::string, int>;

    // A real save is about 90 KB; a file larger than this is not one (kept aside as damaged).
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;
    // Nesting deeper than this is refused before parsing (the store itself is one level deep).
    static constexpr int MAX_DEPTH = 64;
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr const char* LOCK_NAME = "prefs.lock";
    // Where saves go while a damaged prefs.json cannot be set aside: FILE_NAME + this + stamp.
    static constexpr const char* FALLBACK_MARK = ".new-";
    // A damaged file (or a copy of one) is kept as FILE_NAME + this + stamp.
    static constexpr const char* ASIDE_MARK = ".unreadable-";

    // Something the player should hear about.
    struct Problem {
        enum class Kind {
            UNREADABLE,   // the file could not be read; it stays untouched and nothing is saved
            DAMAGED,      // the file is not a store; kept aside (or in place), the store starts empty
            KEYS_DROPPED, // some keys were damaged and dropped; the original was kept as a copy
            IN_USE,       // another running copy holds the data directory; nothing is saved
            WRITE_FAILED, // a save did not reach the disk; the changes stay in memory
        };
        Kind What;
        std::string Reason;            // the system's or the reader's words
        std::filesystem::path File;    // the file concerned
        std::filesystem::path Kept;    // where the player's old data lies now
        std::vector<std::string> Keys; // KEYS_DROPPED: the keys that were dropped
    };

    // Result of reading a whole file.
    struct FileRead {
        enum class Status { OK, MISSING, FAILED, TOO_LARGE };
        Status State = Status::OK;
        std::string Text;
        std::string Reason; // FAILED: the system's reason
    };

    // The file operations the store goes through. Tests replace single members to inject the
    // failures a real file system cannot be made to give on demand (a read error as root, a
    // refused rename, a full disk); the defaults are the real ones.
    struct FileOps {
        // Reads at most `maxBytes` (+1 to tell a larger file); may throw std::bad_alloc.
        std::function<FileRead(const std::filesystem::path&, size_t maxBytes)> Read;
        // Creates `path` (which must not exist), writes `text` and forces it to disk.
        std::function<std::error_code(const std::filesystem::path&, std::string_view text)> WriteNew;
        std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>
            Rename;
        std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>
            Copy;
    };
    static FileOps RealFileOps();

    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The process-wide store the game uses.
    static PrefStore& Instance();

    // Takes the data directory's lock and reads the newest intact save in DIR (prefs.json or a
    // fallback the store wrote; a missing file is an empty store). See the file comment for what
    // happens to a file that cannot be read or is damaged.
    void Open(const std::filesystem::path& dataDir);
    // Takes the data directory's lock alone, before anything else in it is touched (the log); a
    // later Open of the same directory keeps it. IN_USE: another running copy holds it (Open
    // then runs read-only and says so); UNAVAILABLE: no lock can be made there at all.
    enum class LockState { HELD, IN_USE, UNAVAILABLE };
    LockState Lock(const std::filesystem::path& dataDir);
    bool IsOpen() const { return !_dir.empty(); }
    // The file saves go to (prefs.json, or a fallback beside it); empty when nothing is saved.
    const std::filesystem::path& FilePath() const { return _file; }
    // Where the last damaged file (or its copy) was set aside, empty when none.
    const std::filesystem::path& MovedAsidePath() const { return _movedAside; }
    // True when this session must not save (the file could not be read, or the directory is in
    // use by another running copy): Save() refuses, and that is not a new failure.
    bool IsReadOnly() const { return _readOnly; }

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes now if anything changed. False when the write failed (the change stays pending and
    // is tried again; each distinct failure is logged once, with the system's reason) or when the
    // store is read-only.
    bool Save();
    // Called every frame with the real-time clock: flushes at most once a second while changed.
    void Tick(double realtimeSeconds);
    bool IsDirty() const { return _dirty; }

    // Problems not yet taken, oldest first; taking them empties the list.
    std::vector<Problem> TakeProblems();
    bool HasProblems() const { return !_problems.empty(); }
    // The last save failed and has not worked since.
    bool WriteFailing() const { return !_lastFailure.empty(); }

    // Drops everything in memory, releases the lock and forgets the file (tests, a second Open).
    void Close();

    // Replaces the file operations (tests); the real ones again with RealFileOps().
    void SetFileOps(FileOps ops) { _ops = std::move(ops); }
    FileOps& Ops() { return _ops; }

    // The default data directory: $XDG_DATA_HOME/skyvane or ~/.local/share/skyvane.
    static std::filesystem::path DefaultDataDir();

private:
    struct Candidate;
    Candidate Load(const std::filesystem::path& file);
    void AddProblem(Problem problem);
    void TakeLock();
    // The lock's descriptor, or -1 with the reason.
    int AcquireLock(std::error_code& ec) const;
    void RemoveStaleTemporaries();
    std::filesystem::path AsideName() const;
    std::filesystem::path NewFallbackName() const;

    std::map<std::string, Value> _values;
    std::filesystem::path _dir;
    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    std::vector<Problem> _problems;
    FileOps _ops;
    int _lockFd = -1;
    bool _readOnly = false;
    bool _dirty = false;
    double _lastFlush = -1e9;
    // The page's copy of the save into the browser's storage (web build only).
    double _lastPersistCheck = -1e9;
    bool _persistFailing = false;
    uint64_t _tempSerial = 0;
    // The failure last logged, so one that repeats is logged once.
    std::string _lastFailure;
};

} // namespace engine
