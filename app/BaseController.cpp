#include "app/BaseController.h"

#include "app/GameController.h"
#include "data/FormatUtil.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string_view>

namespace {

engine::Component* FindByTypeName(engine::GameObject& object, std::string_view typeName) {
    for (auto& c : object.Components())
        if (std::string_view(c->TypeName()) == typeName) return c.get();
    for (engine::Transform* child : object.transform().Children())
        if (engine::Component* c = FindByTypeName(child->gameObject(), typeName)) return c;
    return nullptr;
}

} // namespace

void BaseController::Start() {
    CurrentParrent = transform().Parent();
}

::GameController* BaseController::GameController() {
    return ::GameController::Instance();
}

engine::GameObject* BaseController::InstantiatePrefab(std::string_view path) {
    engine::GameObject* prefab = engine::Content::LoadPrefab(path);
    if (!prefab) return nullptr; // the loader has named the missing path
    return engine::Instantiate(prefab);
}

void BaseController::ResetParrent() {
    if (engine::Transform* parent = CurrentParrent.Get()) transform().SetParent(parent);
}

engine::Component* BaseController::FindComponentByTypeName(std::string_view typeName) {
    engine::Component* found = nullptr;
    engine::World::Current().ForEachLiveRoot([&](engine::Transform* root) {
        if (!found) found = FindByTypeName(root->gameObject(), typeName);
    });
    return found;
}

engine::Image* BaseController::CreateImage(std::string_view resource, engine::Transform* parent) {
    // A missing sprite is named by the loader; the image then draws nothing.
    return CreateImage(engine::Sprite::Load(std::string(resource)), parent);
}

engine::Image* BaseController::CreateImage(engine::Sprite* sprite, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(sprite ? sprite->Name : "Image");
    if (parent) object->transform().SetParent(parent, false);
    object->AddComponent<engine::RectTransform>();
    engine::Image* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetNativeSize();
    object->transform().SetLocalScale(glm::vec3(1.0f));
    return image;
}

namespace {

// Plays `animName` on track 0, or clears the tracks when the skeleton has no such animation.
template <class S> void PlayOrClear(S* skeleton, const std::string& animName, bool isLoop) {
    if (!skeleton) return;
    if (!skeleton->SetAnimation(0, animName, isLoop)) skeleton->ClearTracks();
}

template <class S> void ChangeSkin(S* skeleton, const std::string& nameSkin) {
    if (!skeleton) return;
    if (!skeleton->SetSkin(nameSkin)) engine::Log::Warning("skeleton has no skin '{}'", nameSkin);
    // The animation playing goes on from where it was and poses the new skin next frame.
    skeleton->SetSlotsToSetupPose();
}

} // namespace

void BaseController::SetAnim(engine::SkeletonAnimation* skeleton, const std::string& animName, bool isLoop) {
    PlayOrClear(skeleton, animName, isLoop);
}

void BaseController::SetSkeletonDataAsset(engine::SkeletonAnimation* skeleton, engine::SkeletonData* data) {
    // The engine puts the slots to the setup pose and starts the playing animations again.
    if (skeleton) skeleton->SetSkeletonData(data);
}

void BaseController::SetSkeletionSkin(engine::SkeletonAnimation* skeleton, const std::string& nameSkin) {
    ChangeSkin(skeleton, nameSkin);
}

void BaseController::SetAnim(engine::SkeletonGraphic* skeleton, const std::string& animName, bool isLoop) {
    PlayOrClear(skeleton, animName, isLoop);
}

void BaseController::SetSkeletonDataAsset(engine::SkeletonGraphic* skeleton, engine::SkeletonData* data) {
    if (!skeleton) return;
    skeleton->SetSkeletonData(data);
    // Off and on again, so the interface draws the new picture at once.
    skeleton->SetEnabled(false);
    skeleton->SetEnabled(true);
}

void BaseController::SetSkeletionSkin(engine::SkeletonGraphic* skeleton, const std::string& nameSkin) {
    ChangeSkin(skeleton, nameSkin);
}

namespace {

// Counts `from` to `to` on real time (result screens count while the game stands still),
// handing each whole number to `write`.
template <class Write>
void CountInto(engine::Text* text, int from, int to, float time, float timeDelay, Write write) {
    if (!text) return;
    engine::Tweens::Number(static_cast<float>(from), static_cast<float>(to), time,
                           [text, write](float v) { text->SetText(write(static_cast<int>(std::lround(v)))); })
        .SetEase(engine::Ease::Linear)
        .SetDelay(timeDelay)
        .SetUnscaled()
        .SetTarget(*text);
}

} // namespace

void BaseController::TweenNumber(int from, int to, engine::Text* text, float time, const std::string& pre,
                                 float timeDelay) {
    CountInto(text, from, to, time, timeDelay, [pre](int n) { return std::to_string(n) + pre; });
}

void BaseController::TweenTime(int from, int to, engine::Text* text, float time, float timeDelay) {
    CountInto(text, from, to, time, timeDelay, [](int n) { return FormatUtil::FormatTime(n); });
}
