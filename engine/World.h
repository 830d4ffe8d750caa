#pragma once
// The running game: open scenes, time, the frame loop, routines, tweens and the platform
// systems. The game reaches the world as World::Current(): normally there is one; while a
// second one lives it is current, and when it goes the one before is current again.
//
// A world goes in this order: its routines and tweens end (with every object still there),
// then its scenes free their objects, then the content cache, then the platform systems.
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/System.h"
#include "engine/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;
class TweenManager;

// A scene load in progress: done once the new scene has replaced the open one.
struct AsyncOperation {
    std::string SceneName;
    bool IsDone = false;
    bool Failed = false;
    float Progress = 0.0f;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    TimeState& GetTime() { return _time; }
    RoutineScheduler& Routines() { return *_routines; }
    TweenManager& Tweens() { return *_tweens; }

    // Advances one frame of `unscaledDelta` real seconds (headless runs pass exactly 1/60).
    void Step(float unscaledDelta);

    // Scenes.
    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    Scene& TemplateScene() { return *_templates; }
    // Replaces the open scene with a fresh empty one of that name (persistent objects stay).
    void NewScene(const std::string& name);
    // Starts loading a scene from content ("Scenes/<name>"). It replaces the open scene at the
    // start of the next frame; the operation says when that has happened.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Drops a load asked for and not yet done (it reports failure); false when none was pending.
    bool CancelSceneLoad();
    // Loads at once (tests, start-up).
    bool LoadScene(const std::string& name);
    template <class F> void ForEachLiveRoot(F&& f) const;

    // Platform systems, found by type.
    template <class T> T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        _systemByType[typeid(T)] = raw;
        _systems.push_back(std::move(system));
        return raw;
    }
    template <class T> T* GetSystem() const {
        auto it = _systemByType.find(typeid(T));
        return it == _systemByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Application events, delivered to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Asks the run loop to end; the quit path runs once.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    bool IsPaused() const { return _paused; }

    // Called every frame with the real clock: where the preference store flushes.
    std::function<void(double)> OnFrameEnd;
    // Called after the pause event reached the components (true: paused).
    std::function<void(bool)> OnPauseChanged;
    // Called when the player asks for a bug report (F9 in a window).
    std::function<void()> OnReportKey;

    // Engine plumbing used by GameObject and Component.
    void RegisterEnabled(Component* c);
    void UnregisterEnabled(Component* c);
    void ScheduleDestroy(GameObject* g, float delay = 0.0f);
    void ScheduleDestroy(Component* c);
    void FlushDestroyed();
    // Destroys at once with the usual hooks (content loading, tests).
    void DestroyImmediate(GameObject* g) { DestroyNow(g); }
    void ActivateNewObject(GameObject* g); // Awake/OnEnable for a new live hierarchy
    size_t UpdateListSize() const { return _updateList.size(); }

private:
    void RunStarts();
    void ApplyPendingSceneLoad();
    bool ReplaceOpenScene(const std::string& name, bool fromContent);
    void DestroyNow(GameObject* g);

    TimeState _time;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _templates;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::vector<std::unique_ptr<System>> _systems;
    std::unordered_map<std::type_index, System*> _systemByType;

    std::vector<Component*> _updateList; // nulls are compacted after each pass
    bool _updateListHoles = false;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Handle> _destroyQueue;
    std::vector<Handle> _componentDestroyQueue;
    struct Delayed {
        double At;
        Handle Object;
    };
    std::vector<Delayed> _delayedDestroy;
    std::shared_ptr<AsyncOperation> _pendingLoad;
    bool _quitRequested = false;
    bool _quitSent = false;
    bool _paused = false;
};

template <class F> void World::ForEachLiveRoot(F&& f) const {
    // By index, skipping holes: a callback that removes a root leaves a hole, not a shift.
    for (const Scene* scene : {_active.get(), _persistent.get()}) {
        const auto& roots = scene->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (Transform* t = roots[i]) f(t);
    }
}

} // namespace engine
