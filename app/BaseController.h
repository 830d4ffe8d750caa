#pragma once
// Base of the game's controller components (scene controllers, dialogs, the global services):
// the cached lookups of the two central controllers and small helpers for templates, images,
// counting texts and skeletons.
//
// A name of a static accessor here hides the class of the same name inside subclasses: write
// `::PlayController*` for the type there (`PlayController::X` and `GameController::X` still
// name the classes, since a name before `::` is looked up as a type).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <string_view>

class GameController;
class PlayController;

namespace engine {
class Image;
class Sprite;
class Text;
class SkeletonAnimation;
class SkeletonGraphic;
class SkeletonData;
} // namespace engine

class BaseController : public engine::Component {
public:
    // The parent transform the object had when it started.
    engine::Ref<engine::Transform> CurrentParrent;

    // Records CurrentParrent; subclasses that override it call it first.
    void Start() override;

    // The single GameController of the loaded scenes, found on first use and cached.
    static ::GameController* GameController();
    // The controller of the running match (null outside a match): PlayController::Instance(),
    // which is MatchContext::Current() as its controller. A template so that this header needs
    // no match header: the caller's include decides.
    template <class T = ::PlayController> static T* PlayController() { return T::Instance(); }

    // A new copy of the template at `path` in the open scene; null (logged) when it is missing.
    static engine::GameObject* InstantiatePrefab(std::string_view path);
    template <class T> static T* InstantiatePrefab(std::string_view path) {
        engine::GameObject* copy = InstantiatePrefab(path);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // A new object under `parent` showing the sprite at its native size, scale 1.
    static engine::Image* CreateImage(std::string_view resource, engine::Transform* parent);
    static engine::Image* CreateImage(engine::Sprite* sprite, engine::Transform* parent);

    // Puts the object back under CurrentParrent, if it has one.
    void ResetParrent();

    // Counts from `from` to `to` over `time` s (linear, after `timeDelay` s, on unscaled time),
    // writing each whole number followed by `pre` into `text`.
    static void TweenNumber(int from, int to, engine::Text* text, float time, const std::string& pre = "",
                            float timeDelay = 0.0f);
    // The same, writing the number of seconds as a time (FormatUtil::FormatTime).
    static void TweenTime(int from, int to, engine::Text* text, float time, float timeDelay = 0.0f);

    // Plays `animName` on track 0; an unknown name clears every track instead. A missing
    // skeleton does nothing.
    static void SetAnim(engine::SkeletonGraphic* skeleton, const std::string& animName, bool isLoop);
    static void SetAnim(engine::SkeletonAnimation* skeleton, const std::string& animName, bool isLoop);
    // New skeleton data or skin, slots back to the setup pose and the current animation applied
    // again; the interface form also re-enables the component so it redraws.
    static void SetSkeletonDataAsset(engine::SkeletonGraphic* skeleton, engine::SkeletonData* data);
    static void SetSkeletonDataAsset(engine::SkeletonAnimation* skeleton, engine::SkeletonData* data);
    static void SetSkeletionSkin(engine::SkeletonGraphic* skeleton, const std::string& nameSkin);
    static void SetSkeletionSkin(engine::SkeletonAnimation* skeleton, const std::string& nameSkin);

    // The first component of the loaded scenes whose registered type name is `typeName`
    // (inactive objects included). Lets the shell find controllers of later folders by name.
    static engine::Component* FindComponentByTypeName(std::string_view typeName);
};
