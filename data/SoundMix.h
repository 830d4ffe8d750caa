#pragma once
// How the game's music and sound are mixed (content Data/SoundMix). Which music a match plays:
// a battle theme for each chapter of
// StagesPerChapter stages, the boss theme from the boss warning until the boss is gone, the
// endless theme in endless mode, how long a switch between two of them takes, and the effects
// the music makes room for (it is turned down to Level for Seconds when one of them plays), and
// how many copies of one effect sound at once (a new one takes the oldest one's place).
// Clips are content paths without extension, as the audio controller asks for them.
#include "engine/Fields.h"

#include <string>
#include <vector>

namespace engine {
struct ContentError;
}

struct SoundMix {
    static constexpr const char* PATH = "Data/SoundMix";

    struct Duck {
        std::string Clip;
        float Level = 0.5f;
        float Seconds = 1.0f;
        void Visit(engine::FieldVisitor& v) {
            v.Field("Clip", Clip);
            v.Field("Level", Level);
            v.Field("Seconds", Seconds);
        }
    };

    int StagesPerChapter = 10;
    std::vector<std::string> Chapters;
    std::string Boss;
    std::string Endless;
    float CrossFadeSeconds = 0.8f;
    std::vector<Duck> Ducks;
    int VoicesPerClip = 6;

    // The battle theme of the campaign stage of index `stage` (0 for stage 1, as the match counts
    // them); a stage past the last chapter keeps the last chapter's theme. `fallback` when there
    // is none.
    const std::string& ForStage(int stage, const std::string& fallback) const;
    // How the music makes room for `clip`, or null.
    const Duck* DuckFor(const std::string& clip) const;

    void Visit(engine::FieldVisitor& v) {
        v.Field("StagesPerChapter", StagesPerChapter);
        v.Field("Chapters", Chapters);
        v.Field("Boss", Boss);
        v.Field("Endless", Endless);
        v.Field("CrossFadeSeconds", CrossFadeSeconds);
        v.Field("Ducks", Ducks);
        v.Field("VoicesPerClip", VoicesPerClip);
    }
    // Every theme named must be a clip there is; at least one chapter; sensible numbers.
    void Validate(const std::string& file, std::vector<engine::ContentError>& errors) const;
};
