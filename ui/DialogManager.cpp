/*
 * Creates dialogs from their templates on demand, keeps track of them and flies reward images to
 * the home screen's counters. A dialog property goes through Resolve, which returns the cached
 * instance or has createDialog build, park and list a new one. The list serves hiding, counting
 * and finding the topmost dialog, and DestroySceneDialogs empties list and caches together at a
 * scene change. The bursts share ParentDialog with the dialogs but are not listed; each image
 * destroys itself when its tween ends.
 */
#include "ui/DialogManager.h"

#include "app/AudioController.h"
#include "app/DialogLoad.h"
#include "app/GameController.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/Popup.h"

#include <string_view>

SKYVANE_REGISTER_COMPONENT(DialogManager);

namespace {

// Reads one authored object reference of a component by field name, through its Visit, so
// that the counters of the home screen can be found without its header.
class RefFieldReader final : public engine::FieldVisitor {
public:
    explicit RefFieldReader(std::string_view name) : _name(name) {}
    engine::Object* Found = nullptr;

    // Enters a member only at the top level and only under the wanted name. Entering raises the
    // depth to 1, so a nested member of the same name is refused; the count stays right as long as
    // EndMember is called just for members that were entered.
    bool BeginMember(std::string_view name) override { return _depth == 0 && name == _name && ++_depth; }
    void EndMember() override { --_depth; }
    bool BeginArray(size_t&) override { return false; }
    bool BeginRecord() override { return false; }
    // No name is checked here, because BeginMember lets only the wanted field through. Found stays
    // null if no field matches or the reference is empty.
    void RefValue(engine::RefBase& ref, const engine::RefTarget&) override { Found = ref.GetObject(); }

private:
    std::string_view _name;
    int _depth = 0;
};

// An authored reference may point at an object or at one of its components, so both are tried;
// null or any other kind of object gives null.
engine::Transform* TransformOf(engine::Object* object) {
    if (auto* g = dynamic_cast<engine::GameObject*>(object)) return g->GetTransform();
    if (auto* c = dynamic_cast<engine::Component*>(object)) return &c->transform();
    return nullptr;
}

} // namespace

void DialogManager::Visit(engine::FieldVisitor& v) {
    v.Field("ParentDialog", ParentDialog);
// The field name is the table's template column turned into text, such as "VictoryPrefab", so
// renaming an entry there also renames the field that authored data must supply.
#define SKYVANE_DIALOG_FIELD(Type, Prefab, Cache) v.Field(#Prefab, Prefab);
    SKYVANE_DIALOG_TABLE(SKYVANE_DIALOG_FIELD)
#undef SKYVANE_DIALOG_FIELD
    v.Field("CoinSprite", CoinSprite);
    v.Field("GemSprite", GemSprite);
    v.Field("EnergySprite", EnergySprite);
}

Popup* DialogManager::Resolve(engine::Ref<Popup>& cache, engine::AssetRef<engine::GameObject>& prefab,
                              const char* kind, const char* field) {
    // A cached dialog that has been destroyed reads as null and is built again. A failed creation
    // caches null too, so the next call tries again and repeats the warning.
    if (Popup* live = cache.Get()) return live;
    Popup* created = createDialog(prefab, kind, field);
    cache = created;
    return created;
}

Popup* DialogManager::createDialog(engine::AssetRef<engine::GameObject>& prefab, const char* kind,
                                   const char* field) {
    if (!prefab.IsSet()) {
        engine::Log::Warning("DialogManager: no template for {} ({} is not set)", kind, field);
        return nullptr;
    }
    engine::GameObject* original = prefab.Get();
    if (!original) {
        engine::Log::Warning("DialogManager: template '{}' for {} cannot be loaded", prefab.Path, kind);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(original);
    if (!copy) return nullptr;
    // The copy is switched off before it joins the other dialogs, so asking for a dialog does not
    // open it. Until it is shown, hiding, counting and TopmostDialog pass over it.
    copy->SetActive(false);
    if (engine::RectTransform* parent = ParentDialog.Get())
        copy->transform().SetParent(&parent->transform(), false);
    // The dialog component is looked up on the copy itself. Without one the copy could be neither
    // cached nor listed, so it is destroyed here.
    Popup* popup = copy->GetComponent<Popup>();
    if (!popup) {
        engine::Log::Warning("DialogManager: template '{}' for {} carries no dialog component", prefab.Path,
                             kind);
        engine::Destroy(copy);
        return nullptr;
    }
    ListDialogs.push_back(popup);
    return popup;
}

// Reached when a template carries a Popup of another class. That instance stays cached and listed,
// so each further call of the property logs again and returns null.
void DialogManager::LogWrongType(const char* kind, const char* field) {
    engine::Log::Warning("DialogManager: the template in {} carries no {} component", field, kind);
}

void DialogManager::HideAllDialog() {
    // Hide may change the list (a dialog opening another); walk a copy.
    std::vector<engine::Ref<Popup>> dialogs = ListDialogs;
    for (auto& ref : dialogs)
        if (Popup* p = ref.Get(); p && p->gameObject().ActiveSelf()) p->Hide();
}

int DialogManager::GetNumberActiveDialog() const {
    int count = 0;
    for (auto& ref : ListDialogs)
        if (Popup* p = ref.Get(); p && p->gameObject().ActiveSelf()) ++count;
    return count;
}

// Sibling indexes are compared only under a common parent: active siblings at 3, 7 and 5 give the
// one at 7. A dialog under a different parent does not displace the candidate already found.
Popup* DialogManager::TopmostDialog() const {
    Popup* top = nullptr;
    for (auto& ref : ListDialogs) {
        Popup* p = ref.Get();
        if (!p || !p->gameObject().ActiveSelf()) continue;
        // Dialogs share one parent; Show puts a dialog last among them.
        if (!top || (p->transform().Parent() == top->transform().Parent() &&
                     p->transform().GetSiblingIndex() > top->transform().GetSiblingIndex()))
            top = p;
    }
    return top;
}

void DialogManager::DestroySceneDialogs() {
    // The loading screen is the one dialog kept, and it goes back into the emptied list so that
    // hiding and counting still see it. If it was never created, keep is null and every listed
    // dialog is destroyed.
    Popup* keep = _dialogLoad.Get();
    for (auto& ref : ListDialogs)
        if (Popup* p = ref.Get(); p && p != keep) engine::Destroy(p->GetGameObject());
    ListDialogs.clear();
    if (keep) ListDialogs.push_back(keep);
// The loading screen's cache is recognised by its address. Resetting the others makes the next
// property call build a new dialog for the new scene.
#define SKYVANE_DIALOG_FORGET(Type, Prefab, Cache)                                                           \
    if (&Cache != &_dialogLoad) Cache.Reset();
    SKYVANE_DIALOG_TABLE(SKYVANE_DIALOG_FORGET)
#undef SKYVANE_DIALOG_FORGET
}

glm::vec3 DialogManager::CounterPosition(const char* counterField) {
    engine::Component* home = FindComponentByTypeName("MainController");
    if (!home) return glm::vec3(0.0f);
    // The home screen is visited with a reader that picks out one field. An unknown field name or
    // an empty reference ends at the world origin, just like a missing home screen.
    RefFieldReader reader(counterField);
    home->Visit(reader);
    engine::Transform* t = TransformOf(reader.Found);
    return t ? t->Position() : glm::vec3(0.0f);
}

void DialogManager::StartCoinEffect(glm::vec2 position) {
    StartMoneyEffect(position, CoinSprite.Get(), CounterPosition("CoinImage"),
                     engine::Random::Range(BURST_MIN, BURST_MAX));
}

void DialogManager::StartGemEffect(glm::vec2 position) {
    StartMoneyEffect(position, GemSprite.Get(), CounterPosition("GemImage"),
                     engine::Random::Range(BURST_MIN, BURST_MAX));
}

void DialogManager::StartEnergyEffect(glm::vec2 position) {
    StartMoneyEffect(position, EnergySprite.Get(), CounterPosition("EnergyImage"),
                     engine::Random::Range(BURST_MIN, BURST_MAX));
}

void DialogManager::StartMoneyEffect(glm::vec2 position, engine::Sprite* sprite, glm::vec3 endPosition,
                                     int num) {
    // The sound comes before the parent is checked, so it plays even when there is nowhere to put
    // the images.
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot(COIN_FLY_SOUND);
    engine::RectTransform* parent = ParentDialog.Get();
    if (!parent) return;
    for (int i = 0; i < num; ++i) {
        engine::Image* image = CreateImage(sprite, &parent->transform());
        if (!image) return;
        engine::Transform& t = image->transform();
        // The world position must be set first: the spread below starts from the anchored position
        // that results from it.
        t.SetPosition(glm::vec3(position, 0.0f));
        engine::RectTransform* rect = image->GetRectTransform();
        // r is the image's whole flight time in seconds, a quarter for scattering and the rest for
        // the flight to the counter: 1.2 gives 0.3 and 0.9. Drawing it per image keeps the burst
        // from arriving all at once.
        const float r = engine::Random::Range(1.0f, 1.5f);
        const float dx = static_cast<float>(engine::Random::Range(-150, 150));
        const float dy = static_cast<float>(engine::Random::Range(-50, 150));
        const glm::vec2 spread = rect->AnchoredPosition() + glm::vec2(dx, dy);
        engine::Ref<engine::GameObject> object(&image->gameObject());
        // Game time: a burst stands still while the game is paused.
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::To(
                *rect, [rect] { return rect->AnchoredPosition(); },
                [rect](const glm::vec2& p) { rect->SetAnchoredPosition(p); }, spread, r * 0.25f))
            .Append(engine::Tweens::Move(t, endPosition, r * 0.75f).SetEase(engine::Ease::InQuad))
            .SetTarget(image->gameObject())
            .OnComplete([object] { engine::Destroy(object.Get()); });
    }
}

void DialogManager::StartItemEffect(engine::Sprite* sprite, glm::vec3 position, glm::vec3 endPosition) {
    engine::RectTransform* parent = ParentDialog.Get();
    if (!parent) return;
    engine::Image* image = CreateImage(sprite, &parent->transform());
    if (!image) return;
    engine::Transform& t = image->transform();
    t.SetPosition(position);
    // The image waits, then turns and moves together, and shrinks on arrival while the turn
    // finishes. With a wait of 0.25 and a time of 0.8 the move runs from 0.25 to 1.05, and the
    // shrinking from 1.05 to 1.3, when the turn also ends.
    const float time = engine::Random::Range(0.6f, 1.0f);
    const float wait = engine::Random::Range(0.2f, 0.3f);
    engine::Ref<engine::GameObject> object(&image->gameObject());
    engine::Tweens::NewSequence()
        .AppendInterval(wait)
        .Append(engine::Tweens::Rotate(t, 360.0f, time + 0.25f, engine::RotateMode::FullTurn))
        .Join(engine::Tweens::Move(t, endPosition, time).SetEase(engine::Ease::InQuad))
        .Insert(wait + time, engine::Tweens::Scale(t, 0.0f, 0.25f))
        .SetTarget(image->gameObject())
        .OnComplete([object] { engine::Destroy(object.Get()); });
}
