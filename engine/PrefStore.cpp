#include "engine/PrefStore.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// On a page the data directory is the browser's IndexedDB (web/pre.js mounts it and loads it
// before the game starts). The files live in memory; a sync copies what changed into the
// database in one transaction, so the stored save is the old one or the new one, whole. A save
// made while a sync runs is synced right after it.
// clang-format off
EM_JS(int, skyvane_save_in_use, (), { return Module.skyvaneSaveInUse ? 1 : 0; });
EM_JS(void, skyvane_persist, (), {
    const p = Module.skyvanePersist || (Module.skyvanePersist = { running: false, again: false, failure: "" });
    if (p.running) { p.again = true; return; }
    p.running = true;
    FS.syncfs(false, (error) => {
        p.running = false;
        p.failure = error ? String(error && error.message ? error.message : error) || "IndexedDB refused" : "";
        if (p.again) { p.again = false; _skyvane_persist_again(); }
    });
});
EM_JS(int, skyvane_persist_busy, (), { return Module.skyvanePersist && Module.skyvanePersist.running ? 1 : 0; });
EM_JS(char*, skyvane_persist_failure, (), {
    const p = Module.skyvanePersist;
    if (!p || p.running || !p.failure) return 0;
    const n = lengthBytesUTF8(p.failure) + 1;
    const out = _malloc(n);
    stringToUTF8(p.failure, out, n);
    return out;
});
// clang-format on
extern "C" EMSCRIPTEN_KEEPALIVE void skyvane_persist_again() {
    skyvane_persist();
}
#endif

namespace engine {
namespace fs = std::filesystem;

// Built on the first call and destroyed at process exit. The destructor only gives up the lock and
// does not save, so pending changes need a Save before shutdown.
PrefStore& PrefStore::Instance() {
    static PrefStore store;
    return store;
}

fs::path PrefStore::DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    return "/save"; // the page's IndexedDB folder
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "skyvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "skyvane";
    return fs::current_path() / "skyvane-data";
}

namespace {
// Local time down to the second, so two calls within one second give the same text. AsideName and
// NewFallbackName add a number for that reason.
std::string Stamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Must run straight after the failed call: a close or a log call in between may overwrite errno.
std::error_code LastError() {
    return {errno, std::system_category()};
}

// Reads to the end of the file instead of trusting the size reported at the start. A missing file
// gets its own status because Open treats it as an empty store, while any other open error makes
// the session read-only.
PrefStore::FileRead ReadWholeFile(const fs::path& path, size_t maxBytes) {
    using Status = PrefStore::FileRead::Status;
    PrefStore::FileRead result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.State = Status::MISSING;
        } else {
            result.State = Status::FAILED;
            result.Reason = LastError().message();
        }
        return result;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the type and size belong to the very file being
    // read even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        result.State = Status::FAILED;
        result.Reason = LastError().message();
    } else if (S_ISDIR(st.st_mode)) {
        result.State = Status::FAILED;
        result.Reason = "it is a directory, not a file";
    } else if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) {
        result.State = Status::TOO_LARGE;
    } else {
        // The reported size is only a hint to avoid regrowing the string. It can be 0 for special
        // files, which is why the loop below checks the limit again.
        result.Text.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            // A signal interrupted the read before any data arrived; that is not an error, so it
            // is simply repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.State = Status::FAILED;
                result.Reason = LastError().message();
                break;
            }
            if (n == 0) break;
            result.Text.append(buf, static_cast<size_t>(n));
            if (result.Text.size() > maxBytes) { // grew while we read, or a special file
                result.State = Status::TOO_LARGE;
                break;
            }
        }
    }
    ::close(fd);
    // Half a file must not pass for a whole one: callers get text only together with the status
    // OK.
    if (result.State != Status::OK) result.Text.clear();
    return result;
}

// Relies on O_EXCL: an existing file is never opened or truncated but reported as file_exists,
// which Save uses to try another name. On a later error the partly written file stays behind, and
// removing it is up to the caller.
std::error_code WriteNewFile(const fs::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    std::error_code ec;
    size_t done = 0;
    while (done < text.size() && !ec) {
        // A write may take fewer bytes than asked, so each round continues at `done` until the
        // whole text is out.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            ec = LastError();
        else
            done += static_cast<size_t>(n);
    }
    // Has to happen before the caller's rename. Otherwise the new name could reach the disk ahead
    // of the contents, and a power loss would leave an empty or cut-off save.
    if (!ec && ::fsync(fd) != 0) ec = LastError();
    // Some file systems report a write error only on close, so it counts as a failure too, but it
    // does not replace an earlier error.
    if (::close(fd) != 0 && !ec) ec = LastError();
    return ec;
}

// The rename itself is made durable by flushing the directory (best effort).
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Deepest nesting of arrays and objects, counted outside strings; stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // Brackets inside strings do not count: {"a":"[[["} has depth 1. An escaped quote does not end
    // a string, so the character after a backslash is skipped whatever it is.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stops at the first level past the limit: with a limit of 64 the result is at most
            // 65, which is enough for the caller to refuse the text.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The keys of a store text. False (with why) when the text is not a store at all; otherwise the
// readable keys are in `out` and the unreadable ones named in `dropped`.
bool ParseStore(const std::string& text, std::map<std::string, PrefStore::Value>& out,
                std::vector<std::pair<std::string, std::string>>& dropped, std::string& why) {
    if (NestingDepth(text, PrefStore::MAX_DEPTH) > PrefStore::MAX_DEPTH) {
        why = "nested deeper than " + std::to_string(PrefStore::MAX_DEPTH) + " levels";
        return false;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of being thrown.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_number_integer() && value.is_number_unsigned()) {
            // The parser stores non-negative integers as unsigned and negative ones as signed, so
            // each kind has its own range check. 2147483647 is kept, while 2147483648 is dropped
            // rather than wrapped to a negative number.
            auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(INT32_MAX))
                dropped.emplace_back(key, "an integer out of range");
            else
                out[key] = static_cast<int>(v);
        } else if (value.is_number_integer()) {
            auto v = value.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX)
                dropped.emplace_back(key, "an integer out of range");
            else
                out[key] = static_cast<int>(v);
        } else {
            // Catches null, booleans, arrays, objects and floating-point numbers. 5.0 is dropped
            // too, since the parser makes it a float, and so is an integer too large for 64 bits.
            dropped.emplace_back(key, std::string(value.type_name()) + ", neither a string nor an integer");
        }
    }
    return true;
}

// Builds the text for the log and the problem, for example: 'a' (null, neither a string nor an
// integer), 'b' (an integer out of range).
std::string Describe(const std::vector<std::pair<std::string, std::string>>& dropped) {
    std::string out;
    for (const auto& [key, why] : dropped) {
        if (!out.empty()) out += ", ";
        out += "'" + key + "' (" + why + ")";
    }
    return out;
}
} // namespace

PrefStore::FileOps PrefStore::RealFileOps() {
    FileOps ops;
    ops.Read = ReadWholeFile;
    ops.WriteNew = WriteNewFile;
    ops.Rename = [](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        // On POSIX a rename replaces an existing target in one step, so a reader of prefs.json
        // sees either the old save or the new one, never a mixture.
        fs::rename(from, to, ec);
        return ec;
    };
    // A byte-for-byte copy that is on the disk before anything is written over the original.
    ops.Copy = [](const fs::path& from, const fs::path& to) -> std::error_code {
        // Holds the whole file in memory under the same size limit as loading. The target must not
        // exist yet, because WriteNewFile refuses to overwrite.
        FileRead read = ReadWholeFile(from, MAX_FILE_BYTES);
        if (read.State == FileRead::Status::FAILED || read.State == FileRead::Status::MISSING)
            return std::make_error_code(std::errc::io_error);
        if (read.State == FileRead::Status::TOO_LARGE) return std::make_error_code(std::errc::file_too_large);
        return WriteNewFile(to, read.Text);
    };
    return ops;
}

PrefStore::PrefStore() : _ops(RealFileOps()) {}

PrefStore::~PrefStore() {
    if (_lockFd >= 0) ::close(_lockFd);
}

// What one file on disk holds.
struct PrefStore::Candidate {
    // The state decides what Open may do with prefs.json. DAMAGED means the content is known not
    // to be a store, so it may be moved aside. UNREADABLE means the content is unknown, so it must
    // stay put and saving stops. PARTIAL means some keys were dropped and the rest are good.
    enum class State { MISSING, INTACT, PARTIAL, DAMAGED, UNREADABLE };
    fs::path File;
    State Is = State::MISSING;
    std::map<std::string, Value> Values;
    std::vector<std::pair<std::string, std::string>> Dropped; // key, why
    std::string Why;
    fs::file_time_type Time{};
    bool Usable() const { return Is == State::INTACT || Is == State::PARTIAL; }
};

// Changes nothing on disk and reports nothing itself; Open decides what each state leads to. Time
// is filled in only for usable files, the only ones whose age is compared.
PrefStore::Candidate PrefStore::Load(const fs::path& file) {
    Candidate c;
    c.File = file;
    try {
        FileRead read = _ops.Read(file, MAX_FILE_BYTES);
        switch (read.State) {
        case FileRead::Status::MISSING:
            return c;
        case FileRead::Status::FAILED:
            c.Is = Candidate::State::UNREADABLE;
            c.Why = read.Reason;
            return c;
        case FileRead::Status::TOO_LARGE:
            c.Is = Candidate::State::DAMAGED;
            c.Why = "larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MB, which no save is";
            return c;
        case FileRead::Status::OK:
            break;
        }
        if (!ParseStore(read.Text, c.Values, c.Dropped, c.Why)) {
            c.Values.clear();
            c.Is = Candidate::State::DAMAGED;
            return c;
        }
        c.Is = c.Dropped.empty() ? Candidate::State::INTACT : Candidate::State::PARTIAL;
    } catch (const std::bad_alloc&) {
        // Not the file's fault: it may be whole. Left alone like any file that cannot be read.
        c = Candidate{};
        c.File = file;
        c.Is = Candidate::State::UNREADABLE;
        c.Why = "not enough memory to read it";
        return c;
    }
    std::error_code ec;
    // If the time cannot be read, the library returns the earliest possible one, so such a file
    // loses to any save with a known time.
    c.Time = fs::last_write_time(file, ec);
    return c;
}

void PrefStore::AddProblem(Problem problem) {
    _problems.push_back(std::move(problem));
}

std::vector<PrefStore::Problem> PrefStore::TakeProblems() {
    std::vector<Problem> out;
    out.swap(_problems);
    return out;
}

int PrefStore::AcquireLock(std::error_code& ec) const {
#ifdef __EMSCRIPTEN__
    // Another tab of the game holds the browser's lock on the save (the lock file below lives in
    // this page's memory and never blocks): the same as another copy holding the file's lock.
    if (skyvane_save_in_use()) {
        ec = std::make_error_code(std::errc::operation_would_block);
        return -1;
    }
#endif
    fs::path lockFile = _dir / LOCK_NAME;
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        ec = LastError();
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ec = LastError();
        ::close(fd);
        return -1;
    }
    return fd;
}

PrefStore::LockState PrefStore::Lock(const fs::path& dataDir) {
    Close();
    _dir = dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    _lockFd = AcquireLock(ec);
    if (_lockFd >= 0) return LockState::HELD;
    return ec.value() == EWOULDBLOCK ? LockState::IN_USE : LockState::UNAVAILABLE;
}

void PrefStore::TakeLock() {
    std::error_code ec;
    const int fd = AcquireLock(ec);
    if (fd >= 0) {
        _lockFd = fd;
        return;
    }
    if (ec.value() == EWOULDBLOCK) {
        _readOnly = true;
        Log::Error("preferences: {} is in use by another running copy of the game; this one runs read-only "
                   "and saves nothing",
                   _dir.string());
        AddProblem({Problem::Kind::IN_USE, "another running copy of the game is using it", _dir, {}, {}});
    } else {
        // A directory we cannot even create a file in: saving will fail with its own reason.
        Log::Warning("preferences: cannot lock {}: {}", (_dir / LOCK_NAME).string(), ec.message());
    }
}

// Only proposes a name and creates nothing. When the stamped name is taken, -1, -2 and so on are
// appended, so two damaged files set aside in the same second do not collide.
fs::path PrefStore::AsideName() const {
    fs::path primary = _dir / FILE_NAME;
    std::string stamp = Stamp();
    fs::path aside = primary;
    aside += ASIDE_MARK + stamp;
    std::error_code ec;
    for (int i = 1; fs::exists(aside, ec) && i < 1000; ++i) {
        aside = primary;
        aside += ASIDE_MARK + stamp + "-" + std::to_string(i);
    }
    return aside;
}

fs::path PrefStore::NewFallbackName() const {
    fs::path primary = _dir / FILE_NAME;
    std::string stamp = Stamp();
    fs::path name = primary;
    name += FALLBACK_MARK + stamp;
    std::error_code ec;
    for (int i = 1; fs::exists(name, ec) && i < 1000; ++i) {
        name = primary;
        name += FALLBACK_MARK + stamp + "-" + std::to_string(i);
    }
    return name;
}

// Temporary files of a writer that died before its rename (kill -9, power loss). Only the holder
// of the lock removes them: no other writer of ours can be midway. The save they were to replace
// is still whole in prefs.json.
void PrefStore::RemoveStaleTemporaries() {
    const std::string prefix = std::string(FILE_NAME) + ".tmp";
    std::error_code ec;
    // Names are collected first and deleted afterwards, so the directory does not change under the
    // iterator.
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Accepts prefs.json.tmp and prefs.json.tmp-123-4, but not prefs.json.tmpfoo, which Save
        // would never produce.
        if (name.rfind(prefix, 0) == 0 && (name.size() == prefix.size() || name[prefix.size()] == '-') &&
            it->is_regular_file(ec))
            stale.push_back(it->path());
    }
    for (const fs::path& p : stale) {
        fs::remove(p, ec);
        Log::Info("preferences: removed {}, left by a save that never finished", p.string());
    }
}

void PrefStore::Open(const fs::path& dataDir) {
    // The lock Lock() took for this directory is kept: letting go of it, even for a moment, would
    // let another copy in.
    const int held = _lockFd >= 0 && _dir == dataDir ? std::exchange(_lockFd, -1) : -1;
    Close();
    _dir = dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) Log::Error("preferences: cannot create data directory {}: {}", dataDir.string(), ec.message());
    if (held >= 0)
        _lockFd = held;
    else
        TakeLock();

    const fs::path primaryPath = _dir / FILE_NAME;
    if (_lockFd >= 0) RemoveStaleTemporaries();
    Candidate primary = Load(primaryPath);

    // Saves the store wrote under a fallback name while a damaged prefs.json could not be set aside.
    std::vector<Candidate> fallbacks;
    const std::string fallbackPrefix = std::string(FILE_NAME) + FALLBACK_MARK;
    for (fs::directory_iterator it(_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(fallbackPrefix, 0) != 0 || !it->is_regular_file(ec)) continue;
        Candidate c = Load(it->path());
        if (c.Is == Candidate::State::INTACT)
            fallbacks.push_back(std::move(c));
        else
            Log::Warning("preferences: {} is not an intact save ({}); left as it is", it->path().string(),
                         c.Why.empty() ? "damaged keys" : c.Why);
    }

    // The newest intact save wins; prefs.json on a tie.
    const Candidate* source = primary.Usable() ? &primary : nullptr;
    for (const Candidate& c : fallbacks)
        if (!source || c.Time > source->Time) source = &c;
    if (source) _values = source->Values;
    if (source && source != &primary)
        Log::Info("preferences: reading the newest save {}", source->File.string());

    if (primary.Is == Candidate::State::UNREADABLE) {
        // A file we could not read may be perfectly whole: it stays untouched and nothing is saved.
        _readOnly = true;
        Log::Error("!!! preferences: {} cannot be read ({}); it is left untouched and nothing will be saved "
                   "this session !!!",
                   primaryPath.string(), primary.Why);
        AddProblem({Problem::Kind::UNREADABLE, primary.Why, primaryPath, primaryPath, {}});
    }
    if (_readOnly) return; // unreadable, or another copy owns the directory: touch nothing

    _file = primaryPath;
    const bool fromFallback = source && source != &primary;
    if (fromFallback && primary.Is != Candidate::State::MISSING && primary.Is != Candidate::State::DAMAGED)
        _file = source->File; // an older prefs.json stays as it is; saves carry on where the newest is

    if (primary.Is == Candidate::State::DAMAGED) {
        // Never write over what the player had: keep the file under a name that says why.
        fs::path aside = AsideName();
        if (std::error_code rc = _ops.Rename(primaryPath, aside)) {
            _file = fromFallback ? source->File : NewFallbackName();
            Log::Error(
                "!!! preferences: {} is damaged ({}) and could not be moved aside ({}); it is left as it "
                "is and saves go to {} !!!",
                primaryPath.string(), primary.Why, rc.message(), _file.string());
            // Told when it was found; a later start that reads the fallback has nothing new to say.
            if (!fromFallback)
                AddProblem({Problem::Kind::DAMAGED, primary.Why, primaryPath, primaryPath, {}});
        } else {
            _movedAside = aside;
            Log::Error("!!! preferences: {} is damaged ({}); it was moved to {}{} !!!", primaryPath.string(),
                       primary.Why, aside.string(),
                       fromFallback ? "" : " and the game starts with an empty store");
            if (!fromFallback) AddProblem({Problem::Kind::DAMAGED, primary.Why, primaryPath, aside, {}});
        }
    } else if (primary.Is == Candidate::State::PARTIAL && !fromFallback) {
        // The readable keys are kept; the original is copied aside before anything replaces it.
        fs::path copy = AsideName();
        const std::string keys = Describe(primary.Dropped);
        std::vector<std::string> names;
        for (const auto& dropped : primary.Dropped)
            names.push_back(dropped.first);
        if (std::error_code rc = _ops.Copy(primaryPath, copy)) {
            std::error_code ignored;
            fs::remove(copy, ignored);
            _file = NewFallbackName();
            Log::Error(
                "!!! preferences: {}: dropped the damaged keys {}; the original could not be copied aside "
                "({}), so it is left as it is and saves go to {} !!!",
                primaryPath.string(), keys, rc.message(), _file.string());
            AddProblem({Problem::Kind::KEYS_DROPPED, keys, primaryPath, primaryPath, names});
        } else {
            _movedAside = copy;
            Log::Error("!!! preferences: {}: dropped the damaged keys {}; every other key was kept and the "
                       "original was copied to {} !!!",
                       primaryPath.string(), keys, copy.string());
            AddProblem({Problem::Kind::KEYS_DROPPED, keys, primaryPath, copy, names});
        }
    }
    // The readable keys are written back at the next flush (the original is kept), so the next
    // start neither finds the damage again nor copies it aside once more.
    if (primary.Is == Candidate::State::PARTIAL && !fromFallback) _dirty = true;
}

void PrefStore::Close() {
    // Leaves the file operations and the temporary-file counter alone, so injected operations
    // survive a second Open and temporary names do not start over.
    if (_lockFd >= 0) ::close(_lockFd); // also releases the lock
    _lockFd = -1;
    _values.clear();
    _dir.clear();
    _file.clear();
    _movedAside.clear();
    _problems.clear();
    _readOnly = false;
    _dirty = false;
    _lastFlush = -1e9;
    _lastFailure.clear();
}

bool PrefStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    // A key holding the other type counts as absent: nothing is converted, so a stored 5 read as a
    // string gives the fallback. GetInt does the same the other way round.
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int PrefStore::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    // Replaces whatever the key held, even an integer. Storing an equal value still marks the
    // store dirty and causes a write.
    _values[key] = value;
    _dirty = true;
}

void PrefStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
    _dirty = true;
}

void PrefStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) _dirty = true;
}

void PrefStore::DeleteAll() {
    // Checked before clearing, so emptying an already empty store does not cause a write.
    if (!_values.empty()) _dirty = true;
    _values.clear();
}

bool PrefStore::Save() {
    if (!_dirty) return true;
    if (_readOnly) return false; // said when the store was opened
    if (_dir.empty()) {
        Log::Warning("preferences: no data directory open; changes stay in memory");
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : _values) {
        if (auto s = std::get_if<std::string>(&value))
            doc[key] = *s;
        else
            doc[key] = std::get<int>(value);
    }
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');

    std::string failure, reason;
    std::error_code ec;
    if (text.size() > MAX_FILE_BYTES) {
        // The reader would call it damaged and start afresh: the file on disk, the last save
        // that fits, stays what the next start reads.
        failure = fmt::format("the save would be {:.1f} MB, more than the {} MB a save may be",
                              double(text.size()) / (1 << 20), MAX_FILE_BYTES >> 20);
        reason = failure;
    } else if (fs::is_directory(_file, ec)) {
        failure = _file.string() + " is a directory, not a file";
        reason = "it is a directory, not a file";
    } else {
        // A name no other writer uses, so two writers never share a temporary file.
        fs::path tmp;
        for (int attempt = 0; attempt < 100; ++attempt) {
            tmp = _file;
            tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++_tempSerial);
            ec = _ops.WriteNew(tmp, text);
            if (ec != std::errc::file_exists) break;
        }
        // Every name taken means the temporary file is another writer's: never ours to remove.
        const bool ours = ec != std::errc::file_exists;
        if (!ec) ec = _ops.Rename(tmp, _file);
        if (ec) {
            failure = "saving " + _file.string() + " failed: " + ec.message();
            if (ours) {
                std::error_code ignored;
                fs::remove(tmp, ignored);
            }
        }
    }
    if (!failure.empty()) {
        // Tried again every second: each distinct failure is logged and told once.
        if (failure != _lastFailure) {
            Log::Error("preferences: {}; the changes stay in memory and saving is tried again", failure);
            AddProblem({Problem::Kind::WRITE_FAILED, ec ? ec.message() : reason, _file, {}, {}});
            _lastFailure = failure;
        }
        return false;
    }
    SyncDirectory(_file.parent_path());
#ifdef __EMSCRIPTEN__
    skyvane_persist();
#endif
    if (!_lastFailure.empty()) Log::Info("preferences: saving {} works again", _file.string());
    _lastFailure.clear();
    _dirty = false;
    return true;
}

void PrefStore::Tick(double realtimeSeconds) {
#ifdef __EMSCRIPTEN__
    // A sync that failed is told once and tried again each second; the save stays in memory.
    if (!_readOnly && realtimeSeconds - _lastPersistCheck >= 1.0) {
        _lastPersistCheck = realtimeSeconds;
        if (char* failure = skyvane_persist_failure()) {
            std::string reason = failure;
            std::free(failure);
            if (!_persistFailing) {
                _persistFailing = true;
                Log::Error("preferences: the browser did not store the save ({}); it stays in this page and "
                           "storing is tried again",
                           reason);
                AddProblem({Problem::Kind::WRITE_FAILED, reason, _file, {}, {}});
            }
            skyvane_persist();
        } else if (_persistFailing && !skyvane_persist_busy()) {
            _persistFailing = false;
            Log::Info("preferences: the browser stores the save again");
        }
    }
#endif
    if (!_dirty || _readOnly || realtimeSeconds - _lastFlush < 1.0) return;
    _lastFlush = realtimeSeconds;
    Save();
}

} // namespace engine
