#include "engine/PrefStore.h"

#include "engine/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

PrefStore& PrefStore::Instance() {
    static PrefStore store;
    return store;
}

fs::path PrefStore::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "skyvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "skyvane";
    return fs::current_path() / "skyvane-data";
}

namespace {
std::string Stamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Parses the whole text; false when it is not an object of strings and integers.
bool ParseStore(const std::string& text, std::map<std::string, PrefStore::Value>& out, std::string& why) {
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
        } else if (value.is_number_integer()) {
            auto v = value.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) {
                why = "key '" + key + "' holds an integer out of range";
                return false;
            }
            out[key] = static_cast<int>(v);
        } else {
            why = "key '" + key + "' is neither a string nor an integer";
            return false;
        }
    }
    return true;
}
} // namespace

void PrefStore::Open(const fs::path& dataDir) {
    _values.clear();
    _dirty = false;
    _movedAside.clear();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) Log::Error("preferences: cannot create data directory {}: {}", dataDir.string(), ec.message());
    _file = dataDir / "prefs.json";
    if (!fs::exists(_file, ec)) return;

    std::ifstream in(_file, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string why;
    if (in.bad()) why = "cannot be read";
    std::map<std::string, Value> values;
    if (why.empty() && ParseStore(buf.str(), values, why)) {
        _values = std::move(values);
        return;
    }
    // Never write over what the player had: keep the file under a name that says why.
    fs::path aside = _file;
    aside += ".unreadable-" + Stamp();
    for (int i = 1; fs::exists(aside, ec); ++i) {
        aside = _file;
        aside += ".unreadable-" + Stamp() + "-" + std::to_string(i);
    }
    fs::rename(_file, aside, ec);
    if (ec) {
        Log::Error("preferences: {} is damaged ({}) and could not be moved aside ({}); nothing will be "
                   "written over it",
                   _file.string(), why, ec.message());
        // Without moving it we must not save: point the store at a fresh name instead.
        _file = dataDir / ("prefs.json.new-" + Stamp());
        return;
    }
    _movedAside = aside;
    Log::Error("!!! preferences: {} is damaged ({}); it was moved to {} and the game starts with an empty "
               "store !!!",
               _file.string(), why, aside.string());
}

void PrefStore::Close() {
    _values.clear();
    _file.clear();
    _movedAside.clear();
    _dirty = false;
    _lastFlush = -1e9;
}

bool PrefStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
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
    if (!_values.empty()) _dirty = true;
    _values.clear();
}

bool PrefStore::Save() {
    if (!_dirty) return true;
    if (_file.empty()) {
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

    fs::path tmp = _file;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        Log::Error("preferences: cannot write {}", tmp.string());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, _file, ec);
    if (!ok || ec) {
        Log::Error("preferences: saving {} failed{}{}", _file.string(), ec ? ": " : "",
                   ec ? ec.message() : "");
        fs::remove(tmp, ec);
        return false;
    }
    _dirty = false;
    return true;
}

void PrefStore::Tick(double realtimeSeconds) {
    if (!_dirty || realtimeSeconds - _lastFlush < 1.0) return;
    _lastFlush = realtimeSeconds;
    Save();
}

} // namespace engine
