/*
 * Maps a locale name to a SystemLanguage. The text is lowered and its separators unified, then the
 * part before the first '_' is looked up in a table; Chinese is handled apart because script and
 * region decide between its variants. DeviceLanguage applies this to the locale reported by the
 * engine.
 */
#include "services/SystemLanguage.h"

#include "engine/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <utility>

SystemLanguage LanguageOfLocale(const std::string& locale) {
    std::string lower = locale;
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // From here on "pt-BR" and "pt_BR" are the same text, "pt_br", so the searches below need only
    // one separator.
    std::replace(lower.begin(), lower.end(), '-', '_');
    // With no '_' present, find returns npos and substr keeps the whole text, so "en" works like
    // "en_US". An empty locale gives an empty code and ends as Unknown.
    const std::string lang = lower.substr(0, lower.find('_'));
    if (lang == "zh") {
        // These searches cover the whole name, since a script may stand before the region:
        // "zh-Hant-TW" is traditional, "zh_SG" is simplified, and a bare "zh" matches neither and
        // gives Chinese.
        const bool traditional =
            lower.find("hant") != std::string::npos || lower.find("_tw") != std::string::npos ||
            lower.find("_hk") != std::string::npos || lower.find("_mo") != std::string::npos;
        const bool simplified = lower.find("hans") != std::string::npos ||
                                lower.find("_cn") != std::string::npos ||
                                lower.find("_sg") != std::string::npos;
        return traditional  ? SystemLanguage::ChineseTraditional
               : simplified ? SystemLanguage::ChineseSimplified
                            : SystemLanguage::Chinese;
    }
    // Codes must be lower case to match the lowered text. Several may share a value: "iw" and "in"
    // are older codes for "he" and "id", and "sh", "sr", "hr" and "bs" all give SerboCroatian.
    static const std::pair<const char*, SystemLanguage> TABLE[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    };
    // The whole code has to match, so "fil" is not taken for "fi" and gives Unknown.
    for (const auto& [code, language] : TABLE)
        if (lang == code) return language;
    return SystemLanguage::Unknown;
}

// Asks the engine on each call; no result is kept here.
SystemLanguage DeviceLanguage() {
    return LanguageOfLocale(engine::PreferredLocale());
}
