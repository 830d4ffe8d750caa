#pragma once
// Pixels that can be drawn: an RGBA image kept in memory, uploaded lazily to each render
// device that draws it (window or off-screen), with a grey copy made on first use for the
// "locked" look. Loading does not need a display, so content can be read and validated
// anywhere.
//
// Content pictures are opened, not decoded: OpenFile reads the size from the file's header and
// the picture is rasterised the first time its pixels are needed (drawn, read back). A run that
// draws nothing decodes nothing; a window decodes what it shows. LoadFile decodes at once (the
// content validator uses it to catch broken pictures).
//
//   auto tex = engine::Texture::OpenFile("content/Sprites/x.svg");   // decoded on first use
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
    // The same picture, its size read from the header and its pixels decoded on first use.
    // Null (logged) when the file is missing or its header is no picture's. A file whose size
    // the header does not plainly give is decoded now. A picture that turns out broken when
    // decoded logs once and draws nothing.
    static std::shared_ptr<Texture> OpenFile(const std::filesystem::path& file, float svgScale = 1.0f);
    // Size a picture file will have at `svgScale` (SVG) from its header alone; false when the
    // header does not say it plainly.
    static bool PeekSize(const std::string& bytes, bool svg, float svgScale, int& width, int& height);
    // The same from bytes in memory; `name` is for the log.
    static std::shared_ptr<Texture> LoadSvg(const std::string& bytes, float scale, const std::string& name);
    static std::shared_ptr<Texture> LoadImage(const std::string& bytes, const std::string& name);
    // One white pixel: untextured shapes draw with it.
    static const std::shared_ptr<Texture>& White();

    // Largest side accepted from a file; bigger images are refused rather than allocated.
    static constexpr int MAX_SIDE = 8192;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixels (decoded now if they were not yet); null when the picture could not be read.
    SDL_Surface* Surface() const;
    // Whether the pixels are in memory (an opened picture not drawn yet has none).
    bool IsDecoded() const { return _surface != nullptr; }

    // Every pixel fully opaque (worked out once per contents). False while not decoded: asking
    // never decodes, so a picture nobody drew yet costs nothing.
    bool IsOpaque() const;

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
    // Decodes an opened picture the first time; false when there are no pixels.
    bool Decode() const;

    struct DeviceCopy {
        uint64_t Serial = 0;
        SDL_Texture* Normal = nullptr;
        SDL_Texture* Grey = nullptr;
        uint64_t Version = 0;
    };
    mutable SDL_Surface* _surface = nullptr; // RGBA32; null until an opened file is decoded
    // An opened picture not decoded yet: its file and SVG scale.
    struct Source {
        std::filesystem::path File;
        float Scale = 1.0f;
    };
    mutable std::unique_ptr<Source> _source;
    SDL_Surface* _grey = nullptr; // made on first grey draw
    mutable int _width = 0;       // an opened picture's from its header, corrected when decoded
    mutable int _height = 0;
    uint64_t _version = 1;
    mutable uint64_t _opaqueVersion = 0; // the contents IsOpaque last looked at
    mutable bool _opaque = false;
    TextureFilter _filter = TextureFilter::Linear;
    std::vector<DeviceCopy> _copies;
};

} // namespace engine
