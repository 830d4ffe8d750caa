/*
 * Lists the locally kept scores in a popup that the local social platform can open by itself.
 * Static initialisation registers Open as that platform's screen; Open creates the dialog or
 * reuses the existing one, and Show reads the boards again and turns them into text through
 * Describe.
 */
#include "ui/DialogLeaderboard.h"

#include "app/GameController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/LocalSocialPlatform.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DialogManager.h"

#include <algorithm>
#include <cctype>

SKYVANE_REGISTER_COMPONENT(DialogLeaderboard);

namespace {
// The one dialog that Open reuses; when this gives null, Open builds another.
engine::Ref<DialogLeaderboard> g_open;
// Initialised for its side effect: the comma expression calls SetScreen and then yields true. The
// lambda runs later, when the platform wants its screen.
const bool g_screen = (engine::LocalSocialPlatform::SetScreen([] { DialogLeaderboard::Open(); }), true);
} // namespace

void DialogLeaderboard::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("TextBoards", TextBoards);
    v.Field("TextEmpty", TextEmpty);
}

void DialogLeaderboard::Start() {
    Popup::Start();
    (void)g_screen;
    engine::Ref<DialogLeaderboard> self(this);
    if (engine::Button* close = ButtonClose.Get())
        close->OnClick.AddListener([self] {
            if (DialogLeaderboard* d = self.Get()) d->Hide();
        });
}

std::string DialogLeaderboard::Describe(const std::map<std::string, std::vector<int64_t>>& boards) {
    std::string out;
    for (const auto& [id, scores] : boards) {
        // Boards without scores leave no heading, so the text stays empty when nothing is scored,
        // which Show relies on.
        if (scores.empty()) continue;
        std::string name = id;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        if (!out.empty()) out += "\n\n";
        out += name + "\n";
        // Scores keep the order they come in. A board "daily" with 900 and 750 becomes the heading
        // DAILY and the line "1. 900   2. 750".
        for (size_t i = 0; i < scores.size(); ++i)
            out += (i ? "   " : "") + std::to_string(i + 1) + ". " + std::to_string(scores[i]);
    }
    return out;
}

void DialogLeaderboard::Show() {
    std::string text;
    // With another platform active the cast gives null, the text stays empty and TextEmpty is
    // shown.
    if (auto* local = dynamic_cast<engine::LocalSocialPlatform*>(&engine::Social::Active()))
        text = Describe(local->Boards());
    if (engine::Text* boards = TextBoards.Get()) {
        boards->RichText = false;
        boards->SetText(text);
    }
    if (engine::Text* empty = TextEmpty.Get()) empty->gameObject().SetActive(text.empty());
    Popup::Show();
}

DialogLeaderboard* DialogLeaderboard::Open() {
    DialogLeaderboard* dialog = g_open.Get();
    if (!dialog) {
        DialogManager* dm = GameController::DialogManager.Get();
        engine::RectTransform* parent = dm ? dm->ParentDialog.Get() : nullptr;
        engine::GameObject* prefab = engine::Content::LoadPrefab(PREFAB);
        if (!parent || !prefab) {
            engine::Log::Warning("leaderboard screen: no dialog layer or no template {}", PREFAB);
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(prefab, &parent->transform());
        dialog = copy ? copy->GetComponent<DialogLeaderboard>() : nullptr;
        if (!dialog) return nullptr;
        g_open = dialog;
    }
    // New and reused dialogs both pass through Show, so the scores are read afresh on each
    // opening.
    dialog->Show();
    return dialog;
}
