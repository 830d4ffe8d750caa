/*
 * Answers two lookups on the mix, a stage's battle theme and a clip's duck entry, and checks its
 * values. Neither lookup depends on Validate: empty lists and a zero chapter length have their own
 * answer here.
 */
#include "data/SoundMix.h"

#include "engine/Content.h"

#include <algorithm>

SKYVANE_DATA_ASSET(SoundMix);

const std::string& SoundMix::ForStage(int stage, const std::string& fallback) const {
    if (Chapters.empty() || StagesPerChapter <= 0) return fallback;
    // With 10 stages a chapter and 3 themes, stage 9 gives chapter 0, stage 10 gives 1, and stage
    // 57 gives 5, which is held to 2. A negative stage counts as 0.
    const int chapter = std::max(0, stage) / StagesPerChapter;
    return Chapters[static_cast<size_t>(std::min<int>(chapter, static_cast<int>(Chapters.size()) - 1))];
}

const SoundMix::Duck* SoundMix::DuckFor(const std::string& clip) const {
    // The first match wins, so a second entry for the same clip is never reached.
    for (const Duck& duck : Ducks)
        if (duck.Clip == clip) return &duck;
    return nullptr;
}

void SoundMix::Validate(const std::string& file, std::vector<engine::ContentError>& errors) const {
    if (Chapters.empty()) errors.push_back({file, 0, "Chapters", "names no chapter theme"});
    if (StagesPerChapter <= 0) errors.push_back({file, 0, "StagesPerChapter", "must be 1 or more"});
    if (VoicesPerClip < 0) errors.push_back({file, 0, "VoicesPerClip", "must be 0 (no cap) or more"});
    if (CrossFadeSeconds < 0 || CrossFadeSeconds > 5)
        errors.push_back({file, 0, "CrossFadeSeconds", "must be 0 to 5 seconds"});
    // Adds to the list and carries on, so one pass reports all bad names together.
    auto check = [&](const std::string& field, const std::string& clip) {
        if (engine::Content::Find(clip, {".ogg", ".wav"}).empty())
            errors.push_back({file, 0, field, "names '" + clip + "', which is no sound clip"});
    };
    for (size_t i = 0; i < Chapters.size(); ++i)
        check("Chapters[" + std::to_string(i) + "]", Chapters[i]);
    check("Boss", Boss);
    check("Endless", Endless);
    for (size_t i = 0; i < Ducks.size(); ++i) {
        const std::string where = "Ducks[" + std::to_string(i) + "]";
        check(where + ".Clip", Ducks[i].Clip);
        if (Ducks[i].Level < 0 || Ducks[i].Level > 1)
            errors.push_back({file, 0, where + ".Level", "must be 0 to 1"});
        if (Ducks[i].Seconds <= 0 || Ducks[i].Seconds > 10)
            errors.push_back({file, 0, where + ".Seconds", "must be over 0 and at most 10"});
    }
}
