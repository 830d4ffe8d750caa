/*
 * Holds the process's active social platform and supplies a local one that keeps scores in a JSON
 * file. Social::Active builds the local platform when none is installed, placing its file beside
 * the preferences. The board map is the working copy: Load fills it in the constructor,
 * ReportScore changes it, and Write saves it whole after each accepted score. Without a file path
 * the same steps run in memory alone.
 */
#include "engine/LocalSocialPlatform.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

// Kept outside the platform object, so a screen can be registered before any platform exists.
std::function<void()>& Screen() {
    static std::function<void()> show;
    return show;
}

std::unique_ptr<SocialPlatform>& Installed() {
    static std::unique_ptr<SocialPlatform> platform;
    return platform;
}

// Leaderboard ids come from the game's settings; anything odd in a stored file is skipped.
constexpr size_t MAX_BOARDS = 64;
constexpr size_t MAX_ID = 128;

} // namespace

SocialPlatform& Social::Active() {
    auto& p = Installed();
    if (!p) {
        const PrefStore& store = PrefStore::Instance();
        p = std::make_unique<LocalSocialPlatform>(store.IsOpen() ? store.FilePath().parent_path()
                                                                 : std::filesystem::path());
    }
    return *p;
}

// The earlier platform is destroyed here, so references taken from Active() end with it. Null
// makes the next Active() build a local one.
void Social::SetActive(std::unique_ptr<SocialPlatform> platform) {
    Installed() = std::move(platform);
}

LocalSocialPlatform::LocalSocialPlatform(std::filesystem::path dataDir) {
    if (!dataDir.empty()) _file = dataDir / FILE_NAME;
    Load();
}

void LocalSocialPlatform::SetScreen(std::function<void()> show) {
    Screen() = std::move(show);
}

void LocalSocialPlatform::Authenticate(std::function<void(bool)> done) {
    _authenticated = true;
    if (done) done(true);
}

void LocalSocialPlatform::ReportScore(int64_t score, const std::string& board,
                                      std::function<void(bool)> done) {
    // A full table still takes scores for the boards it has; only new ids are refused.
    bool ok =
        !board.empty() && board.size() <= MAX_ID && (_boards.count(board) || _boards.size() < MAX_BOARDS);
    if (ok) {
        std::vector<int64_t>& scores = _boards[board];
        scores.push_back(score);
        std::sort(scores.begin(), scores.end(), std::greater<>());
        // A score below the best ten is dropped here, yet the report still succeeds if the write
        // does.
        if (scores.size() > KEPT_SCORES) scores.resize(KEPT_SCORES);
        ok = Write();
    }
    if (done) done(ok);
}

void LocalSocialPlatform::ShowLeaderboardUI() {
    ++_screensShown;
    if (Screen()) Screen()();
}

void LocalSocialPlatform::Load() {
    if (_file.empty()) return;
    std::ifstream in(_file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON yields a discarded value, which fails the object test
    // below.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("{}: not readable, the leaderboards start empty (the file is left as it is)",
                     _file.string());
        _file.clear(); // never written over
        return;
    }
    for (auto& [id, scores] : doc.items()) {
        if (id.empty() || id.size() > MAX_ID || !scores.is_array() || _boards.size() >= MAX_BOARDS) continue;
        std::vector<int64_t> kept;
        for (auto& s : scores)
            if (s.is_number_integer()) kept.push_back(s.get<int64_t>());
        // Sorted and cut again, so the order and the limit hold whatever the file contains.
        std::sort(kept.begin(), kept.end(), std::greater<>());
        if (kept.size() > KEPT_SCORES) kept.resize(KEPT_SCORES);
        _boards[id] = std::move(kept);
    }
}

bool LocalSocialPlatform::Write() const {
    if (_file.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [id, scores] : _boards)
        doc[id] = scores;
    // Written under another name and renamed afterwards, so a failed write leaves the earlier
    // scores in place.
    const std::filesystem::path tmp = _file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        out.flush();
        if (!out) {
            Log::Warning("{}: cannot write the leaderboards", tmp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, _file, ec);
    if (ec) Log::Warning("{}: cannot replace the leaderboards ({})", _file.string(), ec.message());
    return !ec;
}

} // namespace engine
