#pragma once
// Settings that live beside the save document rather than in it, so the document keeps the
// stored layout older builds and the standard serializer write. Each is its own integer key in
// the preference store; a store without the key (a save from before it) gives the default.
#include <string>

class PlaySettings {
public:
    static inline const std::string SHAKE_KEY = "IsShake";

    // Whether the screen shakes on hits, blasts and bosses (default: on).
    static bool IsShake();
    static void SetShake(bool on);
};
