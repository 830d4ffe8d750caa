#pragma once
// Owner of the live save document. Loads it from the preference store on first use and writes it
// back only when asked (pause, resume, quit, main scene opening), never before loading succeeded,
// so a stored document this build cannot read is never written over.
#include "data/DataGame.h"

#include <memory>
#include <string>

class Preference {
public:
    // The preference-store key the document lives under.
    static inline const std::string DATA = "Kestralon";

    // The singleton; created (and the document loaded) on first use.
    static Preference& Instance();
    // Drops the singleton so the next Instance() loads again from the store (tests, tools).
    static void ResetInstance();

    ::DataGame DataGame;

    // Stores the document text under DATA. Refused (false, nothing written) until loading has
    // finished. Does not force the store to disk; the store flushes on its own schedule and on quit.
    bool SaveData();
    bool IsLoad() const { return _isLoad; }

private:
    Preference();
    void LoadData();
    void FixData();

    static std::unique_ptr<Preference> _instance;
    bool _isLoad = false;
    int _maxStage = ::DataGame::STAGE_COUNT;
};
