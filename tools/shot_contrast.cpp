// Draws every enemy shot over every stage background and reports the worst luminance contrast
// between the shot's outer ring and the ground around it; exits 1 when a pair falls under the
// threshold. The pictures come from the same SVG rasteriser the game uses (SDL_image).
//
//   shot_contrast --content DIR [--min RATIO] [--sheet FILE.png]
//
// The shots are the sprites of Prefabs/Bullets/Enemy*.json, the backgrounds every template
// under Prefabs/Stages/Backgrounds, composed from all of their pieces (every layer, the whole
// length) as the play field draws them. The ring is the shot's two outermost bands of solid
// pixels: its outline (1 to 2 px in) and the band just inside (3 to 5 px in). Each band's
// relative luminance is set against the mean luminance of the ground in a 4 px frame around
// the shot, as (L1 + 0.05) / (L2 + 0.05); a shot reads where either band stands out, so a
// placement scores the better band and a pair scores its worst placement (every 3 px over the
// whole background). README, "Shot contrast", says why the threshold is 3.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int FIELD_W = 720; // the design frame, 100 px a world unit
constexpr float PX_PER_UNIT = 100.0f;
constexpr int FRAME = 4; // px of ground around the shot that it is set against
constexpr int STEP = 2;  // px between placements

struct Picture {
    int W = 0, H = 0;
    std::vector<uint8_t> Rgba; // straight alpha
    const uint8_t* At(int x, int y) const { return &Rgba[(static_cast<size_t>(y) * W + x) * 4]; }
    uint8_t* At(int x, int y) { return &Rgba[(static_cast<size_t>(y) * W + x) * 4]; }
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const uint8_t* p) {
    static const std::vector<double> table = [] {
        std::vector<double> t(256);
        for (int i = 0; i < 256; ++i)
            t[i] = Linear(i / 255.0);
        return t;
    }();
    return 0.2126 * table[p[0]] + 0.7152 * table[p[1]] + 0.0722 * table[p[2]];
}
double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool LoadPicture(const fs::path& file, Picture& pic) {
    std::string bytes;
    if (!ReadText(file, bytes)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* raw = file.extension() == ".svg" ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    pic.W = s->w;
    pic.H = s->h;
    pic.Rgba.resize(static_cast<size_t>(pic.W) * pic.H * 4);
    for (int y = 0; y < pic.H; ++y)
        std::memcpy(&pic.Rgba[static_cast<size_t>(y) * pic.W * 4],
                    static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(pic.W) * 4);
    SDL_FreeSurface(s);
    return true;
}

fs::path SpriteFile(const fs::path& content, const std::string& path) {
    for (const char* ext : {".svg", ".png"})
        if (fs::exists(content / (path + ext))) return content / (path + ext);
    return {};
}

// Draws `src` (multiplied by `alpha`, stretched `scaleX` times sideways) over `dst` with its top
// left corner at (x, y).
void Blend(Picture& dst, const Picture& src, int x0, int y0, float alpha = 1.0f, float scaleX = 1.0f) {
    const int width = static_cast<int>(std::lround(src.W * scaleX));
    for (int y = 0; y < src.H; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= dst.H) continue;
        for (int x = 0; x < width; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst.W) continue;
            const uint8_t* s = src.At(std::min(src.W - 1, static_cast<int>((x + 0.5f) / scaleX)), y);
            uint8_t* d = dst.At(dx, dy);
            float a = s[3] / 255.0f * alpha;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>(std::lround(s[k] * a + d[k] * (1 - a)));
            d[3] = 255;
        }
    }
}

struct Shot {
    std::string Name;
    Picture Pic;
    double Outline = 0, Band = 0; // mean luminance of the two bands
    int OutlineCount = 0, BandCount = 0;
};

// The shot's two outer bands: each solid pixel's distance (in pixels, 8 neighbours) to the
// nearest pixel that is not solid or the picture's edge.
bool MeasureShot(Shot& shot) {
    const Picture& p = shot.Pic;
    std::vector<int> dist(static_cast<size_t>(p.W) * p.H, 0);
    std::vector<int> queue;
    for (int y = 0; y < p.H; ++y)
        for (int x = 0; x < p.W; ++x) {
            if (p.At(x, y)[3] < 128) continue;
            bool edge = x == 0 || y == 0 || x == p.W - 1 || y == p.H - 1;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = p.At(x + dx, y + dy)[3] < 128;
            if (edge) {
                dist[static_cast<size_t>(y) * p.W + x] = 1;
                queue.push_back(y * p.W + x);
            }
        }
    for (size_t head = 0; head < queue.size(); ++head) {
        int x = queue[head] % p.W, y = queue[head] / p.W, d = dist[queue[head]];
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= p.W || ny >= p.H) continue;
                int i = ny * p.W + nx;
                if (p.At(nx, ny)[3] < 128 || dist[i] != 0) continue;
                dist[i] = d + 1;
                queue.push_back(i);
            }
    }
    // Only fully drawn pixels: the soft edge's colour depends on what lies under it.
    for (int i = 0; i < p.W * p.H; ++i) {
        const uint8_t* px = &p.Rgba[static_cast<size_t>(i) * 4];
        if (px[3] < 230) continue;
        if (dist[i] >= 1 && dist[i] <= 2) shot.Outline += Luminance(px), ++shot.OutlineCount;
        if (dist[i] >= 3 && dist[i] <= 5) shot.Band += Luminance(px), ++shot.BandCount;
    }
    if (shot.OutlineCount == 0) return false;
    shot.Outline /= shot.OutlineCount;
    // A shot too thin for a second band is judged by its outline alone.
    shot.Band = shot.BandCount ? shot.Band / shot.BandCount : shot.Outline;
    return true;
}

struct Background {
    std::string Name;
    Picture Pic;
    std::vector<double> Sat;                           // summed luminance, (W + 1) x (H + 1)
    double Sum(int x0, int y0, int x1, int y1) const { // [x0, x1) x [y0, y1)
        int w = Pic.W + 1;
        return Sat[static_cast<size_t>(y1) * w + x1] - Sat[static_cast<size_t>(y0) * w + x1] -
               Sat[static_cast<size_t>(y1) * w + x0] + Sat[static_cast<size_t>(y0) * w + x0];
    }
};

struct Piece {
    fs::path File;
    float X, Y, ScaleX, ScaleY, Alpha; // upright pieces: only the sideways stretch is drawn
    int Order;
};

void CollectPieces(const fs::path& content, const nlohmann::json& obj, float px, float py, float sx, float sy,
                   std::vector<Piece>& out) {
    float x = px, y = py;
    if (obj.contains("position")) {
        x += obj["position"][0].get<float>() * sx;
        y += obj["position"][1].get<float>() * sy;
    }
    if (obj.contains("scale")) {
        sx *= obj["scale"][0].get<float>();
        sy *= obj["scale"][1].get<float>();
    }
    for (const auto& c : obj.value("components", nlohmann::json::array())) {
        if (c.value("type", "") != "SpriteRenderer" || !c.contains("Sprite")) continue;
        fs::path file = SpriteFile(content, c["Sprite"].get<std::string>());
        if (file.empty()) continue;
        float alpha = c.contains("Color") ? c["Color"][3].get<float>() : 1.0f;
        out.push_back({file, x, y, sx, sy, alpha, c.value("SortingOrder", 0)});
    }
    for (const auto& child : obj.value("children", nlohmann::json::array()))
        CollectPieces(content, child, x, y, sx, sy, out);
}

// The whole background, every layer and its full length, one picture the field's width (what
// a layer's sideways overhang puts beyond it is left off).
bool ComposeBackground(const fs::path& content, const fs::path& file, Background& bg) {
    std::string text;
    if (!ReadText(file, text)) return false;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return false;
    std::vector<Piece> pieces;
    CollectPieces(content, doc, 0, 0, 1, 1, pieces);
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.Order < b.Order; });
    // A picture used by several pieces (a layer's first tile drawn again after its last) is
    // rasterised once.
    std::map<fs::path, Picture> loaded;
    std::vector<const Picture*> pics(pieces.size());
    float top = -1e9f, bottom = 1e9f;
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto [it, fresh] = loaded.try_emplace(pieces[i].File);
        if (fresh && !LoadPicture(pieces[i].File, it->second)) {
            std::fprintf(stderr, "shot_contrast: %s cannot be drawn\n", pieces[i].File.string().c_str());
            return false;
        }
        pics[i] = &it->second;
        top = std::max(top, pieces[i].Y + pics[i]->H / PX_PER_UNIT / 2);
        bottom = std::min(bottom, pieces[i].Y - pics[i]->H / PX_PER_UNIT / 2);
    }
    if (pieces.empty()) return false;
    bg.Pic.W = FIELD_W;
    bg.Pic.H = static_cast<int>(std::lround((top - bottom) * PX_PER_UNIT));
    bg.Pic.Rgba.assign(static_cast<size_t>(bg.Pic.W) * bg.Pic.H * 4, 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Upright pieces, stretched sideways as their layer is.
        int x = static_cast<int>(
            std::lround(FIELD_W / 2 + pieces[i].X * PX_PER_UNIT - pics[i]->W * pieces[i].ScaleX / 2.0));
        int y = static_cast<int>(std::lround((top - pieces[i].Y) * PX_PER_UNIT - pics[i]->H / 2.0));
        Blend(bg.Pic, *pics[i], x, y, pieces[i].Alpha, pieces[i].ScaleX);
    }
    int w = bg.Pic.W + 1;
    bg.Sat.assign(static_cast<size_t>(w) * (bg.Pic.H + 1), 0.0);
    for (int yy = 0; yy < bg.Pic.H; ++yy) {
        double row = 0;
        for (int xx = 0; xx < bg.Pic.W; ++xx) {
            row += Luminance(bg.Pic.At(xx, yy));
            bg.Sat[static_cast<size_t>(yy + 1) * w + xx + 1] =
                bg.Sat[static_cast<size_t>(yy) * w + xx + 1] + row;
        }
    }
    return true;
}

struct Worst {
    double Ratio = 1e9;
    int X = 0, Y = 0;
};

Worst WorstPlacement(const Shot& shot, const Background& bg) {
    Worst worst;
    const int w = shot.Pic.W, h = shot.Pic.H;
    for (int y = FRAME; y + h + FRAME <= bg.Pic.H; y += STEP)
        for (int x = FRAME; x + w + FRAME <= bg.Pic.W; x += STEP) {
            double outer = bg.Sum(x - FRAME, y - FRAME, x + w + FRAME, y + h + FRAME);
            double inner = bg.Sum(x, y, x + w, y + h);
            double count = double(w + 2 * FRAME) * (h + 2 * FRAME) - double(w) * h;
            double ground = (outer - inner) / count;
            double r = std::max(Ratio(shot.Outline, ground), Ratio(shot.Band, ground));
            if (r < worst.Ratio) worst = {r, x, y};
        }
    return worst;
}

std::string FontFile() {
    std::string path;
    if (!FcInit()) return path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcFini();
    return path;
}

void Label(Picture& sheet, TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour) {
    if (!font) return;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!raw) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    Picture pic;
    pic.W = s->w;
    pic.H = s->h;
    pic.Rgba.resize(static_cast<size_t>(pic.W) * pic.H * 4);
    for (int r = 0; r < pic.H; ++r)
        std::memcpy(&pic.Rgba[static_cast<size_t>(r) * pic.W * 4],
                    static_cast<uint8_t*>(s->pixels) + r * s->pitch, static_cast<size_t>(pic.W) * 4);
    SDL_FreeSurface(s);
    Blend(sheet, pic, x, y);
}

// Every shot on every background at its worst spot, at the size a 720-wide screen shows it.
bool WriteSheet(const std::string& file, const std::vector<Shot>& shots, const std::vector<Background>& bgs,
                const std::vector<std::vector<Worst>>& worst, double threshold) {
    constexpr int CELL = 84, LABEL_W = 110, HEAD = 28, FOOT = 14;
    Picture sheet;
    sheet.W = LABEL_W + CELL * static_cast<int>(shots.size());
    sheet.H = HEAD + (CELL + FOOT) * static_cast<int>(bgs.size());
    sheet.Rgba.assign(static_cast<size_t>(sheet.W) * sheet.H * 4, 0);
    for (size_t i = 0; i < sheet.Rgba.size(); i += 4)
        sheet.Rgba[i] = sheet.Rgba[i + 1] = sheet.Rgba[i + 2] = 24;
    for (size_t i = 3; i < sheet.Rgba.size(); i += 4)
        sheet.Rgba[i] = 255;
    TTF_Font* font = nullptr;
    TTF_Font* small = nullptr;
    std::string fontFile = FontFile();
    if (!fontFile.empty() && TTF_Init() == 0) {
        font = TTF_OpenFont(fontFile.c_str(), 13);
        small = TTF_OpenFont(fontFile.c_str(), 10);
    }
    const SDL_Color white{235, 235, 235, 255}, red{255, 90, 90, 255};
    for (size_t s = 0; s < shots.size(); ++s) {
        std::string name = shots[s].Name.rfind("Enemy", 0) == 0 ? shots[s].Name.substr(5) : shots[s].Name;
        Label(sheet, font, name, LABEL_W + static_cast<int>(s) * CELL + 4, 6, white);
    }
    for (size_t b = 0; b < bgs.size(); ++b) {
        int cy = HEAD + static_cast<int>(b) * (CELL + FOOT);
        Label(sheet, font, bgs[b].Name, 6, cy + CELL / 2 - 8, white);
        for (size_t s = 0; s < shots.size(); ++s) {
            const Worst& w = worst[b][s];
            const Picture& shot = shots[s].Pic;
            int cx = LABEL_W + static_cast<int>(s) * CELL;
            // The ground around the worst spot, the shot in the middle of the cell.
            int gx = std::clamp(w.X + shot.W / 2 - CELL / 2, 0, bgs[b].Pic.W - CELL);
            int gy = std::clamp(w.Y + shot.H / 2 - CELL / 2, 0, bgs[b].Pic.H - CELL);
            for (int y = 2; y < CELL - 2; ++y)
                for (int x = 2; x < CELL - 2; ++x)
                    std::memcpy(sheet.At(cx + x, cy + y), bgs[b].Pic.At(gx + x, gy + y), 4);
            Blend(sheet, shot, cx + (w.X - gx), cy + (w.Y - gy));
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", w.Ratio);
            Label(sheet, small, text, cx + 4, cy + CELL, w.Ratio < threshold ? red : white);
        }
    }
    if (small) TTF_CloseFont(small);
    if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(sheet.Rgba.data(), sheet.W, sheet.H, 32, sheet.W * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    return ok;
}

int Usage() {
    std::fprintf(stderr, "usage: shot_contrast --content DIR [--min RATIO] [--sheet FILE.png]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    fs::path content;
    double threshold = 3.0;
    std::string sheetFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--content")
            content = argv[++i];
        else if (a == "--min")
            threshold = std::atof(argv[++i]);
        else if (a == "--sheet")
            sheetFile = argv[++i];
        else
            return Usage();
    }
    if (content.empty() || !(threshold > 1.0)) return Usage();

    std::vector<Shot> shots;
    std::vector<fs::path> templates;
    if (!fs::is_directory(content / "Prefabs/Bullets") ||
        !fs::is_directory(content / "Prefabs/Stages/Backgrounds")) {
        std::fprintf(stderr, "shot_contrast: %s holds no shot or background templates\n",
                     content.string().c_str());
        return 2;
    }
    for (const auto& e : fs::directory_iterator(content / "Prefabs/Bullets"))
        if (e.path().filename().string().rfind("Enemy", 0) == 0 && e.path().extension() == ".json")
            templates.push_back(e.path());
    std::sort(templates.begin(), templates.end());
    for (const auto& t : templates) {
        std::string text;
        ReadText(t, text);
        auto doc = nlohmann::json::parse(text, nullptr, false);
        std::string sprite;
        for (const auto& c : doc.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "SpriteRenderer" && sprite.empty()) sprite = c.value("Sprite", "");
        if (sprite.empty()) continue;
        Shot shot;
        shot.Name = t.stem().string();
        fs::path file = SpriteFile(content, sprite);
        if (file.empty() || !LoadPicture(file, shot.Pic) || !MeasureShot(shot)) {
            std::fprintf(stderr, "shot_contrast: %s: its sprite %s cannot be measured\n", shot.Name.c_str(),
                         sprite.c_str());
            return 1;
        }
        shots.push_back(std::move(shot));
    }

    std::vector<Background> bgs;
    std::vector<fs::path> bgFiles;
    for (const auto& e : fs::directory_iterator(content / "Prefabs/Stages/Backgrounds"))
        if (e.path().extension() == ".json") bgFiles.push_back(e.path());
    std::sort(bgFiles.begin(), bgFiles.end());
    for (const auto& f : bgFiles) {
        Background bg;
        bg.Name = f.stem().string();
        if (!ComposeBackground(content, f, bg)) {
            std::fprintf(stderr, "shot_contrast: background %s cannot be composed\n", bg.Name.c_str());
            return 1;
        }
        bgs.push_back(std::move(bg));
    }
    if (shots.empty() || bgs.empty()) {
        std::fprintf(stderr, "shot_contrast: found %zu shots and %zu backgrounds\n", shots.size(),
                     bgs.size());
        return 1;
    }

    std::vector<std::vector<Worst>> worst(bgs.size(), std::vector<Worst>(shots.size()));
    int failures = 0;
    std::printf("%-12s %5s %5s  worst ratio (background)\n", "shot", "ring", "band");
    for (size_t s = 0; s < shots.size(); ++s) {
        size_t worstBg = 0;
        for (size_t b = 0; b < bgs.size(); ++b) {
            worst[b][s] = WorstPlacement(shots[s], bgs[b]);
            if (worst[b][s].Ratio < worst[worstBg][s].Ratio) worstBg = b;
            if (worst[b][s].Ratio < threshold) ++failures;
        }
        std::printf("%-12s %5.3f %5.3f  %.2f (%s)\n", shots[s].Name.c_str(), shots[s].Outline, shots[s].Band,
                    worst[worstBg][s].Ratio, bgs[worstBg].Name.c_str());
    }
    if (!sheetFile.empty() && !WriteSheet(sheetFile, shots, bgs, worst, threshold)) {
        std::fprintf(stderr, "shot_contrast: %s cannot be written\n", sheetFile.c_str());
        return 1;
    }
    if (failures) {
        std::printf("shot_contrast: %d shot/background pairs under %.2f:1\n", failures, threshold);
        return 1;
    }
    std::printf("shot_contrast: %zu shots on %zu backgrounds, every pair at %.2f:1 or more\n", shots.size(),
                bgs.size(), threshold);
    return 0;
}
