/*
 * Turns a DataGame into an XML document and back, and formats and parses the floating-point
 * numbers in it. Every stored record type has a Fields specialisation whose Visit hands its
 * members, by name, to a Writer or a Reader, so both directions follow one list. The Reader fills
 * default-constructed records, collects warnings for what it can pass over and stops at the first
 * error. Elements it does not know are kept as text with a path and an anchor, and travel inside
 * the DataGame. The Writer works out the same paths and anchors to put them back, so both sides
 * must build paths and count list items alike.
 */
#include "data/SaveXml.h"

#include "engine/FloatText.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace {

// ---------------------------------------------------------------------------------------------
// Field lists. One per record, in stored order; the writer and the reader both walk these, so a
// field cannot be written under one name and read under another.

template <class T> struct Fields;

// The member's own name becomes the element name, so renaming a member changes the stored format.
// A document written before the rename would leave the field at its default, and its old element
// would be carried along as an unknown one.
#define SAVE_FIELD(name) v(#name, r.name)

// V is the Writer or the Reader, and R is const when writing. NAME is the element name of such a
// record as a list item; a record held as a plain field is stored under the member's name instead,
// as Profile is under PlayerProfile.
template <> struct Fields<Part> {
    static constexpr const char* NAME = "Part";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(Type);
        SAVE_FIELD(Id);
        SAVE_FIELD(Level);
        SAVE_FIELD(Rank);
        SAVE_FIELD(IsUnlock);
        SAVE_FIELD(Piece);
    }
};

template <> struct Fields<DroneInfo> {
    static constexpr const char* NAME = "DroneInfo";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(Id);
        SAVE_FIELD(Level);
        SAVE_FIELD(IsUnlock);
    }
};

template <> struct Fields<Card> {
    static constexpr const char* NAME = "Card";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(Id);
        SAVE_FIELD(IsUnlock);
    }
};

template <> struct Fields<Profile> {
    static constexpr const char* NAME = "Profile";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(CurrentCountryCode);
        SAVE_FIELD(TimeEnergy);
        SAVE_FIELD(Energy);
        SAVE_FIELD(Coin);
        SAVE_FIELD(Gem);
        SAVE_FIELD(DefaultShip);
        SAVE_FIELD(DefaultTinyShip);
        SAVE_FIELD(DefaultPowerCore);
        // A list element holds one child per item: Part here, int for NumBoosters, boolean for
        // VipRewardReceiver. A stored list replaces the one the constructor made, whatever its
        // length, so the Profile size constants are not enforced by reading.
        SAVE_FIELD(ShipParts);
        SAVE_FIELD(TinyParts);
        SAVE_FIELD(PowerCoreParts);
        SAVE_FIELD(ListDroneInfos);
        SAVE_FIELD(NumBoosters);
        SAVE_FIELD(CardsInfo);
        SAVE_FIELD(VipRank);
        SAVE_FIELD(VipPoint);
        SAVE_FIELD(VipRewardReceiver);
        SAVE_FIELD(NumKey);
        SAVE_FIELD(NumNormalBox);
        SAVE_FIELD(NumSuperBox);
    }
};

template <> struct Fields<MissionStatus> {
    static constexpr const char* NAME = "MissionStatus";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(Id);
        SAVE_FIELD(TaskType);
        SAVE_FIELD(IsComplete);
    }
};

template <> struct Fields<StageInfo> {
    static constexpr const char* NAME = "StageInfo";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(Id);
        SAVE_FIELD(MissionsStatus);
        SAVE_FIELD(IsOpen);
        SAVE_FIELD(CurrentMode);
    }
};

template <> struct Fields<TutorialInfo> {
    static constexpr const char* NAME = "TutorialInfo";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(FirstPowerUp);
        SAVE_FIELD(FirstDamaged);
        SAVE_FIELD(FirstPart);
        SAVE_FIELD(FirstUpgrade);
        SAVE_FIELD(FirstChangePart);
    }
};

template <> struct Fields<OfferInfo> {
    static constexpr const char* NAME = "OfferInfo";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(OfferType);
        SAVE_FIELD(Value);
        SAVE_FIELD(Id);
        SAVE_FIELD(Price);
        SAVE_FIELD(IsPurchased);
    }
};

// QuestType is stored by name through EnumText (WIN_GAME, not 6), while Status stays a plain
// number from 0 to 2.
template <> struct Fields<QuestInfo> {
    static constexpr const char* NAME = "QuestInfo";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(QuestType);
        SAVE_FIELD(Value);
        SAVE_FIELD(CurrentValue);
        SAVE_FIELD(Reward);
        SAVE_FIELD(Value1);
        SAVE_FIELD(Value2);
        SAVE_FIELD(Status);
    }
};

template <> struct Fields<AchieveInfo> {
    static constexpr const char* NAME = "AchieveInfo";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(Level);
        SAVE_FIELD(AchieveType);
        SAVE_FIELD(CurrentValue);
        SAVE_FIELD(Status);
    }
};

// The root record. Its kept elements are not listed here because they are not a field of the
// document: the Writer weaves them in between the fields by path.
template <> struct Fields<DataGame> {
    static constexpr const char* NAME = "DataGame";
    template <class V, class R> static void Visit(V& v, R& r) {
        SAVE_FIELD(IsRateUs);
        SAVE_FIELD(NoAds);
        SAVE_FIELD(IsMusic);
        SAVE_FIELD(IsSound);
        SAVE_FIELD(IsVibrate);
        SAVE_FIELD(IsLoginGG);
        SAVE_FIELD(ModeControl);
        SAVE_FIELD(LastOnlineTime);
        SAVE_FIELD(DailyRewardLastTime);
        SAVE_FIELD(IsPremium);
        SAVE_FIELD(TimeBuyPremium);
        SAVE_FIELD(IsDailyBonus);
        SAVE_FIELD(IsClaimedGiftDaily);
        SAVE_FIELD(DailyGiftId);
        SAVE_FIELD(DailyGiftValue);
        SAVE_FIELD(ProductSale);
        SAVE_FIELD(SaleValue);
        SAVE_FIELD(PurchaseSale);
        SAVE_FIELD(StarterPackPurchased);
        SAVE_FIELD(PlayerProfile);
        SAVE_FIELD(ReceiveDailyCombo);
        SAVE_FIELD(ReceiveLevelReward);
        SAVE_FIELD(IsFirstTimeOpen);
        SAVE_FIELD(OfferInfos);
        SAVE_FIELD(TutorialInfo);
        SAVE_FIELD(MaxStage);
        SAVE_FIELD(ListStages);
        SAVE_FIELD(CurrentStage);
        SAVE_FIELD(QuestInfos);
        SAVE_FIELD(AchieveInfos);
        // Stored under exactly this spelling, as is EnermyKillInLevel below; spelling the member
        // differently would orphan the values in existing documents.
        SAVE_FIELD(StarColect);
        SAVE_FIELD(MissionLevel);
        SAVE_FIELD(BestKillEnemy);
        SAVE_FIELD(EnermyKillInLevel);
    }
};

#undef SAVE_FIELD

// The primary Fields template is only declared, so a type without a specialisation fails this test
// and falls to the other WriteValue and ReadValue overloads.
template <class T>
concept Record = requires {
    Fields<T>::NAME;
};

// Enumerations are stored by the names of their values; values run 0..N-1.
template <class E> struct EnumText;
// The index in NAMES is the numeric value of the enumerator, in both directions. The order must
// match the enum's, and a new value needs its name at the same position, or stored names would
// come back as different values.
template <> struct EnumText<TaskType> {
    static constexpr std::array NAMES{"LEVEL_COMPLETE", "KILL_ALL_ENEMY", "UNDAMAGED"};
};
template <> struct EnumText<OfferType> {
    static constexpr std::array NAMES{"SUPER_BOX", "KEY", "SHIP_PIECES", "TINY_PIECES", "CORE_PIECES"};
};
template <> struct EnumText<QuestType> {
    static constexpr std::array NAMES{"WATCH_ADS",    "KILL_ENEMY",         "KILL_ENEMY_ENDLESS",
                                      "UPGRADE_SHIP", "UPGRADE_TINY",       "UPGRADE_POWER_CORE",
                                      "WIN_GAME",     "USER_SUPER_BOOSTER", "PLAY_ENDLESS_MODE",
                                      "PLAY_NORMAL",  "DESTROY_BOSS",       "USE_BOOSTER",
                                      "Size"};
};
template <> struct EnumText<AchieveType> {
    static constexpr std::array NAMES{"KILL_ENEMY",         "DESTROY_BOSS", "COLLECT_STARS",
                                      "UNLOCK_CARD",        "UPGRADE_MAIN", "UPGRADE_TINY",
                                      "UPGRADE_POWER_CORE", "PLAY",         "Size"};
};

// Element name for one item of a list. The Writer and the Reader both take it from here; an item
// type that is neither bool, int nor a record does not compile.
template <class T> constexpr const char* ItemName() {
    if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else
        return Fields<T>::NAME;
}

// ---------------------------------------------------------------------------------------------
// Numbers.

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

template <class I> std::optional<I> ParseInteger(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so "+5" is read as "5". In "+-5" the plus stays, which
    // makes the parse fail rather than yield -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    I value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The three special spellings are the ones FormatReal writes, and they are matched with exact
// case, so infinities and NaN survive a round trip.
template <class F> std::optional<F> ParseReal(std::string_view text) {
    text = Trim(text);
    if (text == "INF") return std::numeric_limits<F>::infinity();
    if (text == "-INF") return -std::numeric_limits<F>::infinity();
    if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
    // Only plain decimal forms; from_chars would also take "inf", "nan" and friends.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return std::nullopt;
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return engine::FloatText::Parse<F>(text);
}

// Shortest round-trip digits, laid out as the stored documents have them: plain decimals while the
// decimal point sits within `precision` digits and no more than 3 zeros follow it, else d.dddE+XX.
template <class F> std::string FormatReal(F value, int precision) {
    // These cases must go first: the layout below needs finite digits and an exponent, and a zero
    // has no leading digit to place. Negative zero keeps its sign.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const std::string sciText = engine::FloatText::Scientific(value);
    std::string_view sci = sciText;
    std::string out;
    if (sci.front() == '-') {
        out.push_back('-');
        sci.remove_prefix(1);
    }
    size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    // The exponent's plus is skipped because from_chars would refuse it; a minus is left in place
    // and parsed with the digits.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    // With digits d1d2d3 and exponent x the value is d1.d2d3 times ten to the x, so x + 1 digits
    // stand before the point. For 1234.5 the digits are 12345, the exponent 3 and the point 4.
    int point = exponent + 1; // digits before the decimal point
    int count = static_cast<int>(digits.size());
    // `precision` only picks the layout and never rounds: as a float, 16777216 has its point at 8,
    // beyond 7, and becomes 1.6777216E+07 with all its digits. At the small end 0.00012 has its
    // point at -3 and stays plain, while 0.000012 has it at -4 and becomes 1.2E-05.
    if (point > precision || point < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        int mag = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits, as in E+07; larger ones are written in full.
        if (mag < 10) out += '0';
        out += std::to_string(mag);
    } else if (point <= 0) {
        out += "0.";
        out.append(-point, '0');
        out += digits;
    } else if (point >= count) {
        // A whole number: the shortest digits may stop before the point, so zeros fill the gap.
        // 1500 has digits 15 and its point at 4, which adds two zeros.
        out += digits;
        out.append(point - count, '0');
    } else {
        // The point falls inside the digits: 12345 with its point at 4 becomes 1234.5.
        out.append(digits, 0, point);
        out += '.';
        out.append(digits, point);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Writing.

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when the bytes are not valid UTF-8.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    // The caller guarantees i < s.size(). Bytes go through unsigned char because a signed char
    // would make lead bytes negative and upset the shifts and comparisons below.
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    // The high bits of the first byte give the length. A continuation byte or an impossible lead
    // byte gives 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Must come before the loop, which reads up to i + len - 1; a sequence cut off by the end of
    // the text counts as invalid.
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Smallest code point that needs each length. It rejects overlong forms: C0 AF would decode to
    // 0x2F, which is below 0x80. Surrogates and values past 0x10FFFF are rejected in the same
    // test.
    static constexpr char32_t MIN_FOR_LEN[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LEN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool IsXmlChar(char32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000;
}

// Text content as XML: markup characters escaped, a carriage return kept as a reference so it
// survives line-end normalisation, and anything XML cannot carry (control characters, broken
// UTF-8) replaced, so a written document always reads back.
std::string EscapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        size_t len = DecodeUtf8(s, i, cp);
        // Only one byte is skipped, so decoding picks up again at the next possible start. A
        // three-byte sequence cut after two bytes therefore yields two replacement characters.
        if (len == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no valid sequence
            ++i;
            continue;
        }
        // Valid UTF-8 that XML does not allow, such as byte 0x01. It is replaced once and its full
        // length skipped.
        if (!IsXmlChar(cp)) {
            out += "\xEF\xBF\xBD";
        } else if (cp == '&') {
            out += "&amp;";
        } else if (cp == '<') {
            out += "&lt;";
        } else if (cp == '>') {
            out += "&gt;";
        } else if (cp == '\r') {
            out += "&#xD;";
        } else {
            out.append(s, i, len);
        }
        i += len;
    }
    return out;
}

using Kept = DataGame::KeptElement;

// Appends indented elements to Out while Visit calls it field by field. It holds pointers into the
// kept vector given to the constructor, so that vector must stay alive and unchanged until writing
// ends.
class Writer {
public:
    std::string Out;

    // Kept elements go back into the record or list they were read from; without any, no path is
    // worked out at all.
    explicit Writer(const std::vector<Kept>& kept) {
        for (const Kept& k : kept) {
            Group& group = _kept[k.Path];
            // The index is taken before the push below, so it is the position this element is
            // about to get in InOrder.
            group.ByAnchor[k.After].push_back(group.InOrder.size());
            group.InOrder.push_back(&k);
        }
        // An empty level stack is the sign that nothing was kept; Enter, Leave, Written and the
        // emitting methods all return at once on it. The root name must equal the path the Reader
        // starts from.
        if (!_kept.empty()) _levels.push_back({"DataGame", false, 0, Find("DataGame")});
    }

    // Every element goes through here: written, then whatever was kept right after it.
    template <class T> void operator()(const char* name, const T& value) {
        // The anchor is reported even if a null optional wrote nothing, so elements kept behind
        // such a field still go out at this place.
        WriteValue(name, value);
        Written(name);
    }

    // Begin and End do for the root what Enter and Leave do for nested records, as SaveXml::Write
    // puts out the root tags itself. Begin emits what stood before the first known field, so it
    // has to run before Visit, and End after it.
    void Begin() { EmitAfter(""); }
    void End() { EmitRest(); }

private:
    void WriteValue(const char* name, const bool& v) { Leaf(name, v ? "true" : "false"); }
    void WriteValue(const char* name, const int& v) { Leaf(name, std::to_string(v)); }
    void WriteValue(const char* name, const int64_t& v) { Leaf(name, std::to_string(v)); }
    void WriteValue(const char* name, const float& v) { Leaf(name, SaveXml::FormatFloat(v)); }
    void WriteValue(const char* name, const double& v) { Leaf(name, SaveXml::FormatDouble(v)); }
    void WriteValue(const char* name, const std::string& v) { Leaf(name, EscapeText(v)); }

    template <class E>
    requires std::is_enum_v<E>
    void WriteValue(const char* name, const E& v) {
        // A negative value turns into a huge index here and so also takes the number branch below.
        auto index = static_cast<size_t>(v);
        const auto& names = EnumText<E>::NAMES;
        // A value with no name cannot be stored by name; its number reads back as the default.
        Leaf(name, index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(v)));
    }

    // Enter comes after Open and Leave before Close, so that kept elements land inside the
    // record's tags and at its inner indentation.
    template <Record R> void WriteValue(const char* name, const R& r) {
        Open(name);
        Enter(name, false);
        Fields<R>::Visit(*this, r);
        Leave();
        Close(name);
    }

    template <class T> void WriteValue(const char* name, const std::vector<T>& items) {
        // An empty list normally shrinks to a self-closing element, but one with kept elements
        // needs real tags to hold them.
        if (items.empty() && !KeptIn(name)) return Leaf(name, "");
        Open(name);
        Enter(name, true);
        for (const T& item : items)
            (*this)(ItemName<T>(), item);
        Leave();
        Close(name);
    }

    // vector<bool> hands out proxies rather than bool references; copying each item to a plain
    // bool makes sure the bool overload of WriteValue is chosen.
    void WriteValue(const char* name, const std::vector<bool>& items) {
        if (items.empty() && !KeptIn(name)) return Leaf(name, "");
        Open(name);
        Enter(name, true);
        for (bool item : items)
            (*this)("boolean", item);
        Leave();
        Close(name);
    }

    template <class T> void WriteValue(const char* name, const std::optional<T>& v) {
        if (v) WriteValue(name, *v); // null fields are left out
    }

    // `text` goes out as it is, so callers with free text must escape it first, as the std::string
    // overload does. An empty value becomes a self-closing element, which reads back as an empty
    // string.
    void Leaf(const char* name, std::string_view text) {
        Indent();
        Out += '<';
        Out += name;
        if (text.empty()) {
            Out += " />\n";
            return;
        }
        Out += '>';
        Out += text;
        Out += "</";
        Out += name;
        Out += ">\n";
    }

    void Open(const char* name) {
        Indent();
        Out += '<';
        Out += name;
        Out += ">\n";
        ++_depth;
    }

    void Close(const char* name) {
        --_depth;
        Indent();
        Out += "</";
        Out += name;
        Out += ">\n";
    }

    void Indent() { Out.append(static_cast<size_t>(_depth) * 2, ' '); }

    // The kept elements of one record or list, in document order, and by anchor (so a long list
    // with many of them is written in one pass).
    struct Group {
        // Entries are nulled once written, never erased, so the indices in ByAnchor stay valid.
        std::vector<const Kept*> InOrder;
        std::unordered_map<std::string, std::vector<size_t>> ByAnchor;
    };

    // Where the writer stands: the path the reader gave this record or list, and the kept
    // elements that belong in it (each written once).
    struct Level {
        // Path has the Reader's form, for example DataGame/PlayerProfile/ShipParts[2]. Items
        // counts the list items finished so far, and Pending is null when nothing was kept
        // directly in this level.
        std::string Path;
        bool IsList;
        int Items;
        Group* Pending;
    };

    Group* Find(const std::string& path) {
        auto it = _kept.find(path);
        return it == _kept.end() ? nullptr : &it->second;
    }

    // Inside a list the child's name is not used: the index of the item being written takes its
    // place. This works because Items is raised only after the item is complete.
    std::string ChildPath(const char* name) const {
        const Level& at = _levels.back();
        return at.IsList ? at.Path + "[" + std::to_string(at.Items) + "]" : at.Path + "/" + name;
    }

    bool KeptIn(const char* name) { return !_levels.empty() && Find(ChildPath(name)) != nullptr; }

    void Enter(const char* name, bool isList) {
        if (_levels.empty()) return;
        std::string path = ChildPath(name);
        auto* kept = Find(path);
        _levels.push_back({std::move(path), isList, 0, kept});
        // Anchor "#0" means before the first list item and an empty anchor means before the first
        // known field, matching what the Reader records.
        EmitAfter(isList ? "#0" : "");
    }

    void Leave() {
        if (_levels.empty()) return;
        EmitRest();
        _levels.pop_back();
    }

    void Written(const char* name) {
        if (_levels.empty()) return;
        Level& at = _levels.back();
        // Raised first, then used: after the second item the anchor is "#2", the Reader's count of
        // items seen when it met the kept element.
        if (at.IsList)
            EmitAfter("#" + std::to_string(++at.Items));
        else
            EmitAfter(name);
    }

    // `k` refers to the slot in InOrder, so nulling it marks the element as written, and EmitRest
    // will not repeat it.
    void Emit(const Kept*& k) {
        Indent();
        Out += k->Xml;
        Out += '\n';
        k = nullptr;
    }

    void EmitAfter(const std::string& anchor) {
        if (_levels.empty() || !_levels.back().Pending) return;
        Group& group = *_levels.back().Pending;
        auto it = group.ByAnchor.find(anchor);
        if (it == group.ByAnchor.end()) return;
        for (size_t index : it->second)
            if (group.InOrder[index]) Emit(group.InOrder[index]);
    }

    // What lost its anchor (a list now shorter, a null field) still goes back, at the end.
    void EmitRest() {
        if (_levels.empty() || !_levels.back().Pending) return;
        for (const Kept*& k : _levels.back().Pending->InOrder)
            if (k) Emit(k);
    }

    // Filled only in the constructor; the Pending pointers of the levels point into it.
    std::unordered_map<std::string, Group> _kept;
    std::vector<Level> _levels;
    // Starts at 1 because everything the Writer puts out lies inside the root element.
    int _depth = 1;
};

// ---------------------------------------------------------------------------------------------
// Reading.

struct ReadState {
    // Shared by all nested Readers of one read. A non-empty Error makes them stop, while warnings
    // leave the result usable.
    std::string Error;
    std::vector<std::string> Warnings;
    std::vector<DataGame::KeptElement> Kept;
};

// One element as text, for keeping.
// `text` escaped as little as XML needs: & and < always, > only where it would close "]]>",
// and in an attribute its quote and the whitespace the reader would turn into spaces.
void AppendEscaped(std::string& out, std::string_view text, char quote) {
    // `quote` is the enclosing quote of an attribute, or 0 for element text, where quotes, tabs
    // and line feeds stay as they are.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            // "a>b" stays unchanged, while "]]>" becomes "]]&gt;", since XML forbids that sequence
            // in plain text.
            out += (i >= 2 && text[i - 1] == ']' && text[i - 2] == ']') ? "&gt;" : ">";
            break;
        case '"':
            out += quote == '"' ? "&quot;" : "\"";
            break;
        case '\'':
            out += quote == '\'' ? "&apos;" : "'";
            break;
        case '\t':
            out += quote ? "&#9;" : "\t";
            break;
        case '\n':
            out += quote ? "&#10;" : "\n";
            break;
        case '\r':
            out += "&#13;";
            break; // the reader makes a bare one a line feed
        default:
            out += c;
        }
    }
}

// Rebuilds the node recursively from the parsed tree and adds no whitespace, so repeated saves do
// not make a kept element grow.
void AppendNode(std::string& out, pugi::xml_node node) {
    switch (node.type()) {
    case pugi::node_element: {
        out += '<';
        out += node.name();
        for (pugi::xml_attribute a : node.attributes()) {
            const std::string_view value = a.value();
            // Whichever quote the value does not hold, so neither needs escaping.
            const char quote =
                value.find('"') != std::string_view::npos && value.find('\'') == std::string_view::npos ? '\''
                                                                                                        : '"';
            out += ' ';
            out += a.name();
            out += '=';
            out += quote;
            AppendEscaped(out, value, quote);
            out += quote;
        }
        if (!node.first_child()) {
            out += "/>";
            return;
        }
        out += '>';
        for (pugi::xml_node child : node.children())
            AppendNode(out, child);
        out += "</";
        out += node.name();
        out += '>';
        return;
    }
    case pugi::node_pcdata:
        AppendEscaped(out, node.value(), 0);
        return;
    case pugi::node_cdata:
        // Written raw, since escapes are not interpreted inside CDATA. The value cannot hold the
        // closing sequence, because the parser ends the section there.
        out += "<![CDATA[";
        out += node.value();
        out += "]]>";
        return;
    case pugi::node_comment:
        out += "<!--";
        out += node.value();
        out += "-->";
        return;
    case pugi::node_pi:
        out += "<?";
        out += node.name();
        if (*node.value()) {
            out += ' ';
            out += node.value();
        }
        out += "?>";
        return;
    default:
        return;
    }
}

// An element as text, to be written back as it was read. Escaped no more than it must be: the
// general printer turns every '>' into "&gt;", so text full of them grew four times a save.
std::string ElementXml(pugi::xml_node node) {
    std::string out;
    AppendNode(out, node);
    return out;
}

// A missing attribute yields an empty value in pugixml and so counts as not nil. The prefix is
// compared literally.
bool IsNil(pugi::xml_node node) {
    std::string_view nil = Trim(node.attribute("xsi:nil").value());
    return nil == "true" || nil == "1";
}

// An element that declares a namespace of its own is not one of our fields.
bool IsForeign(pugi::xml_node node) {
    // Any prefixed name counts as foreign. Only an attribute named exactly xmlns matters below, so
    // the xmlns:xsi and xmlns:xsd declarations on the root do not make it foreign.
    if (std::strchr(node.name(), ':') != nullptr) return true;
    pugi::xml_attribute ns = node.attribute("xmlns");
    return ns && *ns.value() != '\0';
}

// Joins all direct text and CDATA pieces, as a value may be split over several nodes; child
// elements are ignored.
std::string TextOf(pugi::xml_node node) {
    std::string text;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

// Keeps messages short when a damaged value is very long; the limit counts bytes.
std::string Shorten(std::string_view text) {
    constexpr size_t MAX = 40;
    return text.size() <= MAX ? std::string(text) : std::string(text.substr(0, MAX)) + "...";
}

// Reads one record element. Visit calls it once per field, in field order, while lookups go
// through a map, so the order of elements in the document does not matter. KeepUnknown must follow
// Visit, because Visit is what fills _known.
class Reader {
public:
    Reader(pugi::xml_node node, ReadState& state, std::string path)
        : _node(node), _state(state), _path(std::move(path)) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element || IsForeign(child)) continue;
            // emplace leaves an existing entry alone, which is what makes the first element win.
            _children.emplace(child.name(), child); // the first of a repeated element counts
        }
    }

    template <class T> void operator()(const char* name, T& field) {
        _known.insert(name);
        // After the first error, Visit still walks the remaining fields, but each call ends here.
        if (!_state.Error.empty()) return;
        auto it = _children.find(name);
        if (it == _children.end()) return; // missing: keeps its default
        ReadField(it->second, fmt::format("{}/{}", _path, name), field);
    }

    // After the fields: every element that is none of them is kept, after the known one before it.
    // A repeat of a known element is not kept: the first one counts.
    void KeepUnknown() {
        if (!_state.Error.empty()) return;
        std::string after;
        for (pugi::xml_node child : _node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!IsForeign(child) && _known.count(child.name())) {
                // The anchor moves on at a repeated element too, so what follows it is kept after
                // that same name.
                after = child.name();
                continue;
            }
            // The element is copied out as text because the parsed document is gone once reading
            // ends.
            _state.Kept.push_back({_path, after, ElementXml(child)});
        }
    }

private:
    template <class T> void ReadField(pugi::xml_node node, const std::string& path, std::optional<T>& field) {
        if (IsNil(node)) {
            // For an optional field nil is a real value and clears even a default; for other
            // fields, below, it only gives a warning.
            field.reset();
            return;
        }
        T value{};
        ReadValue(node, path, value);
        field = std::move(value);
    }

    template <class T> void ReadField(pugi::xml_node node, const std::string& path, T& field) {
        if (IsNil(node)) {
            _state.Warnings.push_back(fmt::format("{} is nil; kept its default", path));
            return;
        }
        ReadValue(node, path, field);
    }

    void Fail(const std::string& path, std::string_view text, const char* what) {
        // Only the first failure is kept, with its full path, as in "DataGame/PlayerProfile/Gem:
        // 'x' is not an int".
        if (_state.Error.empty()) _state.Error = fmt::format("{}: '{}' is not {}", path, Shorten(text), what);
    }

    void ReadValue(pugi::xml_node node, const std::string& path, bool& v) {
        std::string text = TextOf(node);
        std::string_view t = Trim(text);
        if (t == "true" || t == "1")
            v = true;
        else if (t == "false" || t == "0")
            v = false;
        else
            Fail(path, text, "a boolean");
    }

    void ReadValue(pugi::xml_node node, const std::string& path, int& v) {
        ReadNumber(node, path, v, "an int");
    }
    void ReadValue(pugi::xml_node node, const std::string& path, int64_t& v) {
        ReadNumber(node, path, v, "a long");
    }

    // A number that does not parse, including an empty element, fails the whole read, unlike an
    // unknown enum name, which only warns.
    template <class N> void ReadNumber(pugi::xml_node node, const std::string& path, N& v, const char* what) {
        std::string text = TextOf(node);
        std::optional<N> parsed;
        if constexpr (std::is_floating_point_v<N>)
            parsed = ParseReal<N>(text);
        else
            parsed = ParseInteger<N>(text);
        if (parsed)
            v = *parsed;
        else
            Fail(path, text, what);
    }

    void ReadValue(pugi::xml_node node, const std::string& path, float& v) {
        ReadNumber(node, path, v, "a float");
    }
    void ReadValue(pugi::xml_node node, const std::string& path, double& v) {
        ReadNumber(node, path, v, "a double");
    }

    // The text is taken untrimmed, since spaces may belong to the string.
    void ReadValue(pugi::xml_node node, const std::string&, std::string& v) { v = TextOf(node); }

    template <class E>
    requires std::is_enum_v<E>
    void ReadValue(pugi::xml_node node, const std::string& path, E& v) {
        std::string text = TextOf(node);
        std::string_view t = Trim(text);
        const auto& names = EnumText<E>::NAMES;
        for (size_t i = 0; i < names.size(); ++i) {
            if (t == names[i]) {
                v = static_cast<E>(i);
                return;
            }
        }
        // Likely written by a newer build; the record stays usable with the default value.
        _state.Warnings.push_back(
            fmt::format("{}: unknown value '{}'; kept its default", path, Shorten(text)));
    }

    template <Record R> void ReadValue(pugi::xml_node node, const std::string& path, R& r) {
        // The nested Reader shares the state, so its errors stop the outer one, and its path
        // prefixes both messages and kept elements.
        Reader nested(node, _state, path);
        Fields<R>::Visit(nested, r);
        nested.KeepUnknown();
    }

    // An array in the document replaces the default one whole.
    template <class T> void ReadValue(pugi::xml_node node, const std::string& path, std::vector<T>& items) {
        const char* itemName = ItemName<T>();
        // Items gather in a local list, so the default stays in place until the whole list has
        // been read. An empty list element gives an empty list, while a missing one never gets
        // here.
        std::vector<T> read;
        size_t index = 0;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (IsForeign(child) || std::strcmp(child.name(), itemName) != 0) {
                // The index counts recognised items only: an unknown element after two of them is
                // kept under "#2", and the Writer puts it back after its second item.
                _state.Kept.push_back({path, fmt::format("#{}", index), ElementXml(child)});
                continue;
            }
            T item{};
            // A nil item becomes a fresh default item, so indices keep their meaning.
            if (!IsNil(child)) ReadValue(child, fmt::format("{}[{}]", path, index), item);
            if (!_state.Error.empty()) return;
            read.push_back(std::move(item));
            ++index;
        }
        items = std::move(read);
    }

    pugi::xml_node _node;
    ReadState& _state;
    std::string _path;
    // Keys view the names inside the parsed document, which must outlive the Reader. Those in
    // _known view string literals.
    std::unordered_map<std::string_view, pugi::xml_node> _children;
    std::unordered_set<std::string_view> _known;
};

// Line and column of a byte offset, for the log.
std::string Where(std::string_view text, ptrdiff_t offset) {
    size_t end = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), text.size());
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

} // namespace

std::string SaveXml::Write(const DataGame& game) {
    Writer w(game._keptElements);
    w.Out = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
            "<DataGame xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
    // Begin, Visit and End have to run in this order between the root tags, or kept elements would
    // miss their places.
    w.Begin();
    Fields<DataGame>::Visit(w, game);
    w.End();
    w.Out += "</DataGame>";
    // Out is a member of a local object, so without the move it would be copied.
    return std::move(w.Out);
}

// Game is set only when the whole document was read; otherwise Error says why and no partly filled
// record gets out.
SaveXml::ReadResult SaveXml::Read(std::string_view text) {
    ReadResult result;
    pugi::xml_document doc;
    // UTF-8 is passed explicitly, so the encoding named in the XML declaration does not decide how
    // the bytes are decoded. The single-whitespace flag keeps text made only of spaces when it is
    // an element's sole content; a string value of blanks would otherwise come back empty.
    pugi::xml_parse_result parsed = doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed) {
        result.Error = std::string(parsed.description()) + " at " + Where(text, parsed.offset);
        return result;
    }
    pugi::xml_node root;
    // pugixml accepts several top-level elements, so a second root has to be refused here.
    for (pugi::xml_node node : doc.children()) {
        if (node.type() == pugi::node_element) {
            if (root) {
                result.Error = "more than one root element";
                return result;
            }
            root = node;
        }
    }
    if (std::strcmp(root.name(), "DataGame") != 0 || IsForeign(root)) {
        result.Error = std::string("the root element is <") + root.name() + ">, not <DataGame>";
        return result;
    }
    ReadState state;
    // Starts with its defaults, which is what a field absent from the document keeps.
    DataGame game;
    Reader reader(root, state, "DataGame");
    Fields<DataGame>::Visit(reader, game);
    reader.KeepUnknown();
    // Moved before the error check, so a failed read still reports the warnings gathered up to
    // that point.
    result.Warnings = std::move(state.Warnings);
    if (!state.Error.empty()) {
        result.Error = std::move(state.Error);
        return result;
    }
    // Handing the kept elements to the game is what lets the next Write put them back; without
    // this line a load and save would drop them.
    game._keptElements = std::move(state.Kept);
    result.Game = std::move(game);
    return result;
}

// 7 here and 15 for doubles are the largest numbers of digits before the point still written as
// plain decimals: 1234567 stays plain, while 10000000 becomes 1E+07.
std::string SaveXml::FormatFloat(float value) {
    return FormatReal(value, 7);
}
std::string SaveXml::FormatDouble(double value) {
    return FormatReal(value, 15);
}
std::optional<float> SaveXml::ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> SaveXml::ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}
