/*
 * Plays the reveal of a part as one timeline. Show hides the three part views, picks one by the
 * part's type and queues its pop, its hold and a final call to Close. Close fades the glow and the
 * background, then either flies the view to the remembered target or hides the dialog at once. The
 * target is kept in a member because Close needs it seconds after Show has returned.
 */
#include "ui/DialogNewDevice.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/Part.h"
#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UiTweens.h"
#include "ui/GameState.h"
#include "ui/MainController.h"
#include "ui/PartArt.h"
#include "ui/Tab.h"
#include "ui/TwinklingStars.h"

SKYVANE_REGISTER_COMPONENT(DialogNewDevice);

void DialogNewDevice::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("SpriteStar", SpriteStar);
    v.Field("GlowImage", GlowImage);
    v.Field("SkeletonGraphicIcon", SkeletonGraphicIcon);
    v.Field("PartTiny", PartTiny);
    v.Field("ImagePowerCore", ImagePowerCore);
    v.Field("TextSuccess", TextSuccess);
}

void DialogNewDevice::Start() {
    Popup::Start();
    StartStars();
}

void DialogNewDevice::StartStars() {
    // The flag makes a second call do nothing, so the stars are started at most once for each
    // dialog.
    if (_starsStarted) return;
    _starsStarted = true;
    twinkle::Start(Group.Get(), SpriteStar.Get(), STAR_COUNT);
}

void DialogNewDevice::Show(const Part& part, engine::Transform* goTarget) {
    // Close switches this text off, so each Show has to switch it on again.
    if (engine::GameObject* t = TextSuccess.Get()) t->SetActive(true);
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot("Audios/Effect/reward");
    engine::SkeletonGraphic* ship = SkeletonGraphicIcon.Get();
    engine::SkeletonGraphic* tiny = PartTiny.Get();
    engine::Image* core = ImagePowerCore.Get();
    // All three views go dark first, so the one from the previous part cannot stay beside the new
    // one. The casts give the list a single element type.
    for (engine::Component* view :
         {static_cast<engine::Component*>(ship), static_cast<engine::Component*>(tiny),
          static_cast<engine::Component*>(core)})
        if (view) view->gameObject().SetActive(false);
    // Only a target on screen is flown to: the upgrade page's icon while that page is the one shown.
    ::MainController* main = GameState::MainController();
    // Without a main controller or tab option the page counts as shown, and the target's own
    // active state decides.
    const bool upgradeShown =
        !main || !main->TabOption || main->TabOption->Value == MainController::UPGRADE_TAB;
    _target = goTarget && goTarget->gameObject().ActiveInHierarchy() && upgradeShown ? goTarget : nullptr;
    // A timeline left from an earlier Show still holds a Close that would end this new celebration
    // early.
    _tween.Kill();
    PartArt* art = PartArt::Current();
    const int rank = std::clamp(part.Rank, 0, 2);
    // Scale and position are reset because the last Close may have left the view shrunk at its
    // target. The tween runs beside the timeline, which is why the callers append POP_TIME after
    // it.
    auto pop = [](engine::Component* view, float scale) {
        engine::Transform& t = view->transform();
        view->gameObject().SetActive(true);
        t.SetLocalScale(glm::vec3(0.0f));
        t.SetLocalPosition(glm::vec3(0.0f));
        return engine::Tweens::Scale(t, scale, POP_TIME).SetEase(engine::Ease::OutBack).SetUnscaled();
    };
    engine::Sequence seq = engine::Tweens::NewSequence().AppendInterval(START_DELAY);
    bool started = true;
    if (part.Type == 2 && core) {
        if (art)
            if (engine::Sprite* s = art->GetPowerCoreSprite(rank, part.Id)) core->SetSprite(s);
        // Close runs 0.25 + 0.25 + 2.0 = 2.5 seconds after Show.
        seq.AppendCallback([pop, core] { pop(core, 1.0f); })
            .AppendInterval(POP_TIME + HOLD_TIME)
            .AppendCallback([this, core] { Close(_target.Get(), &core->transform()); });
    } else if (part.Type == 1 && tiny) {
        // The skin name is taken from the part now, since the callback runs after Show has
        // returned and the Part reference may be gone. The skeleton data is set before the skin,
        // which is looked up in it.
        seq.AppendCallback([pop, tiny, art, skin = part.NameSkin()] {
               if (art && art->TinyAsset.Get() && tiny->GetSkeletonData() != art->TinyAsset.Get())
                   tiny->SetSkeletonData(art->TinyAsset.Get());
               tiny->SetSkin(skin);
               tiny->SetSlotsToSetupPose();
               if (tiny->HasAnimation("fly")) tiny->SetAnimation(0, "fly", true);
               pop(tiny, 2.0f);
           })
            .AppendInterval(POP_TIME + HOLD_TIME)
            .AppendCallback([this, tiny] { Close(_target.Get(), &tiny->transform()); });
    } else if (part.Type == 0 && ship) {
        // The longest of the three: delay 0.25, pop 0.25, construction 2.1 and idle 0.5 bring
        // Close at 3.1 seconds.
        seq.AppendCallback([pop, ship, art, id = part.Id, skin = part.NameSkin()] {
               if (art)
                   if (engine::SkeletonData* data = art->GetConstruct(id)) ship->SetSkeletonData(data);
               ship->SetSkin(skin);
               ship->SetToSetupPose();
               pop(ship, 1.0f);
           })
            .AppendInterval(POP_TIME)
            .AppendCallback([ship] {
                if (ship->HasAnimation("construct")) ship->SetAnimation(0, "construct", false);
            })
            .AppendInterval(CONSTRUCT_TIME)
            .AppendCallback([ship] {
                if (ship->HasAnimation("idle")) ship->SetAnimation(0, "idle", true);
            })
            .AppendInterval(IDLE_TIME)
            .AppendCallback([this, ship] { Close(_target.Get(), &ship->transform()); });
    } else {
        started = false; // not a part kind: the dialog stays open
        seq.Kill();
    }
    if (started) _tween = seq.SetUnscaled().SetTarget(gameObject());
    // Undoes the fade to transparent made by the previous Close.
    if (engine::Image* glow = GlowImage.Get()) glow->Color = glm::vec4(1.0f);
    Popup::Show();
}

void DialogNewDevice::Close(engine::Transform* goTarget, engine::Transform* view) {
    if (engine::GameObject* t = TextSuccess.Get()) t->SetActive(false);
    if (engine::Image* glow = GlowImage.Get()) engine::UiTweens::Fade(*glow, 0.0f, FADE_TIME).SetUnscaled();
    if (engine::Image* blur = BackgroundBlur.Get())
        engine::UiTweens::Fade(*blur, 0.0f, FADE_TIME).SetUnscaled();
    if (!goTarget || !view) {
        Hide();
        return;
    }
    engine::Tweens::Scale(*view, goTarget->LocalScale(), FLY_TIME).SetUnscaled();
    // Hide waits for the end of the flight, otherwise the view would vanish before reaching the
    // icon.
    engine::Tweens::Move(*view, goTarget->Position(), FLY_TIME).SetUnscaled().OnComplete([this] { Hide(); });
}
