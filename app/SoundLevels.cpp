/*
 * Keeps one set of volume levels in memory for the whole process and mirrors it to a small JSON
 * file. The first request fills it from the preference store's folder, and a change replaces it in
 * memory before trying the disk. The store should be open before that first request: otherwise
 * full levels are cached and the file is not looked at again until a reset.
 */
#include "app/SoundLevels.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace {
// Null means not loaded yet.
std::unique_ptr<SoundLevels>& Live() {
    static std::unique_ptr<SoundLevels> live;
    return live;
}

std::filesystem::path DataDir() {
    const engine::PrefStore& store = engine::PrefStore::Instance();
    return store.IsOpen() ? store.FilePath().parent_path() : std::filesystem::path();
}

// A missing or non-numeric entry gives 1, while 1.7 becomes 1 and -0.2 becomes 0.
float Level(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number()) return 1.0f;
    const double v = it->get<double>();
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, 0.0, 1.0)) : 1.0f;
}
} // namespace

SoundLevels SoundLevels::Load(const std::filesystem::path& dataDir) {
    SoundLevels levels;
    if (dataDir.empty()) return levels;
    std::ifstream in(dataDir / FILE_NAME, std::ios::binary);
    if (!in) return levels;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON yields a discarded value, which the object test below also
    // catches.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Warning("{} is not a JSON object; music and sound at full level", FILE_NAME);
        return levels;
    }
    levels.Music = Level(doc, "Music");
    levels.Sound = Level(doc, "Sound");
    return levels;
}

// Does not create the folder: dataDir has to exist.
bool SoundLevels::Save(const std::filesystem::path& dataDir, const SoundLevels& levels) {
    const std::filesystem::path file = dataDir / FILE_NAME;
    const std::filesystem::path temp = dataDir / (std::string(FILE_NAME) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"Music", levels.Music}, {"Sound", levels.Sound}}.dump() << '\n';
        // Buffered text may fail only when flushed, so the stream is tested afterwards.
        out.flush();
        if (!out) {
            engine::Log::Warning("music and sound levels not kept: {} cannot be written", temp.string());
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    if (error) {
        engine::Log::Warning("music and sound levels not kept: {} ({})", file.string(), error.message());
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

// The reference lasts until the next Keep or Reset, which destroy the object behind it.
const SoundLevels& SoundLevels::Current() {
    auto& live = Live();
    if (!live) live = std::make_unique<SoundLevels>(Load(DataDir()));
    return *live;
}

void SoundLevels::Keep(const SoundLevels& levels) {
    Live() = std::make_unique<SoundLevels>(levels);
    // A copy that saves nothing (another holds the data directory) keeps the levels in memory.
    const std::filesystem::path dir = DataDir();
    if (!dir.empty() && !engine::PrefStore::Instance().IsReadOnly()) Save(dir, levels);
}

void SoundLevels::Reset() {
    Live().reset();
}
