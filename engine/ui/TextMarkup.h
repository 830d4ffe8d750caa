#pragma once
// The text markup of the game's strings and the line layout of a text, apart from any font
// so both can be tested alone.
//
// Markup: <color=#RRGGBB>...</color> (also #RRGGBBAA and a few colour names) colours a span;
// spans nest, the innermost wins. Anything else in angle brackets (an unknown tag, a colour
// that does not parse, a </color> with nothing open) is shown as the text it is. A span that
// never closes colours the rest of the text.
#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string Text;
    glm::vec4 Color{1.0f};
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs of one colour; text outside spans gets `baseColor`. Neighbouring
// runs of the same colour are merged.
std::vector<TextRun> ParseMarkup(std::string_view text, const glm::vec4& baseColor);
// "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
bool ParseMarkupColor(std::string_view value, glm::vec4& out);

struct TextLine {
    struct Piece {
        std::string Text;
        glm::vec4 Color{1.0f};
        float X = 0.0f; // from the line's left edge
        float Width = 0.0f;
    };
    std::vector<Piece> Pieces;
    float Width = 0.0f;
};

// Breaks runs into lines: at "\n", and (when maxWidth > 0) before a word that would pass
// maxWidth; a word longer than a whole line is broken between characters. Spaces at a wrap
// are dropped. `measure` gives the width of a piece of text.
std::vector<TextLine> LayoutLines(const std::vector<TextRun>& runs, float maxWidth,
                                  const std::function<float(std::string_view)>& measure);

} // namespace engine
