// Fuzz target for the save document reader: any stored text must either load or be refused with a
// reason, never crash; whatever loads must write out, read back and write out identically; and a
// refused text must never be written over.
#include "data/Preference.h"
#include "data/SaveXml.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_save_document: %s\n%s\n", what, detail.c_str());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string log;
    engine::Log::SetCapture(&log);
    log.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);

    SaveXml::ReadResult read = SaveXml::Read(text);
    if (read.Game) {
        const std::string written = SaveXml::Write(*read.Game);
        SaveXml::ReadResult again = SaveXml::Read(written);
        if (!again.Game) Fail("a written document does not read back", again.Error);
        if (SaveXml::Write(*again.Game) != written) Fail("writing is not stable after a read", written);
    } else if (read.Error.empty()) {
        Fail("refused without a reason", text);
    }

    // The same text through loading: the store is in memory only (no data directory is opened).
    auto& store = engine::PrefStore::Instance();
    store.SetString(Preference::DATA, text);
    Preference::ResetInstance();
    Preference& pref = Preference::Instance();
    if (pref.IsLoad() != read.Game.has_value()) Fail("loading and reading disagree", text);
    if (pref.IsLoad()) {
        const DataGame& g = pref.DataGame;
        if (g.ListStages.size() < 50 || g.MaxStage != 50 || g.PlayerProfile.ShipParts.size() < 6)
            Fail("loading did not repair the document", text);
        pref.SaveData();
    } else {
        pref.SaveData();
        if (store.GetString(Preference::DATA) != text) Fail("an unreadable document was written over", text);
    }
    Preference::ResetInstance();
    return 0;
}
