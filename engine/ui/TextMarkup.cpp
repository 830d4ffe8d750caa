/*
 * Turns marked-up text into coloured runs, and runs into measured lines. ParseMarkup keeps a stack
 * of open colours and passes finished stretches of text to Append, which merges neighbours of one
 * colour. LayoutLines has Tokenize regroup the runs into words, spaces and newlines, so a word may
 * span several colours, then feeds them to a LineBuilder that places pieces left to right. Widths
 * come solely from the caller's measure function.
 */
#include "engine/ui/TextMarkup.h"

#include <cctype>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char matter: std::tolower is undefined for the negative values that
    // UTF-8 bytes take where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const glm::vec4& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().Color == color)
        runs.back().Text.append(text);
    else
        runs.push_back({std::string(text), color});
}

// Length in bytes of the UTF-8 sequence that starts with `c` (1 for stray bytes).
size_t Utf8Length(unsigned char c) {
    // Lead bytes F0 to F7 open four bytes, E0 to EF three, C0 to DF two. Everything else counts as
    // one, so a caller stepping by the result moves forward even over broken text.
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

} // namespace

bool ParseMarkupColor(std::string_view v, glm::vec4& out) {
    // Strips one pair of quotes, as in color="red"; the size check keeps a lone quote from
    // counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 1, so six digits give an opaque colour: #FF8000 becomes 1, 128/255
        // (about 0.502), 0, 1.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    struct Named {
        const char* Name;
        glm::vec4 Color;
    };
    static const Named names[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},
    };
    for (const Named& n : names)
        if (EqualsNoCase(v, n.Name)) {
            out = n.Color;
            return true;
        }
    return false;
}

std::vector<TextRun> ParseMarkup(std::string_view text, const glm::vec4& baseColor) {
    std::vector<TextRun> runs;
    std::vector<glm::vec4> stack;
    size_t literalStart = 0;
    auto current = [&] { return stack.empty() ? baseColor : stack.back(); };
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break; // an unfinished tag: the rest is text
        std::string_view tag = text.substr(i + 1, close - i - 1);
        constexpr std::string_view OPEN = "color=";
        bool handled = false;
        glm::vec4 color;
        if (tag.size() > OPEN.size() && EqualsNoCase(tag.substr(0, OPEN.size()), OPEN) &&
            ParseMarkupColor(tag.substr(OPEN.size()), color)) {
            // Text before the tag goes out under the old colour, so this must precede the push. In
            // "a<color=red>b</color>", "a" gets baseColor and "b" red.
            Append(runs, text.substr(literalStart, i - literalStart), current());
            stack.push_back(color);
            handled = true;
        } else if (EqualsNoCase(tag, "/color") && !stack.empty()) {
            Append(runs, text.substr(literalStart, i - literalStart), current());
            stack.pop_back();
            handled = true;
        }
        if (handled) {
            i = close + 1;
            literalStart = i;
        } else {
            // Steps past the '<' alone, not to the '>', so a tag starting inside is still found:
            // in "<<color=red>" the second '<' opens the span. literalStart stays put, so the
            // skipped characters come out with the next stretch.
            ++i; // shown as text
        }
    }
    Append(runs, text.substr(literalStart), current());
    return runs;
}

namespace {

struct Token {
    enum Kind { Word, Space, Newline } K = Word;
    std::vector<TextRun> Pieces;
};

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        const std::string& s = run.Text;
        for (size_t i = 0; i < s.size();) {
            Token::Kind kind = s[i] == '\n'                    ? Token::Newline
                               : (s[i] == ' ' || s[i] == '\t') ? Token::Space
                                                               : Token::Word;
            size_t j = i + 1;
            if (kind != Token::Newline)
                while (j < s.size() && s[j] != '\n' &&
                       ((s[j] == ' ' || s[j] == '\t') == (kind == Token::Space)))
                    ++j;
            std::string_view piece(s.data() + i, j - i);
            // A word that goes on across a colour change stays one word.
            bool joins = kind != Token::Newline && !tokens.empty() && tokens.back().K == kind && i == 0;
            // Within a run the scan above already takes the longest stretch, so only a run's first
            // token can continue the previous one. Newlines don't join, so two in a row make an
            // empty line.
            if (joins)
                Append(tokens.back().Pieces, piece, run.Color);
            else
                tokens.push_back({kind, {TextRun{std::string(piece), run.Color}}});
            i = j;
        }
    }
    return tokens;
}

class LineBuilder {
public:
    LineBuilder(const std::function<float(std::string_view)>& measure) : _measure(measure) {
        // One line exists from the start, so Line() has something to return and empty input yields
        // one empty line.
        _lines.emplace_back();
    }

    TextLine& Line() { return _lines.back(); }
    const TextLine& Line() const { return _lines.back(); }
    bool HasWord() const { return _hasWord; }
    float Width() const { return _lines.back().Width; }

    void Place(std::string_view text, const glm::vec4& color) {
        TextLine& line = Line();
        if (!line.Pieces.empty() && line.Pieces.back().Color == color) {
            auto& p = line.Pieces.back();
            p.Text.append(text);
            // Measures the joined text afresh instead of adding widths, because with kerning "AV"
            // need not be as wide as "A" plus "V".
            p.Width = _measure(p.Text);
        } else {
            line.Pieces.push_back({std::string(text), color, line.Width, _measure(text)});
        }
        line.Width = line.Pieces.back().X + line.Pieces.back().Width;
    }
    void MarkWord() { _hasWord = true; }

    void TrimTrailingSpaces() {
        TextLine& line = Line();
        while (!line.Pieces.empty()) {
            auto& p = line.Pieces.back();
            size_t end = p.Text.find_last_not_of(" \t");
            // A piece of nothing but spaces goes entirely and the search moves to the one before
            // it, since trailing spaces may be spread over several colours.
            if (end == std::string::npos) {
                line.Pieces.pop_back();
                continue;
            }
            if (end + 1 < p.Text.size()) {
                p.Text.resize(end + 1);
                p.Width = _measure(p.Text);
            }
            break;
        }
        line.Width = line.Pieces.empty() ? 0.0f : line.Pieces.back().X + line.Pieces.back().Width;
    }
    void NewLine(bool wrapped) {
        // Spaces before a "\n" in the text are kept and count in the line's width.
        if (wrapped) TrimTrailingSpaces();
        _lines.emplace_back();
        _hasWord = false;
        _wrapped = wrapped;
    }
    bool JustWrapped() const { return _wrapped && Line().Pieces.empty(); }
    std::vector<TextLine> Take() { return std::move(_lines); }

private:
    // Held by reference, so the caller's function must outlive the builder.
    const std::function<float(std::string_view)>& _measure;
    std::vector<TextLine> _lines;
    bool _hasWord = false;
    bool _wrapped = false;
};

} // namespace

std::vector<TextLine> LayoutLines(const std::vector<TextRun>& runs, float maxWidth,
                                  const std::function<float(std::string_view)>& measure) {
    LineBuilder b(measure);
    for (const Token& t : Tokenize(runs)) {
        if (t.K == Token::Newline) {
            b.NewLine(false);
            continue;
        }
        if (t.K == Token::Space) {
            if (b.JustWrapped()) continue; // no leading spaces on a wrapped line
            for (auto& p : t.Pieces)
                b.Place(p.Text, p.Color);
            continue;
        }
        float w = 0.0f;
        for (auto& p : t.Pieces)
            w += measure(p.Text);
        // With one unit per character and maxWidth 10, "hello world" is 6 wide after the space; 6
        // + 5 passes 10, so "world" starts a new line and the first is trimmed to 5. HasWord stops
        // a wrap on a line that holds only an indent.
        if (maxWidth > 0.0f && b.HasWord() && b.Width() + w > maxWidth) b.NewLine(true);
        if (maxWidth > 0.0f && b.Width() + w > maxWidth) {
            // Longer than what is left of an empty line: break between characters.
            for (auto& p : t.Pieces)
                for (size_t i = 0; i < p.Text.size();) {
                    // Caps a sequence cut short at the end of the piece, so the view stays inside
                    // the string.
                    size_t n = std::min(Utf8Length(static_cast<unsigned char>(p.Text[i])), p.Text.size() - i);
                    std::string_view ch(p.Text.data() + i, n);
                    // A line's first character is placed even when it alone is wider than
                    // maxWidth; otherwise a very narrow width would leave lines with no
                    // characters.
                    if (b.HasWord() && b.Width() + measure(ch) > maxWidth) b.NewLine(true);
                    b.Place(ch, p.Color);
                    b.MarkWord();
                    i += n;
                }
            continue;
        }
        for (auto& p : t.Pieces)
            b.Place(p.Text, p.Color);
        b.MarkWord();
    }
    return b.Take();
}

} // namespace engine
