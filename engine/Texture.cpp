/*
 * Holds a picture as one RGBA surface in memory and makes per-renderer SDL textures from it on
 * demand. Loading either decodes at once (LoadFile) or, through OpenFile, records only the size
 * and the source, and Decode fetches the pixels when Surface, PixelAt, GreySurface or
 * DeviceTexture first needs them. A version number ties the derived data to the picture: Replace
 * and SetFilter raise it, and DeviceTexture and IsOpaque compare it before reusing what they kept.
 * Device copies belong to their renderer as well, so they are destroyed here only while that
 * renderer is alive.
 */
#include "engine/Texture.h"

#include <vector>

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// Everything is kept as RGBA32 (bytes R, G, B, A in memory) so pixel reads are uniform.
SDL_Surface* ToRgba(SDL_Surface* s) {
    // Takes ownership of the surface: it is either returned as it is or freed after conversion,
    // even when the conversion fails and null comes back. Callers must go on with the result only.
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// The value of attribute `name` inside the tag text `tag` (name preceded by white space, then
// optional spaces, '=', optional spaces and a quoted value).
bool Attribute(std::string_view tag, std::string_view name, std::string& out) {
    // The white space test keeps "width" from matching inside "stroke-width". A hit that is not
    // followed by '=' and a quote is passed over and the search goes on, but a value whose quote
    // never closes ends it.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i];
        size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return false;
        out.assign(tag.substr(i + 1, end - i - 1));
        return true;
    }
    return false;
}

// Size of an SVG as nanosvg will rasterise it: width/height attributes, else the view box.
// Read before rasterising so a document asking for a gigantic picture is refused, not allocated.
// `plain` tells whether both were plain numbers (of pixels): only then is the size certain.
bool SvgNominalSize(std::string_view bytes, double& w, double& h, bool* plain = nullptr) {
    // True means only that an <svg tag was found. The sizes may still be 0, so callers check them
    // as well.
    size_t open = bytes.find("<svg");
    if (open == std::string_view::npos) return false;
    size_t close = bytes.find('>', open);
    if (close == std::string_view::npos) return false;
    std::string_view tag = bytes.substr(open, close - open);
    std::string ws, hs, vb;
    w = h = 0;
    bool exact = true;
    // "100" and "100px" give 100 and stay exact; "50%" gives 50 but clears `exact`, because the
    // real pixel size then depends on more than the number.
    auto number = [&exact](const std::string& text) {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        std::string_view rest(end);
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
            rest.remove_suffix(1);
        if (end == text.c_str() || !(rest.empty() || rest == "px")) exact = false;
        return v;
    };
    bool hasW = Attribute(tag, "width", ws), hasH = Attribute(tag, "height", hs);
    if (hasW) w = number(ws);
    if (hasH) h = number(hs);
    // The view box fills in only the missing side: width="128" with viewBox="0,0,64,32" gives 128
    // x 32. Commas become spaces first so that a single sscanf pattern reads both spellings.
    if ((!hasW || !hasH) && Attribute(tag, "viewBox", vb)) {
        for (char& c : vb)
            if (c == ',') c = ' ';
        double x, y, vw, vh;
        if (std::sscanf(vb.c_str(), "%lf %lf %lf %lf", &x, &y, &vw, &vh) == 4) {
            if (!hasW) w = vw;
            if (!hasH) h = vh;
        } else {
            exact = false;
        }
    } else if (!hasW || !hasH) {
        exact = false;
    }
    if (plain) *plain = exact && w > 0 && h > 0;
    return true;
}

// Width and height from a PNG's header chunk.
bool PngSize(std::string_view bytes, int& w, int& h) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the 8-byte signature, the chunk's length and "IHDR" (4 each), then width at
    // 16 and height at 20, both big-endian.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0 || bytes.substr(12, 4) != "IHDR")
        return false;
    auto be32 = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    uint32_t bw = be32(16), bh = be32(20);
    // Compared while still unsigned, so that a huge value cannot turn negative in the cast to int
    // and slip under the limit.
    if (bw == 0 || bh == 0 || bw > static_cast<uint32_t>(Texture::MAX_SIDE) ||
        bh > static_cast<uint32_t>(Texture::MAX_SIDE))
        return false;
    w = static_cast<int>(bw);
    h = static_cast<int>(bh);
    return true;
}

bool IsSvgFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

} // namespace

Texture::~Texture() {
    DropDeviceCopies();
    if (_grey) SDL_FreeSurface(_grey);
    if (_surface) SDL_FreeSurface(_surface);
}

// Takes ownership of `surface`, also on failure. The texture frees it in its destructor or in
// Replace.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->_surface = surface;
    t->_width = surface->w;
    t->_height = surface->h;
    return t;
}

// Each pixel is packed as 0xRRGGBBAA, the form PixelAt returns: 0xFF8000FF is opaque orange.
// `rgba` must hold width * height values without row padding; the surface's own rows may be
// padded, hence the step by pitch.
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
    // A size of its own is required: without one the image library measures the drawing, and
    // on a document with nothing to draw (or a size below 1) it fails and loses what it parsed.
    if (!(w > 0 && h > 0)) {
        Log::Error("sprite {}: the SVG has no size (a positive width and height, or a viewBox)", name);
        return nullptr;
    }
    // Written as a negation so that NaN is caught along with zero and negative scales; all of them
    // fall back to 1. PeekSize repeats this rule, and the two must stay alike for the announced
    // size to match the decoded one.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    if (w * scale > MAX_SIDE || h * scale > MAX_SIDE) {
        Log::Error("sprite {}: {} x {} at scale {} is larger than {} pixels a side; not loaded", name, w, h,
                   scale, MAX_SIDE);
        return nullptr;
    }
    // The stream reads straight from `bytes` without copying, so the string must outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (scale != 1.0f)
        s = IMG_LoadSizedSVG_RW(rw, static_cast<int>(std::lround(w * scale)),
                                static_cast<int>(std::lround(h * scale)));
    else
        s = IMG_LoadSVG_RW(rw);
    // The SVG loaders leave the stream open, so it is closed here; in LoadImage the 1 passed to
    // IMG_Load_RW has the library close it.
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
    if (IsSvgFile(file)) return LoadSvg(bytes, svgScale, file.string());
    return LoadImage(bytes, file.string());
}

// Answers only when the decoded size is certain. On false, `width` and `height` are not to be
// used, and OpenFile decodes the file at once instead.
bool Texture::PeekSize(const std::string& bytes, bool svg, float svgScale, int& width, int& height) {
    if (!svg) return PngSize(bytes, width, height);
    double w = 0, h = 0;
    bool plain = false;
    if (!SvgNominalSize(bytes, w, h, &plain) || !plain) return false;
    if (!(svgScale > 0.0f) || !std::isfinite(svgScale)) svgScale = 1.0f;
    if (w * svgScale > MAX_SIDE || h * svgScale > MAX_SIDE) return false; // LoadSvg refuses it, and says so
    // As LoadSvg asks for it: the scaled size rounded, or the document's own (whole) size.
    width = static_cast<int>(std::lround(w * svgScale));
    height = static_cast<int>(std::lround(h * svgScale));
    // At scale 1 the library picks the whole-pixel size itself, so 10.5 x 20 is left undecided
    // here. At scale 2 the same document is requested as exactly 21 x 40 and can be announced.
    if (svgScale == 1.0f && (w != std::floor(w) || h != std::floor(h))) return false;
    return width > 0 && height > 0;
}

std::shared_ptr<Texture> Texture::OpenFile(const std::filesystem::path& file, float svgScale) {
    // Only the header is looked at now; the pixels wait for the first draw.
    std::string head;
    if (!Content::ReadFile(file, head)) {
        Log::Error("sprite {}: cannot be read", file.string());
        return nullptr;
    }
    const bool svg = IsSvgFile(file);
    int w = 0, h = 0;
    // Anything whose size cannot be told in advance, such as an image that is not a PNG or an SVG
    // sized in percent, is loaded in full now, so its errors show here and give null.
    if (!PeekSize(head, svg, svgScale, w, h)) return LoadFile(file, svgScale);
    std::shared_ptr<Texture> t(new Texture());
    t->_width = w;
    t->_height = h;
    t->_source = std::make_unique<Source>(Source{file, svgScale});
    return t;
}

SDL_Surface* Texture::Surface() const {
    return Decode() ? _surface : nullptr;
}

// Const because it only completes what the texture already stands for; true means _surface is set.
bool Texture::Decode() const {
    if (_surface) return true;
    if (!_source) return false;
    // With _source moved out, a failed file leaves neither surface nor source, so later calls
    // return false at the top without reading or logging again.
    std::unique_ptr<Source> source = std::move(_source); // tried once, whatever comes of it
    std::shared_ptr<Texture> loaded = LoadFile(source->File, source->Scale);
    if (!loaded) {
        Log::Error("sprite {}: could not be decoded; drawn as empty", source->File.string());
        return false;
    }
    // The decoded size wins, since the pixel loops use _width and _height as the bounds of
    // _surface.
    if (loaded->_width != _width || loaded->_height != _height) {
        Log::Error("sprite {}: decoded {} x {}, its header said {} x {}", source->File.string(),
                   loaded->_width, loaded->_height, _width, _height);
        _width = loaded->_width;
        _height = loaded->_height;
    }
    // The surface changes owner; without the null, the destructor of `loaded` would free it too.
    // _version can stay as it is, because device copies and the opacity result are only made once
    // a surface exists.
    _surface = loaded->_surface;
    loaded->_surface = nullptr;
    return true;
}

// Takes ownership of `surface`, which must not be the one this texture already holds, as that is
// freed below. If conversion fails, the old picture stays in place.
void Texture::Replace(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) return;
    _source.reset();
    DropDeviceCopies();
    if (_grey) SDL_FreeSurface(_grey);
    _grey = nullptr;
    if (_surface) SDL_FreeSurface(_surface);
    _surface = surface;
    _width = surface->w;
    _height = surface->h;
    // Makes IsOpaque scan the new pixels instead of repeating its answer for the old ones.
    ++_version;
}

bool Texture::IsOpaque() const {
    // Deliberately does not call Decode, so asking never loads a file; the answer may change to
    // true once the pixels are there.
    if (!_surface) return false;
    // The scan runs once per version and stops at the first pixel whose alpha is not 255.
    if (_opaqueVersion == _version) return _opaque;
    _opaqueVersion = _version;
    _opaque = true;
    for (int y = 0; y < _height && _opaque; ++y) {
        const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        for (int x = 0; x < _width; ++x)
            if (row[x * 4 + 3] != 255) {
                _opaque = false;
                break;
            }
    }
    return _opaque;
}

void Texture::SetFilter(TextureFilter filter) {
    if (_filter == filter) return;
    _filter = filter;
    // The scale mode is set when a device texture is created, so the copies must be remade;
    // DeviceTexture does that when it sees the new version. Setting the same filter again returns
    // early and costs no upload.
    ++_version;
}

// Decodes if need be. Outside the picture, or when it cannot be decoded, the result is 0, the same
// as a fully transparent black pixel.
uint32_t Texture::PixelAt(int x, int y) const {
    if (!Decode() || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

SDL_Surface* Texture::GreySurface() {
    // Built once and kept until Replace. If decoding fails, _grey is still null and that is what
    // is returned.
    if (_grey || !Decode()) return _grey;
    _grey = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_grey) return nullptr;
    for (int y = 0; y < _height; ++y) {
        const auto* src = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        auto* dst = static_cast<uint8_t*>(_grey->pixels) + y * _grey->pitch;
        for (int x = 0; x < _width; ++x) {
            const uint8_t* s = src + x * 4;
            // The weights add up to 1000, so white stays 255 and the result always fits a byte;
            // pure red gives 299 * 255 / 1000 = 76.
            auto l = static_cast<uint8_t>((299 * s[0] + 587 * s[1] + 114 * s[2]) / 1000);
            dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = l;
            dst[x * 4 + 3] = s[3];
        }
    }
    return _grey;
}

// The returned texture stays owned by this object: callers must not destroy it, nor keep it past a
// Replace, a SetFilter or the end of its renderer.
SDL_Texture* Texture::DeviceTexture(RenderDevice& device, bool grey) {
    if (!Decode()) return nullptr;
    DeviceCopy* copy = nullptr;
    // One pass finds this device's entry and clears out those of dead renderers, so the list does
    // not grow as renderers come and go.
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (!RenderDevice::IsAlive(it->Serial)) { // freed with its renderer
            it = _copies.erase(it);
            continue;
        }
        if (it->Serial == device.Serial()) copy = &*it;
        ++it;
    }
    if (!copy) {
        // Starts at the current version with both textures null, so the check below leaves it
        // alone and each look is uploaded only when asked for.
        _copies.push_back({device.Serial(), nullptr, nullptr, _version});
        copy = &_copies.back();
    }
    if (copy->Version != _version) {
        if (copy->Normal) SDL_DestroyTexture(copy->Normal);
        if (copy->Grey) SDL_DestroyTexture(copy->Grey);
        copy->Normal = copy->Grey = nullptr;
        copy->Version = _version;
    }
    // A reference to the pointer inside the entry, so assigning `slot` stores the upload there for
    // the next call. After a failed upload it stays null and the next call tries again.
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
        // SDL destroys a renderer's textures along with it, so the handles of a dead renderer
        // dangle and are only forgotten.
        if (!RenderDevice::IsAlive(c.Serial)) continue;
        if (c.Normal) SDL_DestroyTexture(c.Normal);
        if (c.Grey) SDL_DestroyTexture(c.Grey);
    }
    _copies.clear();
}

} // namespace engine
