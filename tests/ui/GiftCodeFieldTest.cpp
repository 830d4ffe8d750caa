// The gift-code piece with the shipped template: typed code, sent through the game-server
// helper, and the reply on screen through the dialog manager ("Coupon Invalid!" as a toast).
#include "ui/GiftCodeField.h"
#include "app/GameController.h"
#include "data/Preference.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/APIHelper.h"
#include "services/OnlineSettings.h"
#include "tests/services/OnlineTestSupport.h"
#include "ui/DialogManager.h"
#include "ui/Toast.h"

#include <gtest/gtest.h>

namespace {

// A refusal must show in four places: the body sent, the toast, the coin count and the emptied
// field. The scene is built by hand around one manager and one canvas, so the reply can be
// followed from the server to the screen.
TEST(GiftCodeField, ARefusedCodeShowsCouponInvalidAndChangesNothing) {
    engine::World world;
    engine::Screen::SetSize(720, 1280);
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    Preference::Instance().DataGame = DataGame();
    Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode = "US";
    onlinetest::ScriptedServer server;
    // The refusal arrives with HTTP status 200, so it has to be read from the body's success flag
    // and not from the status.
    server.Answer(onlinetest::HttpReply(200, R"({"success":false})"));
    OnlineSettings s;
    // The current settings are shared by the whole process. They must point at the scripted server
    // before a code is submitted, and they are reset at the end for later tests.
    s.GameServer = server.Url();
    OnlineSettings::SetCurrent(s);
    world.NewScene("T");

    auto* root = engine::GameObject::Create("GameController");
    root->AddComponent<APIHelper>();
    auto* managerObject = engine::GameObject::Create("DialogManager");
    managerObject->transform().SetParent(&root->transform());
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->transform().SetParent(&managerObject->transform());
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* manager = managerObject->AddComponent<DialogManager>();
    manager->ParentDialog = canvas->GetComponent<engine::RectTransform>();
    manager->ToastPrefab = engine::AssetRef<engine::GameObject>("Prefabs/UI/Dialogs/Toast");
    root->AddComponent<GameController>();

    GiftCodeField* gift = GiftCodeField::Create(&canvas->transform());
    ASSERT_TRUE(gift);
    // One frame runs before typing, so that the newly added components are in the world's update.
    // The coins are noted here as the value to compare with after the refusal.
    world.Step(1.0f / 60.0f);
    const int coins = Preference::Instance().DataGame.PlayerProfile.Coin;

    gift->Field->Focus();
    // The blanks and small letters are deliberate: " abc-123 " has to leave as ABC-123.
    engine::InputField::Type(" abc-123 ");
    engine::InputField::Submit();
    // The reply comes some frames later, so the world is pumped until the toast is active. The
    // pointer is tested first because there may be no toast yet.
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] {
        ::Toast* toast = manager->Toast();
        return toast && toast->gameObject().ActiveSelf();
    }));
    // %5B and %5D are the URL-encoded square brackets, so the form field is data[GiftCode].
    EXPECT_EQ(server.Body(0), "data%5BGiftCode%5D=ABC-123");
    EXPECT_EQ(manager->Toast()->Text->GetText(), "Coupon Invalid!");
    EXPECT_EQ(Preference::Instance().DataGame.PlayerProfile.Coin, coins);
    EXPECT_EQ(gift->Field->GetText(), "");
    OnlineSettings::Reset();
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}

} // namespace

#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "ui/DialogSetting.h"

#include <cstdlib>

namespace {

// The settings carry the gift-code entry in their slot (SKYVANE_SHOT_DIR keeps the picture).
TEST(GiftCodeField, TheSettingsMakeTheEntryInTheirSlot) {
    engine::World world;
    engine::Screen::SetSize(720, 1280);
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    Preference::Instance().DataGame = DataGame();
    world.AddSystem(std::make_unique<engine::RenderSystem>(engine::RenderDevice::CreateOffscreen(720, 1280)));
    world.NewScene("T");
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* copy = engine::Instantiate(
        engine::Content::LoadPrefab("Prefabs/UI/Dialogs/DialogSetting"), &canvas->transform());
    ASSERT_TRUE(copy);
    // Hidden first, so that Show is what brings the dialog up and gets the entry made.
    copy->SetActive(false);
    DialogSetting* setting = copy->GetComponent<DialogSetting>();
    setting->Show();
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60.0f);
    ASSERT_TRUE(setting->GiftCodeSlot);
    GiftCodeField* gift = setting->GiftCodeSlot->gameObject().GetComponentInChildren<GiftCodeField>();
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->Field && gift->ButtonUse);
    // A second showing must find the entry of the first. Making another would leave two children
    // in the slot.
    setting->Hide();
    setting->Show();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(setting->GiftCodeSlot->transform().Children().size(), 1u) << "made once";
    if (const char* shots = std::getenv("SKYVANE_SHOT_DIR")) {
        auto* device = world.GetSystem<engine::RenderSystem>()->Device();
        EXPECT_TRUE(device->SavePng(std::string(shots) + "/dialog_setting.png"));
    }
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}

} // namespace
