/*
 * Builds the online settings in layers and keeps one copy in use. Load starts from the member
 * defaults, lays the file over them, then the start-up overrides, and only then cleans the
 * addresses and clamps the numbers, so both sources pass the same checks. Current calls Load
 * lazily; SetOverrides and Reset drop the copy so that the next Current builds a new one, while
 * SetCurrent stores its argument without those checks.
 */
#include "services/OnlineSettings.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// An empty pointer means "not loaded yet", which is what Current tests. A reference returned by
// Current dies when this pointer is reset or replaced, so it must not be kept across SetOverrides,
// SetCurrent or Reset.
std::unique_ptr<OnlineSettings>& Live() {
    static std::unique_ptr<OnlineSettings> live;
    return live;
}

OnlineSettings::Overrides& StartupOverrides() {
    static OnlineSettings::Overrides o;
    return o;
}

} // namespace

std::string OnlineSettings::CleanAddress(const std::string& text, const char* what) {
    if (text.empty()) return {};
    const bool web = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
    bool clean = web && text.size() <= 512;
    // The unsigned type matters: as negative chars, UTF-8 bytes above 0x7f would compare below ' '
    // and be refused. '?' and '#' are refused because a path appended to the address would land in
    // its query or fragment.
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f || c == '?' || c == '#') clean = false;
    if (!clean) {
        engine::Log::Warning("online setting {}: '{}' is not an http(s) base address; it stays off", what,
                             text);
        return {};
    }
    std::string out = text;
    while (out.size() > 8 && out.back() == '/')
        out.pop_back();
    return out;
}

OnlineSettings OnlineSettings::Load(const std::filesystem::path& dataDir, const Overrides& overrides) {
    OnlineSettings s;
    if (!dataDir.empty()) {
        const std::filesystem::path file = dataDir / FILE_NAME;
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            // With exceptions turned off, malformed text gives a discarded value, which is not an
            // object and so ends in the warning below.
            nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
            if (!doc.is_object()) {
                engine::Log::Warning("{}: not a JSON object; the online services stay off", file.string());
            } else {
                auto str = [&](const char* key, std::string& into) {
                    auto it = doc.find(key);
                    if (it == doc.end()) return;
                    if (it->is_string())
                        into = it->get<std::string>();
                    else
                        engine::Log::Warning("{}: {} should be a string", file.string(), key);
                };
                str("GameServer", s.GameServer);
                str("IpLookup", s.IpLookup);
                str("FlagServer", s.FlagServer);
                str("PlayerName", s.PlayerName);
                str("LeaderboardLevel", s.LeaderboardLevel);
                str("LeaderboardScore", s.LeaderboardScore);
                auto t = doc.find("TimeoutSeconds");
                if (t != doc.end()) {
                    if (t->is_number())
                        s.TimeoutSeconds = t->get<double>();
                    else
                        engine::Log::Warning("{}: TimeoutSeconds should be a number", file.string());
                }
            }
        }
    }
    // A present but empty override still beats the file, and CleanAddress passes it without a
    // warning, so it can turn a service off.
    if (overrides.GameServer) s.GameServer = *overrides.GameServer;
    if (overrides.IpLookup) s.IpLookup = *overrides.IpLookup;
    if (overrides.FlagServer) s.FlagServer = *overrides.FlagServer;
    s.GameServer = CleanAddress(s.GameServer, "GameServer");
    s.IpLookup = CleanAddress(s.IpLookup, "IpLookup");
    s.FlagServer = CleanAddress(s.FlagServer, "FlagServer");
    // Written as a negation so that NaN, which fails every ordered comparison, also becomes the
    // minimum. 0 becomes 0.1, and the next line turns 500 into 60.
    if (!(s.TimeoutSeconds >= MIN_TIMEOUT)) s.TimeoutSeconds = MIN_TIMEOUT;
    if (s.TimeoutSeconds > MAX_TIMEOUT) s.TimeoutSeconds = MAX_TIMEOUT;
    if (s.PlayerName.size() > MAX_NAME) s.PlayerName.resize(MAX_NAME);
    return s;
}

const OnlineSettings& OnlineSettings::Current() {
    auto& live = Live();
    if (!live) {
        const engine::PrefStore& store = engine::PrefStore::Instance();
        // While the store is not open, the empty path makes Load skip the file. That result is
        // kept as well, until something drops or replaces it.
        live = std::make_unique<OnlineSettings>(Load(
            store.IsOpen() ? store.FilePath().parent_path() : std::filesystem::path(), StartupOverrides()));
    }
    return *live;
}

void OnlineSettings::SetOverrides(Overrides overrides) {
    StartupOverrides() = std::move(overrides);
    Live().reset();
}

void OnlineSettings::SetCurrent(const OnlineSettings& settings) {
    Live() = std::make_unique<OnlineSettings>(settings);
}

void OnlineSettings::Reset() {
    Live().reset();
}
