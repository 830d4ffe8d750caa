#pragma once
// A picture for the play field or the UI: a region of a texture, its pivot and how many
// pixels make one world unit.
//
// Sprites are content, loaded by path without extension: "Sprites/Ship/ship01" is
// content/Sprites/Ship/ship01.svg (SDL_image rasterises it) or .png. An optional sidecar
// next to it, content/Sprites/Ship/ship01.sprite.json, changes the defaults:
//
//   { "PixelsPerUnit": 100,          // image pixels per world unit (default 100)
//     "Pivot": [0.5, 0.5],           // 0..1 from the bottom-left of the picture (default centre)
//     "Border": [0, 0, 0, 0],        // nine-slice insets left, bottom, right, top, in image pixels
//     "RasterScale": 1,              // SVG only: rasterise this many times sharper; the world
//                                    // size stays the same
//     "Filter": "Linear" }           // or "Nearest"
//
// A missing or unreadable sprite logs one line naming it and loads as null; renderers
// draw nothing for it (the empty sprite) and the game goes on. Loaded sprites are kept for
// the whole run; AssetRef<Sprite> fields resolve through AssetLoader<Sprite>.
#include "engine/AssetRef.h"
#include "engine/RenderDevice.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;
class FieldVisitor;
struct ContentError;
enum class TextureFilter;

// What a sidecar may say.
struct SpriteSettings {
    float PixelsPerUnit = 100.0f;
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec4 Border{0.0f};
    float RasterScale = 1.0f;
    std::string Filter = "Linear";
    void Visit(FieldVisitor& v);
};

class Sprite {
public:
    std::string Name; // content path, or a name given in code
    std::shared_ptr<engine::Texture> Texture;
    RectF Rect;                   // region in texture pixels (top-left origin)
    glm::vec2 Pivot{0.5f, 0.5f};  // 0..1 from the bottom-left of Rect
    float PixelsPerUnit = 100.0f; // texture pixels per world unit
    glm::vec4 Border{0.0f};       // nine-slice insets (left, bottom, right, top), texture pixels

    // Size in world units.
    glm::vec2 Size() const;
    // Rect as texture coordinates (u0, v0, u1, v1), v from the top.
    glm::vec4 UV() const;
    bool IsEmpty() const { return !Texture || Rect.Empty(); }

    // A cached sprite from content; null (logged once) when missing or broken. Its picture is
    // decoded when it is first drawn.
    static Sprite* Load(const std::string& path);
    // Decodes the picture of content path `path` (no extension) now, as the game would draw it,
    // and adds an error when it cannot be read or its pixels disagree with its header's size.
    static void Validate(const std::string& path, std::vector<ContentError>& errors);
    // A sprite over a whole texture (or `rect` of it), e.g. a downloaded picture.
    static std::unique_ptr<Sprite> Create(std::shared_ptr<engine::Texture> texture,
                                          float pixelsPerUnit = 100.0f, glm::vec2 pivot = {0.5f, 0.5f},
                                          const RectF* rect = nullptr, std::string name = {});
};

template <> struct AssetLoader<Sprite> {
    static Sprite* Load(const std::string& path) { return Sprite::Load(path); }
};

} // namespace engine
