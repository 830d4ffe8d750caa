#pragma once
// Owner of the live save document. Loads it from the preference store on first use and writes it
// back only when asked (pause, resume, quit, main scene opening), never before loading succeeded,
// so a stored document this build cannot read is never written over.
#include "data/DataGame.h"

#include <memory>
#include <optional>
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

    // What the player should be told about the save, once: the document or its file could not
    // be read, was damaged, is in use by another copy, or could not be written. Empty when all
    // is well or when it was already taken. Whoever can show a notice (the home screen) takes it.
    struct Notice {
        std::string Title;
        std::string Content;
    };
    std::optional<Notice> TakeNotice();

private:
    Preference();
    void LoadData();
    void FixData();

    static std::unique_ptr<Preference> _instance;
    bool _isLoad = false;
    // The document could not be read: said once by TakeNotice.
    std::string _unreadNotice;
    int _maxStage = ::DataGame::STAGE_COUNT;
};
