/*
 * Turns a family name, weight and pixel size into an open SDL_ttf font in two cached steps.
 * FindFile maps family and weight to a file, trying the game's content before fontconfig; Get
 * opens that file at the wanted size and starts SDL_ttf on first need. Both caches live in one
 * process-wide Library and remember failures as well as successes, so a missing font is not
 * searched for again on each request. Clear empties them, after which the next request searches
 * and opens afresh.
 */
#include "engine/ui/Font.h"

#include "engine/Content.h"
#include "engine/Log.h"

#include <SDL_ttf.h>
#include <cctype>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <map>
#include <set>

namespace engine {
namespace {

// Folds case byte by byte: "dejavu sans" equals "DejaVu Sans", but "DejaVuSans" does not. The
// casts matter because std::tolower is undefined for negative values, which UTF-8 bytes can be as
// plain char.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Library {
    bool TtfReady = false;
    bool FcReady = false;
    std::map<std::pair<std::string, bool>, std::string> Files; // family, bold -> file ("" = missing)
    std::map<std::pair<std::string, int>, TTF_Font*> Open;     // file, size
    std::set<std::string> BadFiles;

    ~Library() {
        Close();
#ifndef __EMSCRIPTEN__
        // Frees fontconfig's process-wide caches, so leak checks at exit see none of ours.
        if (FcReady) FcFini();
#endif
    }
    void Close() {
        for (auto& [key, font] : Open)
            if (font) TTF_CloseFont(font);
        Open.clear();
        // Fonts have to be closed before TTF_Quit, hence the loop first. Resetting TtfReady lets a
        // later Get start the library again.
        if (TtfReady) TTF_Quit();
        TtfReady = false;
    }
};

Library& Lib() {
    static Library lib;
    return lib;
}

#ifdef __EMSCRIPTEN__
// A page has no fontconfig: its fonts are the ones the data package carries under Fonts/.
std::string FontconfigDirs() {
    return "(none on a page)";
}
std::string FromFontconfig(const std::string&, bool) {
    return {};
}
#else
std::string FontconfigDirs() {
    std::string dirs;
    FcStrList* list = FcConfigGetFontDirs(nullptr);
    if (!list) return dirs;
    int shown = 0;
    while (FcChar8* d = FcStrListNext(list)) {
        // Six directories are listed; a seventh adds only ", ..." and ends the walk.
        if (shown++ == 6) {
            dirs += ", ...";
            break;
        }
        if (!dirs.empty()) dirs += ", ";
        dirs += reinterpret_cast<const char*>(d);
    }
    FcStrListDone(list);
    return dirs;
}

std::string FromFontconfig(const std::string& family, bool bold) {
    if (!Lib().FcReady && !(Lib().FcReady = FcInit())) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    // Fontconfig always offers something; only the family that was asked for counts.
    bool sameFamily = false;
    FcChar8* name = nullptr;
    // A font may carry several family names, so all are compared, not just the first.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (SameName(reinterpret_cast<const char*>(name), family)) sameFamily = true;
    FcChar8* path = nullptr;
    // The path belongs to the match pattern, so it is copied before the pattern is destroyed.
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
    return file;
}

#endif

} // namespace

std::string FontLibrary::FindFile(const std::string& family, bool bold) {
    Library& lib = Lib();
    auto key = std::make_pair(family, bold);
    // An empty string is a remembered miss and returns here too, so the error below is logged once
    // per family and weight until Clear.
    if (auto it = lib.Files.find(key); it != lib.Files.end()) return it->second;
    std::string file;
    std::string base = "Fonts/" + family + (bold ? "-Bold" : "");
    if (auto p = Content::Find(base, {".ttf", ".otf"}); !p.empty()) file = p.string();
    if (file.empty()) file = FromFontconfig(family, bold);
    if (file.empty())
        Log::Error("font '{}'{} not found: looked for {}.ttf/.otf under {} and through fontconfig in {}; "
                   "texts in it are not drawn",
                   family, bold ? " (bold)" : "", base, Content::Root().string(), FontconfigDirs());
    lib.Files[key] = file;
    return file;
}

_TTF_Font* FontLibrary::Get(const std::string& family, bool bold, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    std::string file = FindFile(family, bold);
    if (file.empty()) return nullptr;
    Library& lib = Lib();
    auto key = std::make_pair(file, pixelSize);
    if (auto it = lib.Open.find(key); it != lib.Open.end()) return it->second;
    if (!lib.TtfReady) {
        if (TTF_Init() != 0) {
            Log::Error("the font library cannot start: {}; texts are not drawn", TTF_GetError());
            lib.Open[key] = nullptr;
            return nullptr;
        }
        lib.TtfReady = true;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    // insert yields true only for a file not yet in the set, so one bad file asked for at five
    // sizes is logged once.
    if (!font && lib.BadFiles.insert(file).second)
        Log::Error("font file {} cannot be opened: {}; texts in it are not drawn", file, TTF_GetError());
    lib.Open[key] = font;
    return font;
}

// Pointers handed out by Get are dead after this, so none may be kept across the call.
void FontLibrary::Clear() {
    Library& lib = Lib();
    lib.Close();
    lib.Files.clear();
    lib.BadFiles.clear();
}

} // namespace engine
