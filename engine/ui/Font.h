#pragma once
// TrueType fonts for UI texts, found by family name: first as a file under content/Fonts/
// ("Fonts/<family>.ttf", or "<family>-Bold.ttf" for bold), then through fontconfig (the
// game's Debian dependency is fonts-dejavu-core, whose "DejaVu Sans" is the default). A
// family that cannot be found is logged once, with where it was looked for; texts in it are
// not drawn and the game goes on.
#include <string>

struct _TTF_Font;

namespace engine {

class FontLibrary {
public:
    static constexpr const char* DEFAULT_FAMILY = "DejaVu Sans";

    // The font at a pixel size, opened once and kept; null when the family cannot be found.
    static _TTF_Font* Get(const std::string& family, bool bold, int pixelSize);
    // The file a family resolves to, or empty (logged once) when there is none.
    static std::string FindFile(const std::string& family, bool bold);
    // Closes every open font (tests; the rest closes at exit).
    static void Clear();
};

} // namespace engine
