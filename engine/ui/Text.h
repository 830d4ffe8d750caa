#pragma once
// A text in its rectangle: a TrueType font (Font.h) at FontSize canvas units, colour,
// alignment, wrapping at the rectangle's width, "\n" line breaks and the colour markup of
// TextMarkup.h. The text is rendered into a texture at the screen's real pixel size and kept
// until something that changes the picture changes (the string, font, size, colour, wrap
// width, alignment); fading or moving it does not render it again.
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextWrap { Wrap, Overflow };

class Text : public Graphic {
    SKYVANE_COMPONENT(Text)
public:
    Text() = default;
    Text(const Text& other);

    std::string Font = "DejaVu Sans";
    bool Bold = false;
    int FontSize = 32;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    TextWrap HorizontalOverflow = TextWrap::Wrap;
    float LineSpacing = 1.0f;
    bool RichText = true;
    // Shrinks the size (not below MinSize) until the text fits its rectangle.
    bool BestFit = false;
    int MinSize = 10;
    // A ring of OutlineColor this many canvas units wide around every glyph (0: none), so a text
    // reads over any picture behind it.
    float Outline = 0.0f;
    glm::vec4 OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    void Visit(FieldVisitor& v) override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // Width of the longest line and height of all lines, in canvas units, at FontSize and the
    // rectangle's wrap width. Zero when the font is missing.
    glm::vec2 PreferredSize();
    // The font size the last drawing used (BestFit may have made it smaller), in canvas units.
    int UsedFontSize() const { return _usedSize; }

    void Draw(const UiDrawContext& ctx) override;

    // Renders done by all texts since the start (tests and benchmarks count rebuilds with it).
    static uint64_t RenderCount();

private:
    struct Key {
        std::string Text, Font;
        bool Bold = false, Rich = true, BestFit = false;
        int PixelSize = 0, MinPixelSize = 0;
        int WrapPixels = 0, FitWidthPixels = 0, FitHeightPixels = 0;
        TextAnchor Alignment = TextAnchor::UpperLeft;
        float LineSpacing = 1.0f;
        glm::vec3 Color{1.0f};
        int OutlinePixels = 0;
        glm::vec4 OutlineColor{0.0f};
        bool operator==(const Key&) const = default;
    };
    void Render(const Key& key, float pixelScale);
    // Puts the outline ring around what `surface` holds; returns the grown surface.
    static SDL_Surface* Outlined(SDL_Surface* surface, int pixels, glm::vec4 color);

    std::string _text;
    // Not copied: a copy renders its own.
    std::shared_ptr<Texture> _texture;
    Key _key;
    bool _haveKey = false;
    int _usedSize = 0;
};

} // namespace engine

SKYVANE_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
SKYVANE_ENUM_NAMES(engine::TextWrap, "Wrap", "Overflow");
