#pragma once
// The low-level 2D drawing API every drawing module of the engine uses (world renderers,
// the UI toolkit, skeletons). One device draws one frame target: a window, or an off-screen
// surface that needs no display at all (headless runs, tests, screenshots).
//
// Coordinates are frame pixels: origin at the top-left corner, x right, y DOWN, floats.
// (Screen coordinates of Input and Camera are y UP from the bottom-left; convert with
// ScreenToPixel / PixelToScreen.) Colours are RGBA in 0..1 and multiply the texture.
//
//   RenderDevice& d = *world.GetSystem<RenderSystem>()->Device();
//   d.FillRect({10, 10, 100, 40}, {1, 0, 0, 0.5f});
//   d.DrawTexture(*tex, nullptr, {x, y, w, h}, {.Color = {1, 1, 1, alpha}, .Grey = locked});
//   d.PushClip({0, 0, 300, 200}); ...; d.PopClip();                 // masks nest (intersect)
//   d.DrawGeometry(tex.get(), vertices, n, indices, m);             // filled / radial shapes
//
// The UI draws over the world through RenderSystem::AddOverlay (RenderSystem.h).
#include "engine/Fields.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Texture;

// A rectangle in frame pixels (top-left corner and size).
struct RectF {
    float X = 0, Y = 0, W = 0, H = 0;
    bool Contains(float x, float y) const { return x >= X && y >= Y && x < X + W && y < Y + H; }
    bool Empty() const { return W <= 0 || H <= 0; }
    RectF Intersect(const RectF& o) const;
    bool operator==(const RectF&) const = default;
};

enum class BlendMode {
    Normal,   // alpha blending
    Additive, // glow: source × alpha added to what is there
    Replace,  // writes colour and alpha as they are
};

struct Vertex {
    glm::vec2 Position{0.0f}; // frame pixels
    glm::vec4 Color{1.0f};
    glm::vec2 UV{0.0f}; // 0..1 across the texture
};

struct DrawParams {
    glm::vec4 Color{1.0f};
    BlendMode Blend = BlendMode::Normal;
    bool Grey = false; // the "locked" look: the texture's luminance, alpha kept
    // Degrees, counter-clockwise on screen (as the game's angles), about Pivot.
    float Rotation = 0.0f;
    // Pivot of the rotation inside the destination, 0..1 from its top-left corner.
    glm::vec2 Pivot{0.5f, 0.5f};
    bool FlipX = false;
    bool FlipY = false;
};

class RenderDevice {
public:
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // A software renderer on a memory surface: works without any video driver.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height);
    // Draws into a window (hardware renderer, else software). Null (logged) on failure.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window);

    bool IsOffscreen() const { return _surface != nullptr; }
    // Current frame size in pixels (a window's drawable size follows resizes).
    int Width() const { return _width; }
    int Height() const { return _height; }
    glm::vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // Re-reads the window's drawable size; off-screen devices keep theirs.
    void RefreshSize();
    // Off-screen only: a fresh surface of this size (contents are lost).
    bool ResizeOffscreen(int width, int height);

    // Screen points (y up) and frame pixels (y down) of this frame.
    glm::vec2 ScreenToPixel(glm::vec2 screen) const { return {screen.x, _height - screen.y}; }
    glm::vec2 PixelToScreen(glm::vec2 pixel) const { return {pixel.x, _height - pixel.y}; }

    // Whole frame, ignoring the clip.
    void Clear(const glm::vec4& color);
    void FillRect(const RectF& r, const glm::vec4& color, BlendMode blend = BlendMode::Normal);
    // An outline `thickness` pixels wide, inside `r`.
    void DrawRect(const RectF& r, const glm::vec4& color, float thickness = 1.0f);
    void DrawLine(glm::vec2 a, glm::vec2 b, const glm::vec4& color);
    // `src` in texture pixels (null: the whole texture), `dst` in frame pixels.
    void DrawTexture(Texture& texture, const RectF* src, const RectF& dst, const DrawParams& params = {});
    // Triangles (three indices each; no indices: every three vertices). `texture` null: plain colour.
    void DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices = nullptr,
                      int indexCount = 0, BlendMode blend = BlendMode::Normal, bool grey = false);
    // A textured quad with corners in order top-left, top-right, bottom-right, bottom-left of the
    // texture region `uv` (x0, y0, x1, y1 in 0..1), tinted per corner.
    void DrawQuad(Texture* texture, const glm::vec2 corners[4], const glm::vec4& uv,
                  const glm::vec4 colors[4], BlendMode blend = BlendMode::Normal, bool grey = false);

    // The frame pixels a DrawQuad of these arguments would paint over completely, whatever was
    // there (an opaque picture copied upright): false when it is not known to (then nothing
    // under it may be skipped). The render system leaves out what such quads hide.
    bool OpaqueArea(const Texture* texture, const glm::vec2 corners[4], const glm::vec4 colors[4],
                    BlendMode blend, RectF& out) const;

    // Starts a frame without clearing it (every pixel is about to be painted over): the clip
    // and the counters are reset as Clear resets them.
    void BeginUnclearedFrame();

    // Clipping rectangles nest: each push intersects with the one before; pop restores it.
    void PushClip(const RectF& r);
    void PopClip();
    bool HasClip() const { return !_clips.empty(); }
    // The active clip, or the whole frame.
    RectF CurrentClip() const;

    // Shows the frame (windows only).
    void Present();

    // Reading the frame back (tests, screenshots). Pixels are 0xRRGGBBAA, (0, 0) top-left.
    uint32_t ReadPixel(int x, int y) const;
    bool ReadPixels(std::vector<uint32_t>& out) const;
    bool SavePng(const std::string& file) const;

    // Draw calls since the last Clear (tests and benchmarks).
    int DrawCalls() const { return _drawCalls; }
    // Frame pixels the textured draws since the last Clear cover, inside their clip, counted
    // once per draw (overlaps count twice): what a frame asks the rasteriser to blend.
    double CoveredPixels() const { return _covered; }

    // Engine plumbing.
    SDL_Renderer* Native() const { return _renderer; }
    uint64_t Serial() const { return _serial; }
    static bool IsAlive(uint64_t serial);

private:
    RenderDevice() = default;
    void ApplyClip();
    void DrawTextureAsQuad(Texture& texture, const RectF* src, const RectF& dst, const DrawParams& params);
    // Software: draws an upright quad as a rectangle copy when it lies inside the clip; true when
    // done (or nothing shows). Snaps an upright quad's corners to whole pixels either way.
    bool CopyUprightQuad(Texture& texture, glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color,
                         BlendMode blend, bool grey);
    SDL_Surface* CaptureRgba() const; // caller frees

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr; // off-screen target
    SDL_Window* _window = nullptr;
    int _width = 0;
    int _height = 0;
    uint64_t _serial = 0;
    bool _software = false;
    int _drawCalls = 0;
    double _covered = 0;
    std::vector<RectF> _clips;
    struct Scratch;
    std::unique_ptr<Scratch> _scratch; // reused vertex buffer
};

} // namespace engine

// Content names the blend modes.
SKYVANE_ENUM_NAMES(engine::BlendMode, "Normal", "Additive", "Replace");
