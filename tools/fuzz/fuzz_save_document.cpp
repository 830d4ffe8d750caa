// Fuzz target for the whole stored-file path, through a real data directory: prefs.json bytes →
// the store's keys → the save document → saved → read back by a new start.
//
// An input that starts with '{' or '[' is the prefs.json file itself; any other input is the save
// document's text, stored under its key in an otherwise well-formed file. Checked every time:
// - nothing crashes, leaks or reads out of bounds (the sanitizers);
// - a file set aside (damaged, or with dropped keys) is kept byte for byte;
// - a document that loads is saved, and the next start reads exactly what was written, which
//   writes out the same again;
// - a document that does not load is refused with a reason and never written over, across a save
//   and a restart.
#include "data/Preference.h"
#include "data/SaveXml.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_save_document: %s\n%s\n", what, detail.substr(0, 4000).c_str());
    std::abort();
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One data directory per process (fork-mode workers run side by side), removed at exit. Never
// destroyed itself, so the exit handler can still read it.
const fs::path& DataDir() {
    static const fs::path* dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* d = new fs::path(base / ("skyvane-fuzz-" + std::to_string(::getpid())));
        return d;
    }();
    static const bool cleanup = [] {
        return std::atexit([] {
                   std::error_code ec;
                   fs::remove_all(*dir, ec);
               }) == 0;
    }();
    (void)cleanup;
    return *dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string log;
    engine::Log::SetCapture(&log);
    log.clear();
    const std::string input(reinterpret_cast<const char*>(data), size);

    std::string file;
    if (!input.empty() && (input[0] == '{' || input[0] == '[')) {
        file = input;
    } else {
        nlohmann::json doc = {{Preference::DATA, input}, {"reward_id", static_cast<int>(size % 7)}};
        file = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    }

    const fs::path& dir = DataDir();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json", std::ios::binary) << file;

    // First start.
    auto& store = engine::PrefStore::Instance();
    store.Open(dir);
    if (store.IsReadOnly()) Fail("a plain file opened read-only", log);
    if (!store.MovedAsidePath().empty() && ReadFile(store.MovedAsidePath()) != file)
        Fail("the file set aside is not the file", file);
    const bool hadDocument = store.HasKey(Preference::DATA);
    const std::string storedText = store.GetString(Preference::DATA);
    const int storedNumber = store.GetInt(Preference::DATA, -1);

    SaveXml::ReadResult read = SaveXml::Read(storedText);
    if (!read.Game && read.Error.empty()) Fail("refused without a reason", storedText);

    Preference::ResetInstance();
    Preference& pref = Preference::Instance();
    std::string written;
    if (pref.IsLoad()) {
        const DataGame& g = pref.DataGame;
        if (g.ListStages.size() < 50 || g.MaxStage != 50 || g.PlayerProfile.ShipParts.size() < 6)
            Fail("loading did not repair the document", storedText);
        if (!pref.SaveData()) Fail("a loaded document was not saved", storedText);
        written = store.GetString(Preference::DATA);
    } else {
        if (!hadDocument) Fail("a missing document did not load as the defaults", file);
        if (read.Game) Fail("loading and reading disagree", storedText);
        if (pref.SaveData()) Fail("an unreadable document was saved over", storedText);
    }
    if (!store.Save()) Fail("saving the store failed", log);
    Preference::ResetInstance();

    // The next start reads what was written.
    store.Close();
    store.Open(dir);
    if (store.HasProblems()) Fail("the saved file did not read back intact", log);
    if (written.empty()) {
        if (store.GetString(Preference::DATA) != storedText ||
            store.GetInt(Preference::DATA, -1) != storedNumber)
            Fail("an unreadable document was written over", file);
    } else {
        if (store.GetString(Preference::DATA) != written)
            Fail("the saved document did not read back", written);
        Preference& again = Preference::Instance();
        if (!again.IsLoad()) Fail("a written document does not load", written);
        if (SaveXml::Write(again.DataGame) != written) Fail("writing is not stable after a restart", written);
    }
    Preference::ResetInstance();
    store.Close();
    return 0;
}
