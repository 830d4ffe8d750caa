#pragma once
// Pixels that can be drawn: an RGBA image kept in memory, uploaded lazily to each render
// device that draws it (window or off-screen), with a grey copy made on first use for the
// "locked" look. Loading does not need a display, so content can be read and validated
// anywhere.
//
//   auto tex = engine::Texture::LoadFile("content/Sprites/x.svg");   // SVG or PNG, null on failure
//   auto tex = engine::Texture::FromPixels(w, h, rgba);               // 0xRRGGBBAA per pixel
//   auto tex = engine::Texture::FromSurface(surface);                 // takes the SDL_Surface
//   tex->Replace(newSurface);                                         // e.g. re-rendered text
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice;

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Takes ownership of `surface` (any format; kept as 32-bit RGBA). Null when `surface` is null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // `rgba` holds width × height pixels, each 0xRRGGBBAA.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint32_t* rgba);
    // A PNG or SVG file (by extension; SVG is rasterised at `svgScale` × its own size).
    // Null, with a log line naming the file, when it is missing, broken or absurdly large.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, float svgScale = 1.0f);
    // The same from bytes in memory; `name` is for the log.
    static std::shared_ptr<Texture> LoadSvg(const std::string& bytes, float scale, const std::string& name);
    static std::shared_ptr<Texture> LoadImage(const std::string& bytes, const std::string& name);
    // One white pixel: untextured shapes draw with it.
    static const std::shared_ptr<Texture>& White();

    // Largest side accepted from a file; bigger images are refused rather than allocated.
    static constexpr int MAX_SIDE = 8192;

    int Width() const { return _width; }
    int Height() const { return _height; }
    SDL_Surface* Surface() const { return _surface; }

    // New contents (same or different size); device copies are refreshed on next draw.
    void Replace(SDL_Surface* surface);
    void SetFilter(TextureFilter filter);
    TextureFilter Filter() const { return _filter; }

    // The pixel at (x, y) from the top-left, as 0xRRGGBBAA (0 outside).
    uint32_t PixelAt(int x, int y) const;

    // Engine plumbing: the device's copy (grey or not), made or refreshed on demand. Copies
    // of devices that are gone were freed with their renderer and are never touched again.
    SDL_Texture* DeviceTexture(RenderDevice& device, bool grey);

private:
    Texture() = default;
    void DropDeviceCopies();
    SDL_Surface* GreySurface();

    struct DeviceCopy {
        uint64_t Serial = 0;
        SDL_Texture* Normal = nullptr;
        SDL_Texture* Grey = nullptr;
        uint64_t Version = 0;
    };
    SDL_Surface* _surface = nullptr; // RGBA32
    SDL_Surface* _grey = nullptr;    // made on first grey draw
    int _width = 0;
    int _height = 0;
    uint64_t _version = 1;
    TextureFilter _filter = TextureFilter::Linear;
    std::vector<DeviceCopy> _copies;
};

} // namespace engine
