#include "data/Preference.h"

#include "data/SaveXml.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <new>

std::unique_ptr<Preference> Preference::_instance;

Preference& Preference::Instance() {
    if (!_instance) {
        _instance.reset(new Preference());
        _instance->LoadData();
    }
    return *_instance;
}

void Preference::ResetInstance() {
    _instance.reset();
}

Preference::Preference() = default;

bool Preference::SaveData() {
    if (!_isLoad) return false;
    engine::PrefStore::Instance().SetString(DATA, SaveXml::Write(DataGame));
    return true;
}

void Preference::LoadData() {
    auto& store = engine::PrefStore::Instance();
    if (!store.HasKey(DATA)) {
        // First start: the defaults become the stored document straight away.
        _isLoad = true;
        SaveData();
        return;
    }
    SaveXml::ReadResult read;
    try {
        read = SaveXml::Read(store.GetString(DATA));
    } catch (const std::bad_alloc&) {
        read = SaveXml::ReadResult{};
        read.Error = "not enough memory to read it";
    }
    if (!read.Game) {
        if (read.Error.empty()) read.Error = "it is not a save document";
        // Keep running on the defaults in memory, but never save over what the player had.
        engine::Log::Error(
            "save document '{}' cannot be read: {}. Playing on defaults; nothing will be saved "
            "this session.",
            DATA, read.Error);
        const std::string where =
            store.FilePath().empty() ? std::string("the data directory") : store.FilePath().string();
        _unreadNotice = "Your progress could not be read (" + read.Error + ") and was left as it is in " +
                        where + ". Nothing is saved this time.";
        return;
    }
    for (const std::string& warning : read.Warnings)
        engine::Log::Warning("save document: {}", warning);
    DataGame = std::move(*read.Game);
    FixData();
    _isLoad = true;
}

std::optional<Preference::Notice> Preference::TakeNotice() {
    using Kind = engine::PrefStore::Problem::Kind;
    std::vector<std::string> parts;
    for (const engine::PrefStore::Problem& p : engine::PrefStore::Instance().TakeProblems()) {
        const std::string file = p.File.string();
        const std::string kept = p.Kept.string();
        switch (p.What) {
        case Kind::UNREADABLE:
            parts.push_back("Your save could not be read (" + p.Reason + ") and was left as it is: " + kept +
                            ". Nothing is saved this time.");
            break;
        case Kind::DAMAGED:
            parts.push_back("Your save was damaged (" + p.Reason +
                            "); a new game has started. The old file is kept: " + kept);
            break;
        case Kind::KEYS_DROPPED:
            parts.push_back(
                "Part of your save was damaged and left out; the rest was loaded. The original is kept: " +
                kept);
            break;
        case Kind::IN_USE:
            parts.push_back("The game is already running with this save (" + file +
                            "). Nothing is saved in this copy.");
            break;
        case Kind::WRITE_FAILED:
            // Told only while it lasts: a save that works again has nothing left to say.
            if (!engine::PrefStore::Instance().WriteFailing()) break;
            parts.push_back("The game could not be saved: " + p.Reason + " (" + file + "). It keeps trying.");
            break;
        }
    }
    if (!_unreadNotice.empty()) {
        parts.push_back(std::move(_unreadNotice));
        _unreadNotice.clear();
    }
    if (parts.empty()) return std::nullopt;
    Notice notice;
    notice.Title = "SAVE";
    for (const std::string& part : parts)
        notice.Content += (notice.Content.empty() ? "" : "\n\n") + part;
    return notice;
}

namespace {
// Appends fresh entries to a list a document from an older build (or a damaged one) left short,
// keeping every stored entry as it is. `make(i)` builds entry i.
template <class T, class Make> void PadTo(std::vector<T>& list, size_t size, Make make) {
    for (size_t i = list.size(); i < size; ++i)
        list.push_back(make(static_cast<int>(i)));
}
} // namespace

void Preference::FixData() {
    DataGame.MaxStage = _maxStage;
    // New stages are added closed: a repaired list never opens anything.
    PadTo(DataGame.ListStages, static_cast<size_t>(_maxStage), [](int i) { return StageInfo(i); });

    // The game indexes these lists by part, card, booster and achievement number, so a short one is
    // padded the same way (new entries locked and empty) rather than left to be read past its end.
    Profile& p = DataGame.PlayerProfile;
    PadTo(p.ShipParts, Profile::SHIP_COUNT, [](int i) { return Part(0, i); });
    PadTo(p.TinyParts, Profile::TINY_COUNT, [](int i) { return Part(1, i); });
    PadTo(p.PowerCoreParts, Profile::POWER_CORE_COUNT, [](int i) { return Part(2, i); });
    PadTo(p.ListDroneInfos, Profile::DRONE_COUNT, [](int i) { return DroneInfo(i, false); });
    PadTo(p.NumBoosters, Profile::BOOSTER_COUNT, [](int) { return 0; });
    PadTo(p.CardsInfo, Profile::CARD_COUNT, [](int i) { return Card(i); });
    for (Card& card : p.CardsInfo)
        PadTo(card.IsUnlock, Card::LEVEL_COUNT, [](int) { return false; });
    PadTo(p.VipRewardReceiver, Profile::VIP_REWARD_COUNT, [](int) { return false; });
    PadTo(DataGame.ReceiveDailyCombo, DataGame::DAILY_COMBO_COUNT, [](int) { return false; });
    PadTo(DataGame.ReceiveLevelReward, DataGame::LEVEL_REWARD_COUNT, [](int) { return false; });
    PadTo(DataGame.AchieveInfos, DataGame::ACHIEVE_COUNT,
          [](int i) { return AchieveInfo(static_cast<AchieveType>(i)); });
    for (StageInfo& stage : DataGame.ListStages)
        PadTo(stage.MissionsStatus, StageInfo::MISSION_COUNT, [](int j) { return MissionStatus(j); });
}
