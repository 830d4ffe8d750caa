/*
 * Turns a content path into a sprite: the picture is found, its optional settings are read from
 * the same path with ".sprite.json", the texture is opened and the result is cached. The cache
 * owns the sprites and drops none while the program runs, so callers hold plain pointers. Failures
 * are cached as null, which keeps a missing picture from being searched for and logged again, but
 * also means a file added later is not noticed. Validate follows the same steps without the cache
 * and also decodes the picture in full.
 */
#include "engine/Sprite.h"

#include "engine/Content.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// Keyed by the content folder and path, so tests that switch folders get their own.
std::unordered_map<std::string, std::unique_ptr<Sprite>>& Cache() {
    // Growing the map moves the unique_ptrs but not the sprites, so pointers already handed out
    // stay valid.
    static std::unordered_map<std::string, std::unique_ptr<Sprite>> cache;
    return cache;
}

void ReadSettings(const std::string& path, SpriteSettings& settings) {
    auto file = Content::Find(path + ".sprite", {".json"});
    if (file.empty()) return;
    std::string text;
    std::vector<ContentError> errors;
    if (!Content::ReadFile(file, text)) {
        Log::Error("sprite {}: settings {} cannot be read; defaults used", path, file.string());
        return;
    }
    // Read into a separate record, so a file with errors cannot leave the caller's settings half
    // changed.
    SpriteSettings read;
    if (Content::ReadRecord(text, read, errors, file.string()) && errors.empty()) {
        settings = read;
        return;
    }
    for (auto& e : errors)
        Log::Error("{}", e.ToString());
    Log::Error("sprite {}: bad settings, defaults used", path);
}

} // namespace

void SpriteSettings::Visit(FieldVisitor& v) {
    v.Field("PixelsPerUnit", PixelsPerUnit);
    v.Field("Pivot", Pivot);
    v.Field("Border", Border);
    v.Field("RasterScale", RasterScale);
    v.Field("Filter", Filter);
}

glm::vec2 Sprite::Size() const {
    if (PixelsPerUnit <= 0.0f) return {0.0f, 0.0f};
    return {Rect.W / PixelsPerUnit, Rect.H / PixelsPerUnit};
}

// Returns the left and top edges, then the right and bottom ones, as fractions of the texture. A
// 64 x 32 rect at (64, 0) in a 128 x 64 texture gives (0.5, 0, 1, 0.5).
glm::vec4 Sprite::UV() const {
    if (!Texture || Texture->Width() <= 0 || Texture->Height() <= 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(Texture->Width()), th = static_cast<float>(Texture->Height());
    return {Rect.X / tw, Rect.Y / th, (Rect.X + Rect.W) / tw, (Rect.Y + Rect.H) / th};
}

std::unique_ptr<Sprite> Sprite::Create(std::shared_ptr<engine::Texture> texture, float pixelsPerUnit,
                                       glm::vec2 pivot, const RectF* rect, std::string name) {
    auto s = std::make_unique<Sprite>();
    s->Name = std::move(name);
    // Without a texture a given rect is ignored. With one it is clipped to the picture, so the UVs
    // stay within 0 to 1.
    if (texture) {
        RectF whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        s->Rect = rect ? rect->Intersect(whole) : whole;
    }
    s->Texture = std::move(texture);
    s->PixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    s->Pivot = pivot;
    return s;
}

namespace {
// Only an .svg is scaled; a .png gets 1 whatever its settings say. NaN fails the comparison with
// zero and infinity fails isfinite, so both also end up as 1.
float RasterScaleOf(const std::filesystem::path& file, const SpriteSettings& settings) {
    return file.extension() == ".svg" && settings.RasterScale > 0.0f && std::isfinite(settings.RasterScale)
               ? settings.RasterScale
               : 1.0f;
}
} // namespace

void Sprite::Validate(const std::string& path, std::vector<ContentError>& errors) {
    auto file = Content::Find(path, {".svg", ".png"});
    if (file.empty()) {
        errors.push_back({path, 0, "", "no such picture"});
        return;
    }
    SpriteSettings settings;
    ReadSettings(path, settings);
    const float scale = RasterScaleOf(file, settings);
    auto decoded = Texture::LoadFile(file, scale);
    if (!decoded) {
        errors.push_back({file.string(), 0, "", "the picture cannot be decoded"});
        return;
    }
    // Load takes a sprite's size from OpenFile, so a size that differs from the decoded one would
    // give a wrong rect.
    auto opened = Texture::OpenFile(file, scale);
    if (!opened || opened->Width() != decoded->Width() || opened->Height() != decoded->Height())
        errors.push_back(
            {file.string(), 0, "",
             "its header says " +
                 (opened ? std::to_string(opened->Width()) + " x " + std::to_string(opened->Height())
                         : std::string("nothing")) +
                 " but it decodes to " + std::to_string(decoded->Width()) + " x " +
                 std::to_string(decoded->Height())});
}

Sprite* Sprite::Load(const std::string& path) {
    std::string key = Content::Root().string() + "|" + path;
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();

    auto file = Content::Find(path, {".svg", ".png"});
    if (file.empty()) {
        Log::Error("sprite '{}' not found (no {}.svg or .png under {})", path, path,
                   Content::Root().string());
        cache[key] = nullptr;
        return nullptr;
    }
    SpriteSettings settings;
    ReadSettings(path, settings);
    const float scale = RasterScaleOf(file, settings);
    auto texture = Texture::OpenFile(file, scale);
    if (!texture) {
        Log::Error("sprite '{}' could not be loaded; drawn as empty", path);
        cache[key] = nullptr;
        return nullptr;
    }
    if (settings.Filter == "Nearest") texture->SetFilter(TextureFilter::Nearest);
    float ppu = settings.PixelsPerUnit > 0.0f ? settings.PixelsPerUnit : 100.0f;
    // Pixels per unit grows with the raster scale, so the sprite keeps its size in units. A 100
    // pixel wide .svg at scale 2 has 200 pixels at 200 per unit, still 1 unit.
    auto sprite = Create(std::move(texture), ppu * scale, settings.Pivot, nullptr, path);
    // The border is in pixels of the unscaled picture, so it must grow with the raster too.
    sprite->Border = settings.Border * scale;
    Sprite* raw = sprite.get();
    cache[key] = std::move(sprite);
    return raw;
}

} // namespace engine
