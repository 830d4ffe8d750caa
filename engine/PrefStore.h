#pragma once
// The key-value preference store: prefs.json in the data directory, one JSON object whose
// members are the keys, each a string or an integer. Written atomically (temporary file,
// flush, rename). A file that cannot be read is moved aside, never written over.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PrefStore {
public:
    using Value = std::variant<std::string, int>;

    // The process-wide store the game uses.
    static PrefStore& Instance();

    // Reads DIR/prefs.json (a missing file is an empty store). A damaged file is renamed
    // to prefs.json.unreadable-<time>, logged as an error, and the store starts empty.
    void Open(const std::filesystem::path& dataDir);
    bool IsOpen() const { return !_file.empty(); }
    const std::filesystem::path& FilePath() const { return _file; }
    // Where the last damaged file was moved, empty when none.
    const std::filesystem::path& MovedAsidePath() const { return _movedAside; }

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes now if anything changed. False (and logged) when the write failed; the
    // change stays pending and is tried again.
    bool Save();
    // Called every frame with the real-time clock: flushes at most once a second while changed.
    void Tick(double realtimeSeconds);
    bool IsDirty() const { return _dirty; }

    // Drops everything in memory and forgets the file (tests).
    void Close();

    // The default data directory: $XDG_DATA_HOME/skyvane or ~/.local/share/skyvane.
    static std::filesystem::path DefaultDataDir();

private:
    std::map<std::string, Value> _values;
    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    bool _dirty = false;
    double _lastFlush = -1e9;
};

} // namespace engine
