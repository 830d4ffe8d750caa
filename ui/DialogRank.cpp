/*
 * Fetches a ranking in two chained requests and lays it out as rows stacked by hand. RefreshTable
 * first sends the player's own entry and asks for the table from that request's callback; the
 * answer goes through InitInfo to Fill, which replaces the old rows. ListPlayer doubles as the
 * cache: while it holds rows, Show reuses them and makes no request. The spinner goes on just
 * before the requests and off in both the success and the failure callback.
 */
#include "ui/DialogRank.h"

#include "app/GameController.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/APIHelper.h"
#include "ui/DialogManager.h"
#include "ui/DialogNoti.h"
#include "ui/FlagLoader.h"
#include "ui/RankItem.h"

SKYVANE_REGISTER_COMPONENT(DialogRank);

void DialogRank::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("ImageLoad", ImageLoad);
    v.Field("RankItemPrefab", RankItemPrefab);
    v.Field("ScrollContent", ScrollContent);
    v.Field("ScrollContentCurrent", ScrollContentCurrent);
    v.Field("ButtonLoginFb", ButtonLoginFb);
    v.Field("ImageFlag", ImageFlag);
    v.Field("MyInfoItem", MyInfoItem);
    v.Field("TextOffline", TextOffline);
    v.Field("Limit", Limit);
    v.Field("RowHeight", RowHeight);
}

void DialogRank::Start() {
    Popup::Start();
    engine::Ref<DialogRank> self(this);
    if (engine::Button* close = ButtonClose.Get())
        close->OnClick.AddListener([self] {
            if (DialogRank* d = self.Get()) d->Hide();
        });
    // The social sign-in of this screen is not offered.
    if (engine::Button* login = ButtonLoginFb.Get()) login->OnClick.AddListener([] {});
    // _flag is a member so that the loaded sprite has an owner that outlives the coroutine's own
    // frame.
    if (ImageFlag) StartCoroutine(FlagLoader::LoadFlag(APIHelper::GetUserCountry(), ImageFlag, _flag));
}

void DialogRank::Show() {
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    // Rows from an earlier fetch are shown again as they were. An empty list, whether from a
    // failed request, no server or a table without entries, makes the next Show try again.
    if (!ListPlayer.empty())
        SetLoading(false);
    else
        RefreshTable();
    if (engine::GameObject* mine = MyInfoItem.Get()) mine->SetActive(false);
}

void DialogRank::SetLoading(bool loading) {
    if (engine::GameObject* load = ImageLoad.Get()) load->SetActive(loading);
}

void DialogRank::RefreshTable() {
    ::APIHelper* api = GameController::APIHelper.Get();
    // Both an APIHelper and a non-empty base address are needed; otherwise no request starts and
    // the spinner is switched off.
    const bool online = api && !APIHelper::BASE_URL().empty();
    if (engine::GameObject* offline = TextOffline.Get()) offline->SetActive(!online);
    if (!online) {
        SetLoading(false);
        return;
    }
    SetLoading(true);
    engine::Ref<DialogRank> self(this);
    engine::Ref<::APIHelper> helper(api);
    const int limit = Limit;
    // The table is asked for inside this callback, not beside it, so that the player's entry has
    // been sent first. The answers come later, when the dialog or the helper may be gone, so the
    // lambdas hold Refs and test them before use.
    api->UpdateInfo(APIHelper::MyInfo(), [self, helper, limit] {
        ::APIHelper* h = helper.Get();
        if (!h || !self) return;
        h->GetRankTable(
            limit, "",
            [self](UserInfoEntity& entity) {
                DialogRank* dialog = self.Get();
                if (!dialog) return; // closed with its scene before the table came
                // A single entry with a rank below 1 is enough to have the table sorted: ranks 1,
                // 2, 0 lead to Sort, while 1, 2, 3 keep the order received.
                bool numbered = true;
                for (const UserInfoEntity::Param& p : entity.Params)
                    if (p.Rank < 1) numbered = false;
                if (!numbered) entity.Sort();
                dialog->InitInfo(entity);
                dialog->SetLoading(false);
            },
            [self] {
                // No table: no spinner for ever, a notice, and the dialog's close stays the way out.
                DialogRank* dialog = self.Get();
                if (!dialog) return;
                dialog->SetLoading(false);
                if (DialogManager* dm = GameController::DialogManager.Get())
                    if (::DialogNoti* noti = dm->DialogNoti())
                        noti->Show(std::string(TextData::RANK_UNREACHABLE),
                                   std::string(TextData::ONLINE_TITLE));
            });
    });
}

// Rebuilds one list from nothing. The old row objects are destroyed before the list is cleared,
// because the list is what leads to them. This also happens when the template or the content is
// missing, so in that case the list ends up empty.
void DialogRank::Fill(UserInfoEntity& entity, std::vector<engine::Ref<RankItem>>& list,
                      engine::RectTransform* content) {
    for (engine::Ref<RankItem>& row : list)
        if (RankItem* item = row.Get()) engine::Destroy(item->GetGameObject());
    list.clear();
    engine::GameObject* prefab = RankItemPrefab.Get();
    if (!prefab || !content) {
        engine::Log::Warning("DialogRank: no row template or list to fill");
        return;
    }
    for (size_t i = 0; i < entity.Params.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(prefab, &content->transform());
        RankItem* row = copy ? copy->GetComponent<RankItem>() : nullptr;
        if (!row) continue;
        // Rows are placed downwards from the content's top by index: with RowHeight 96 the third
        // entry (i = 2) sits at y = -192.
        if (auto* rect = copy->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, -RowHeight * static_cast<float>(i)});
        row->SetInfo(entity.Params[i]);
        list.emplace_back(row);
    }
    // The height follows the number of entries, so 50 entries at 96 give 4800; the width is left
    // as it was.
    content->SetSizeDelta({content->SizeDelta().x, RowHeight * static_cast<float>(entity.Params.size())});
}

void DialogRank::InitInfo(UserInfoEntity& entity) {
    Fill(entity, ListPlayer, ScrollContent.Get());
}

void DialogRank::InitInfoCurrent(UserInfoEntity& entity) {
    Fill(entity, ListPlayerCurrent, ScrollContentCurrent.Get());
}
