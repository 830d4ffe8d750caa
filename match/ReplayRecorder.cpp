/*
 * Collects a run's changes into one pending frame: the frame tap adds a changed length, the source
 * tap a changed input, and EndFrame stamps the pending frame with its number, stores it and
 * appends a digest when one is due. Once the run is over, Finish fills in result and score, Keep
 * writes the replay under a name that carries the score, and Prune reads that name back to decide
 * what to delete. A change to the form of the name therefore has to be made in both.
 */
#include "match/ReplayRecorder.h"

#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "data/DataManager.h"
#include "data/MatchData.h"
#include "engine/Application.h"
#include "engine/InputSystem.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/MatchRunner.h"
#include "match/PlayController.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace {
// Exact comparison, floats included, and by place in the list: the same contacts in another order
// count as a change.
bool Same(const engine::RawInput& a, const engine::RawInput& b) {
    if (a.Contacts.size() != b.Contacts.size() || a.MouseButtons != b.MouseButtons ||
        a.MouseMoved != b.MouseMoved || a.MousePosition != b.MousePosition || a.Scroll != b.Scroll)
        return false;
    for (size_t i = 0; i < a.Contacts.size(); ++i)
        if (a.Contacts[i].Id != b.Contacts[i].Id || a.Contacts[i].Position != b.Contacts[i].Position ||
            a.Contacts[i].Steer != b.Contacts[i].Steer)
            return false;
    return true;
}

// FNV-1a over the bytes. Passing the result back in as h chains several blocks, so their order is
// part of the digest.
uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}
} // namespace

uint64_t ReplayRecorder::StateHash(uint32_t frame) {
    uint64_t h = 0xCBF29CE484222325ull;
    const uint64_t random = engine::Random::StateHash();
    h = Fnv(h, &frame, sizeof frame);
    h = Fnv(h, &random, sizeof random);
    // Where the fighter is: a changed finger shows within the second.
    if (PlayController* play = PlayController::Instance())
        if (::Player* player = play->Player.Get())
            if (MainFighter* fighter = player->MainFighter.Get()) {
                const glm::vec3 at = fighter->transform().Position();
                h = Fnv(h, &at, sizeof at);
            }
    const std::string stats = MatchRunner::ToJson(DataManager::Instance().MatchData, false);
    return Fnv(h, stats.data(), stats.size());
}

std::string ReplayRecorder::RunResult() {
    return MatchRunner::ToJson(DataManager::Instance().MatchData, false);
}

void ReplayRecorder::Finish(ReplayFile& file, const std::optional<std::string>& reported) {
    file.Result = reported ? *reported : RunResult();
    file.Score = DataManager::Instance().MatchData.Score;
}

void ReplayRecorder::Install(engine::World& world, engine::Application& app) {
    _app = &app;
    _lastLength = _file.FirstLength;
    app.FrameTap = [this](float length) {
        // Frame 0 sets the base length, and later frames store one only when it differs from the
        // frame before: lengths 0.016, 0.016, 0.017 store a length for the third alone.
        if (_frame == 0) _file.FirstLength = _lastLength = length;
        if (length != _lastLength) {
            _current.Length = length;
            _lastLength = length;
        }
        return length;
    };
    engine::InputSystem::Ensure(world).SourceTap = [this](int source, engine::RawInput& raw) {
        if (source < 0 || source >= 3) return;
        if (Same(raw, _last[source])) return;
        // More fingers than a replay holds: the extra ones are not recorded (nor played).
        if (raw.Contacts.size() > ReplayFile::MAX_CONTACTS) raw.Contacts.resize(ReplayFile::MAX_CONTACTS);
        // raw was cut in place, so the live run sees the same contacts that playback will supply.
        _last[source] = raw;
        _current.Sources[source] = raw;
    };
}

ReplayRecorder::~ReplayRecorder() {
    // The tap captures this and must not outlive it.
    if (_app) _app->FrameTap = nullptr;
    // The input system goes with the same world, after which no frame runs.
}

void ReplayRecorder::Flush() {
    if (_current.Length || _current.Sources[0] || _current.Sources[1] || _current.Sources[2]) {
        _current.Frame = _frame;
        _file.Frames.push_back(std::move(_current));
    }
    // Needed after the move: a moved-from optional still counts as set and would be stored again
    // next frame.
    _current = ReplayFrame{};
}

void ReplayRecorder::EndFrame(engine::World&) {
    if (_frame >= ReplayFile::MAX_FRAMES) return; // beyond what a replay holds: the rest is not kept
    if (PlayController::Instance()) _sawMatch = true;
    Flush();
    // Taken before the counter moves on, because the frame number is hashed too.
    if ((_frame + 1) % ReplayFile::HASH_EVERY == 0) _file.Hashes.push_back(StateHash(_frame));
    ++_frame;
    _file.FrameCount = _frame;
}

std::filesystem::path ReplayRecorder::Keep(const ReplayFile& file, const std::filesystem::path& dataDir,
                                           const std::string& stamp) {
    const auto folder = dataDir / FOLDER;
    const std::string what = file.Endless ? "endless" : "stage" + std::to_string(file.Stage);
    std::filesystem::path path;
    std::error_code ec;
    // A taken name gets a number: STAMP-endless-500, then STAMP-endless-500-1.
    for (int n = 0; n < 100; ++n) {
        path = folder / (stamp + "-" + what + "-" + std::to_string(file.Score) +
                         (n ? "-" + std::to_string(n) : "") + EXTENSION);
        if (!std::filesystem::exists(path, ec)) break;
    }
    // A failed write returns before pruning, so it costs no older replay.
    if (!file.Write(path)) return {};
    Prune(folder);
    return path;
}

std::filesystem::path ReplayRecorder::SaveBugReport(ReplayFile file, const std::filesystem::path& dataDir,
                                                    const std::string& stamp) {
    // file is a copy, so the run being recorded is left unchanged.
    Finish(file, std::nullopt);
    const auto folder = dataDir / BUG_FOLDER;
    const auto path = folder / (stamp + EXTENSION);
    if (!file.Write(path)) return {};
    std::error_code ec;
    // A log that cannot be copied is ignored; the replay's path is still returned.
    std::filesystem::copy_file(dataDir / "skyvane.log", folder / (stamp + ".log"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    return path;
}

void ReplayRecorder::Prune(const std::filesystem::path& folder) {
    std::error_code ec;
    struct Kept {
        std::filesystem::path Path;
        std::string Name;
        bool Endless;
        long long Score;
    };
    std::vector<Kept> kept;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != EXTENSION) continue;
        // STAMP-WHAT-SCORE[-N].skyreplay
        Kept k{entry.path(), name, name.find("-endless-") != std::string::npos, 0};
        const auto at = name.find(k.Endless ? "-endless-" : "-stage");
        // 9 is the length of "-endless-"; atoll stops at the next non-digit, so
        // -endless-1200-1.skyreplay gives 1200.
        if (k.Endless && at != std::string::npos) k.Score = std::atoll(name.c_str() + at + 9);
        kept.push_back(std::move(k));
    }
    // Newest first, as names start with the stamp; the strict > below then lets the newer of two
    // equal scores win.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.Name > b.Name; });
    const Kept* best = nullptr;
    for (const Kept& k : kept)
        if (k.Endless && (!best || k.Score > best->Score)) best = &k;
    // Of 23 replays, entries 20 to 22 go, unless one of them is the best.
    for (size_t i = KEEP_LAST; i < kept.size(); ++i)
        if (&kept[i] != best) std::filesystem::remove(kept[i].Path, ec);
}
