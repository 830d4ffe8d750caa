#include "engine/Texture.h"

#include <vector>

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace engine {
namespace {

// Everything is kept as RGBA32 (bytes R, G, B, A in memory) so pixel reads are uniform.
SDL_Surface* ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// Size of an SVG as nanosvg will rasterise it: width/height attributes, else the view box.
// Read before rasterising so a document asking for a gigantic picture is refused, not allocated.
bool SvgNominalSize(const std::string& bytes, double& w, double& h) {
    size_t open = bytes.find("<svg");
    if (open == std::string::npos) return false;
    size_t close = bytes.find('>', open);
    if (close == std::string::npos) return false;
    std::string tag = bytes.substr(open, close - open);
    auto attr = [&](const char* name, std::string& out) {
        std::regex re(std::string("[\\s]") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
        std::smatch m;
        if (!std::regex_search(tag, m, re)) return false;
        out = m[1].str();
        return true;
    };
    std::string ws, hs, vb;
    w = h = 0;
    bool hasW = attr("width", ws), hasH = attr("height", hs);
    if (hasW) w = std::strtod(ws.c_str(), nullptr);
    if (hasH) h = std::strtod(hs.c_str(), nullptr);
    if ((!hasW || !hasH) && attr("viewBox", vb)) {
        for (char& c : vb)
            if (c == ',') c = ' ';
        double x, y, vw, vh;
        if (std::sscanf(vb.c_str(), "%lf %lf %lf %lf", &x, &y, &vw, &vh) == 4) {
            if (!hasW) w = vw;
            if (!hasH) h = vh;
        }
    }
    return true;
}

} // namespace

Texture::~Texture() {
    DropDeviceCopies();
    if (_grey) SDL_FreeSurface(_grey);
    if (_surface) SDL_FreeSurface(_surface);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->_surface = surface;
    t->_width = surface->w;
    t->_height = surface->h;
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint32_t* rgba) {
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            uint32_t p = rgba[y * width + x];
            row[x * 4 + 0] = static_cast<uint8_t>(p >> 24);
            row[x * 4 + 1] = static_cast<uint8_t>(p >> 16);
            row[x * 4 + 2] = static_cast<uint8_t>(p >> 8);
            row[x * 4 + 3] = static_cast<uint8_t>(p);
        }
    }
    return FromSurface(s);
}

const std::shared_ptr<Texture>& Texture::White() {
    // 64 x 64 rather than one pixel: SDL's software renderer drops stretched draws of very
    // small textures under a clip rectangle (masks, the letterbox).
    static const std::shared_ptr<Texture> white = [] {
        std::vector<uint32_t> px(64 * 64, 0xFFFFFFFFu);
        return FromPixels(64, 64, px.data());
    }();
    return white;
}

std::shared_ptr<Texture> Texture::LoadSvg(const std::string& bytes, float scale, const std::string& name) {
    double w = 0, h = 0;
    if (!SvgNominalSize(bytes, w, h)) {
        Log::Error("sprite {}: not an SVG document", name);
        return nullptr;
    }
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    if (w > 0 && h > 0 && (w * scale > MAX_SIDE || h * scale > MAX_SIDE)) {
        Log::Error("sprite {}: {} x {} at scale {} is larger than {} pixels a side; not loaded", name, w, h,
                   scale, MAX_SIDE);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (scale != 1.0f && w > 0 && h > 0)
        s = IMG_LoadSizedSVG_RW(rw, static_cast<int>(std::lround(w * scale)),
                                static_cast<int>(std::lround(h * scale)));
    else
        s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s || s->w <= 0 || s->h <= 0) {
        Log::Error("sprite {}: the SVG could not be read ({})", name, s ? "empty picture" : IMG_GetError());
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::LoadImage(const std::string& bytes, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s || s->w <= 0 || s->h <= 0 || s->w > MAX_SIDE || s->h > MAX_SIDE) {
        Log::Error("sprite {}: the image could not be read ({})", name, s ? "bad size" : IMG_GetError());
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, float svgScale) {
    std::string bytes;
    if (!Content::ReadFile(file, bytes)) {
        Log::Error("sprite {}: cannot be read", file.string());
        return nullptr;
    }
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".svg") return LoadSvg(bytes, svgScale, file.string());
    return LoadImage(bytes, file.string());
}

void Texture::Replace(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) return;
    DropDeviceCopies();
    if (_grey) SDL_FreeSurface(_grey);
    _grey = nullptr;
    if (_surface) SDL_FreeSurface(_surface);
    _surface = surface;
    _width = surface->w;
    _height = surface->h;
    ++_version;
}

void Texture::SetFilter(TextureFilter filter) {
    if (_filter == filter) return;
    _filter = filter;
    ++_version;
}

uint32_t Texture::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

SDL_Surface* Texture::GreySurface() {
    if (_grey || !_surface) return _grey;
    _grey = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_grey) return nullptr;
    for (int y = 0; y < _height; ++y) {
        const auto* src = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        auto* dst = static_cast<uint8_t*>(_grey->pixels) + y * _grey->pitch;
        for (int x = 0; x < _width; ++x) {
            const uint8_t* s = src + x * 4;
            auto l = static_cast<uint8_t>((299 * s[0] + 587 * s[1] + 114 * s[2]) / 1000);
            dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = l;
            dst[x * 4 + 3] = s[3];
        }
    }
    return _grey;
}

SDL_Texture* Texture::DeviceTexture(RenderDevice& device, bool grey) {
    if (!_surface) return nullptr;
    DeviceCopy* copy = nullptr;
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (!RenderDevice::IsAlive(it->Serial)) { // freed with its renderer
            it = _copies.erase(it);
            continue;
        }
        if (it->Serial == device.Serial()) copy = &*it;
        ++it;
    }
    if (!copy) {
        _copies.push_back({device.Serial(), nullptr, nullptr, _version});
        copy = &_copies.back();
    }
    if (copy->Version != _version) {
        if (copy->Normal) SDL_DestroyTexture(copy->Normal);
        if (copy->Grey) SDL_DestroyTexture(copy->Grey);
        copy->Normal = copy->Grey = nullptr;
        copy->Version = _version;
    }
    SDL_Texture*& slot = grey ? copy->Grey : copy->Normal;
    if (!slot) {
        SDL_Surface* src = grey ? GreySurface() : _surface;
        if (!src) return nullptr;
        slot = SDL_CreateTextureFromSurface(device.Native(), src);
        if (!slot) {
            Log::Error("texture upload failed: {}", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(slot, _filter == TextureFilter::Linear ? SDL_ScaleModeLinear
                                                                       : SDL_ScaleModeNearest);
    }
    return slot;
}

void Texture::DropDeviceCopies() {
    for (auto& c : _copies) {
        if (!RenderDevice::IsAlive(c.Serial)) continue;
        if (c.Normal) SDL_DestroyTexture(c.Normal);
        if (c.Grey) SDL_DestroyTexture(c.Grey);
    }
    _copies.clear();
}

} // namespace engine
