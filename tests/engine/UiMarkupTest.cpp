// The colour markup of texts and the line breaking of a text.
#include "engine/ui/TextMarkup.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks how marked-up text becomes coloured runs and how those runs become lines. ParseMarkup
// turns a string into runs, starting from the colour it is given, and LayoutLines takes those runs
// with a width limit and a measuring function. The layout tests feed it real parser output, so a
// parsing error can show up there as well. Most checks are tables of cases, with small helpers
// that flatten the results for comparison and for failure messages.
const glm::vec4 BASE{1, 1, 1, 1};
// 135 is hex 87, so this is the colour that #FF8700 in the cases has to give.
const glm::vec4 ORANGE{1.0f, 135 / 255.0f, 0.0f, 1.0f};
const glm::vec4 RED{1, 0, 0, 1};
const glm::vec4 GREEN{0, 1, 0, 1};
const glm::vec4 BLUE{0, 0, 1, 1};

// Used for failure messages only. The casts cut off the fraction, so a channel a hair below its
// byte value prints one lower.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string s;
    for (auto& r : runs)
        s += "[" + r.Text + "|" + std::to_string(static_cast<int>(r.Color.r * 255)) + "," +
             std::to_string(static_cast<int>(r.Color.g * 255)) + "," +
             std::to_string(static_cast<int>(r.Color.b * 255)) + "," +
             std::to_string(static_cast<int>(r.Color.a * 255)) + "]";
    return s;
}

TEST(UiMarkup, SpansNestCloseAndShowWhatTheyCannotRead) {
    struct Case {
        const char* Text;
        std::vector<TextRun> Expect;
    };
    const Case cases[] = {
        {"plain text", {{"plain text", BASE}}},
        {"Complete <color=#FF8700>level 25</color> to unlock Drone system!",
         {{"Complete ", BASE}, {"level 25", ORANGE}, {" to unlock Drone system!", BASE}}},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e",
         {{"a", BASE}, {"b", RED}, {"c", GREEN}, {"d", RED}, {"e", BASE}}},
        // Unknown tags and stray closers are text.
        {"<b>bold</b> a</color>b", {{"<b>bold</b> a</color>b", BASE}}},
        {"<size=40>big</size>", {{"<size=40>big</size>", BASE}}},
        // A span that never closes colours the rest.
        {"x<color=#0000FF>blue to the end", {{"x", BASE}, {"blue to the end", BLUE}}},
        // An unfinished tag, and one whose colour does not read, are text.
        {"x<color=#0000FF", {{"x<color=#0000FF", BASE}}},
        {"<color=#GG0000>z</color>!", {{"<color=#GG0000>z</color>!", BASE}}},
        {"<color=#12345>short</color>", {{"<color=#12345>short</color>", BASE}}},
        {"a < b > c", {{"a < b > c", BASE}}},
        // Alpha, names, case and empty spans.
        {"<color=#FF000080>h</color>", {{"h", {1, 0, 0, 128 / 255.0f}}}},
        {"<color=red>r</color><COLOR=#00ff00>g</COLOR>", {{"r", RED}, {"g", GREEN}}},
        {"<color=#FF0000></color>x", {{"x", BASE}}},
        // Neighbouring runs of one colour merge.
        {"<color=#FF0000>a</color><color=#FF0000>b</color>", {{"ab", RED}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        auto got = ParseMarkup(c.Text, BASE);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // size of the parsed one.
        ASSERT_EQ(got.size(), c.Expect.size()) << Describe(got);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Text, c.Expect[i].Text);
            // The tolerance of 0.001 is below one step of an 8-bit channel (1/255, about 0.0039),
            // so a colour that is off by a single step still fails.
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(got[i].Color[k], c.Expect[i].Color[k], 1e-3f) << Describe(got);
        }
    }
}

// Every byte is 10 units wide.
float Mono(std::string_view s) {
    return 10.0f * static_cast<float>(s.size());
}

// Joins the pieces of each line and drops their colours and positions, so a word in two colours
// compares as one word. A line without pieces becomes an empty string, which keeps blank lines in
// the count.
std::vector<std::string> Lines(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (auto& l : lines) {
        std::string s;
        for (auto& p : l.Pieces)
            s += p.Text;
        out.push_back(s);
    }
    return out;
}

TEST(UiMarkup, LinesBreakAtNewlinesAndWrapBetweenWords) {
    using V = std::vector<std::string>;
    struct Case {
        const char* Text;
        // 0 turns wrapping off: "aaa bbb ccc" measures 110 units and still stays on one line.
        float Width;
        V Expect;
    };
    // The limit is inclusive: at 70, "aaa bbb" measures exactly 70 and stays together. A word
    // wider than the limit is cut where it is full, so ten letters at 40 give 4, 4 and 2.
    const Case cases[] = {
        {"ab\ncd", 0, {"ab", "cd"}},
        {"ab\n\ncd\n", 0, {"ab", "", "cd", ""}},
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 50, {"aaa", "bbb", "ccc"}},
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
        {"aa    bb", 40, {"aa", "bb"}},    // spaces at a wrap go
        {"  indented", 0, {"  indented"}}, // leading spaces of a real line stay
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"x abcdefgh", 40, {"x", "abcd", "efgh"}},
        {"WIN\nabc def", 30, {"WIN", "abc", "def"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        auto lines = LayoutLines(ParseMarkup(c.Text, BASE), c.Width, Mono);
        EXPECT_EQ(Lines(lines), c.Expect);
        for (auto& l : lines) {
            // With wrapping off, a line with text is wider than 0, so the bound only holds for a
            // real limit.
            if (c.Width > 0) {
                EXPECT_LE(l.Width, c.Width);
            }
        }
    }
}

TEST(UiMarkup, AColouredWordWrapsAsOneWordAndKeepsItsColours) {
    // "xx aa" is 50 units and would fit into 60, but "xx aabb" is 70. Breaking at the colour
    // change would therefore leave "aa" on the first line. "aabb cc" is 70 as well, which sends
    // "cc" to a third line.
    auto lines = LayoutLines(ParseMarkup("xx aa<color=#FF0000>bb</color> cc", BASE), 60, Mono);
    ASSERT_EQ(Lines(lines), (std::vector<std::string>{"xx", "aabb", "cc"}));
    ASSERT_EQ(lines[1].Pieces.size(), 2u);
    EXPECT_EQ(lines[1].Pieces[0].Text, "aa");
    EXPECT_EQ(lines[1].Pieces[0].Color, BASE);
    EXPECT_EQ(lines[1].Pieces[1].Text, "bb");
    EXPECT_EQ(lines[1].Pieces[1].Color, RED);
    // X counts from the start of the line: the two bytes of "aa" before this piece take 20 units.
    EXPECT_FLOAT_EQ(lines[1].Pieces[1].X, 20.0f);
    EXPECT_FLOAT_EQ(lines[1].Width, 40.0f);
    // Multi-byte characters are never split when a long word breaks.
    auto utf = LayoutLines(ParseMarkup("ééééé", BASE), 40, Mono); // 2 bytes, 20 units each
    EXPECT_EQ(Lines(utf), (std::vector<std::string>{"éé", "éé", "é"}));
}

} // namespace
