#include "engine/World.h"

#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"

#include <algorithm>

namespace engine {
namespace {
World* g_current = nullptr;
// Every live world, oldest first: when the current one dies, the newest survivor is current
// again (a test's inner world, a tool that opens a second one for a moment).
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
} // namespace

World& World::Current() {
    if (!g_current) {
        Log::Error("no world exists: the engine was used before it was started");
        std::abort();
    }
    return *g_current;
}
bool World::Exists() {
    return g_current != nullptr;
}

World::World()
    : _active(std::make_unique<Scene>("Untitled", Scene::Kind::Open)),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Persistent)),
      _templates(std::make_unique<Scene>("Templates", Scene::Kind::Templates)),
      _routines(std::make_unique<RoutineScheduler>()), _tweens(std::make_unique<TweenManager>()) {
    if (g_current) Log::Warning("a second world was made; the newest one is current");
    LiveWorlds().push_back(this);
    g_current = this;
}

World::~World() {
    // This world is current while it goes: component destructors may ask for the world (to
    // stop their routines, kill their tweens), and they must reach this one.
    g_current = this;
    // Routines and tweens end first, while every object they may touch still exists: a
    // suspended routine's locals are destroyed with its frame, and their destructors may
    // use the routine's component. The scheduler refuses new routines from here on, so
    // nothing can start on an object that is about to go.
    _routines->Shutdown();
    _tweens->Clear();
    // The scenes free their objects without the OnDisable/OnDestroy hooks: the game is
    // ending, not destroying objects one by one.
    _active.reset();
    _persistent.reset();
    Content::ClearCache();
    _templates.reset();
    _tweens.reset();
    _routines.reset();
    _systems.clear();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    g_current = live.empty() ? nullptr : live.back();
}

void World::RegisterEnabled(Component* c) {
    if (c->_updateIndex >= 0) return;
    c->_updateIndex = static_cast<int32_t>(_updateList.size());
    _updateList.push_back(c);
    if (!c->_started) _startQueue.emplace_back(c);
}

void World::UnregisterEnabled(Component* c) {
    if (c->_updateIndex < 0) return;
    _updateList[c->_updateIndex] = nullptr;
    c->_updateIndex = -1;
    _updateListHoles = true;
}

void World::RunStarts() {
    // Start may enable more components; they start in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i].Get();
        if (!c || c->_started || !c->_enabledCalled) continue;
        c->_started = true;
        c->Start();
    }
    _startQueue.clear();
}

void World::Step(float unscaledDelta) {
    ApplyPendingSceneLoad();

    TimeState& t = _time;
    t.UnscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, t.MaximumDeltaTime);
    t.DeltaTime = t.UnscaledDeltaTime * t.TimeScale;
    t.UnscaledTime += t.UnscaledDeltaTime;
    t.Time += t.DeltaTime;
    t.FrameCount++;
    _routines->SetClock(t.Time, t.UnscaledTime, t.FrameCount);

    for (auto& s : _systems)
        s->BeginFrame(*this);
    for (auto& s : _systems)
        s->Physics(*this);

    RunStarts();
    // Components enabled during the pass are appended and wait for their Start next frame.
    size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _updateList[i];
        if (c && c->_started) c->Update();
    }
    _routines->RunFrame(t.Time, t.UnscaledTime, t.FrameCount);
    _tweens->Update(t.DeltaTime, t.UnscaledDeltaTime);
    n = _updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _updateList[i];
        if (c && c->_started) c->LateUpdate();
    }
    if (_updateListHoles) {
        size_t w = 0;
        for (size_t r = 0; r < _updateList.size(); ++r) {
            if (!_updateList[r]) continue;
            _updateList[r]->_updateIndex = static_cast<int32_t>(w);
            _updateList[w++] = _updateList[r];
        }
        _updateList.resize(w);
        _updateListHoles = false;
    }

    for (auto& s : _systems)
        s->Render(*this);
    _routines->RunEndOfFrame();
    FlushDestroyed();
    for (auto& s : _systems)
        s->EndFrame(*this);
    if (OnFrameEnd) OnFrameEnd(t.UnscaledTime);
}

void World::ScheduleDestroy(GameObject* g, float delay) {
    if (!g || g->_destroying) return;
    if (g->IsTemplate()) {
        Log::Warning("Destroy: '{}' is loaded content, not a scene object; ignored", g->Name);
        return;
    }
    if (delay > 0.0f) {
        _delayedDestroy.push_back({_time.Time + delay, g->GetHandle()});
        return;
    }
    g->_destroying = true;
    g->transform().LayoutInputChanged(); // layouts skip what is going
    _destroyQueue.push_back(g->GetHandle());
}

void World::ScheduleDestroy(Component* c) {
    if (!c || c->_destroying) return;
    c->_destroying = true;
    if (c->_gameObject) c->_gameObject->transform().LayoutInputChanged();
    _componentDestroyQueue.push_back(c->GetHandle());
}

namespace {
void MarkTree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* t : g->transform().Children())
        MarkTree(t->GetGameObject(), out);
}
} // namespace

void World::DestroyNow(GameObject* g) {
    std::vector<GameObject*> tree;
    MarkTree(g, tree);
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    bool live = g->GetScene() && g->GetScene()->IsLive();
    for (GameObject* o : tree)
        o->_destroying = true;
    if (live) {
        for (auto& r : refs) {
            GameObject* o = r.Get();
            if (!o) continue;
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                if (c->_enabledCalled) {
                    c->_enabledCalled = false;
                    UnregisterEnabled(c);
                    c->OnDisable();
                }
                c->StopAllCoroutines();
            }
        }
        for (auto& r : refs) {
            GameObject* o = r.Get();
            if (!o) continue;
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                if (c->_awoken) {
                    c->_awoken = false;
                    c->OnDestroy();
                }
            }
        }
    }
    for (auto& r : refs)
        if (GameObject* o = r.Get()) _tweens->KillTarget(o->GetHandle());
    // Unhook the root, then free the whole tree.
    if (GameObject* root = refs.front().Get()) {
        Transform& rt = root->transform();
        rt.LayoutInputChanged();
        if (Transform* p = rt.Parent()) {
            p->LayoutInputChanged();
            auto& list = p->_children;
            list.erase(std::remove(list.begin(), list.end(), &rt), list.end());
            rt._parent = nullptr;
        } else if (root->_scene) {
            root->_scene->RemoveRoot(&rt);
        }
    }
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* o = it->Get();
        if (!o || !o->_scene) continue;
        auto owned = o->_scene->Release(o);
        // Components go in reverse order of adding; the Transform last.
        while (owned && owned->_components.size() > 1)
            owned->_components.pop_back();
    }
}

void World::FlushDestroyed() {
    if (!_delayedDestroy.empty()) {
        auto due = std::partition(_delayedDestroy.begin(), _delayedDestroy.end(),
                                  [&](const Delayed& d) { return d.At > _time.Time; });
        for (auto it = due; it != _delayedDestroy.end(); ++it)
            if (auto* g = static_cast<GameObject*>(Object::Resolve(it->Object))) ScheduleDestroy(g);
        _delayedDestroy.erase(due, _delayedDestroy.end());
    }
    // OnDestroy may destroy more: loop until nothing is left.
    for (int guard = 0; guard < 64 && (!_destroyQueue.empty() || !_componentDestroyQueue.empty()); ++guard) {
        std::vector<Handle> comps;
        comps.swap(_componentDestroyQueue);
        for (Handle h : comps) {
            auto* c = static_cast<Component*>(Object::Resolve(h));
            if (!c) continue;
            GameObject* g = c->_gameObject;
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                UnregisterEnabled(c);
                c->OnDisable();
            }
            c->StopAllCoroutines();
            if (c->_awoken) {
                c->_awoken = false;
                c->OnDestroy();
            }
            _tweens->KillTarget(c->GetHandle());
            auto& list = g->_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Handle> objects;
        objects.swap(_destroyQueue);
        for (Handle h : objects)
            if (auto* g = static_cast<GameObject*>(Object::Resolve(h))) DestroyNow(g);
    }
}

void World::NewScene(const std::string& name) {
    ReplaceOpenScene(name, false);
}

bool World::LoadScene(const std::string& name) {
    return ReplaceOpenScene(name, true);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->SceneName = name;
    if (_pendingLoad && !_pendingLoad->IsDone) {
        // A newer request wins; the older one reports failure so its waiter stops waiting.
        _pendingLoad->Failed = true;
        _pendingLoad->IsDone = true;
    }
    _pendingLoad = op;
    return op;
}

bool World::CancelSceneLoad() {
    if (!_pendingLoad) return false;
    _pendingLoad->Failed = true;
    _pendingLoad->IsDone = true;
    _pendingLoad.reset();
    return true;
}

void World::ApplyPendingSceneLoad() {
    if (!_pendingLoad) return;
    auto op = std::move(_pendingLoad);
    op->Progress = 0.9f;
    bool ok = ReplaceOpenScene(op->SceneName, true);
    op->Failed = !ok;
    op->Progress = 1.0f;
    op->IsDone = true;
}

bool World::ReplaceOpenScene(const std::string& name, bool fromContent) {
    // Build the new scene from content before giving up the old one, so a missing or broken
    // scene leaves the game where it was.
    auto next = std::make_unique<Scene>(name, Scene::Kind::Open);
    next->SetBuilding(true);
    if (fromContent && !Content::ReadScene("Scenes/" + name, *next)) {
        Log::Error("scene '{}' could not be loaded; staying in '{}'", name, _active->Name());
        return false;
    }
    // Old scene: everything in it goes, with the usual hooks.
    std::vector<Ref<GameObject>> old;
    for (Transform* t : _active->Roots())
        old.emplace_back(t->GetGameObject());
    for (auto& r : old)
        if (GameObject* g = r.Get()) ScheduleDestroy(g);
    FlushDestroyed();
    _active = std::move(next);
    _active->SetBuilding(false);
    // Awake and enable the new scene's objects, root by root in authored order.
    std::vector<Ref<GameObject>> fresh;
    for (Transform* t : _active->Roots())
        fresh.emplace_back(t->GetGameObject());
    for (auto& r : fresh) {
        GameObject* g = r.Get();
        if (g && g->ActiveSelf()) {
            g->_activeSelf = false;
            g->SetActive(true);
        }
    }
    return true;
}

void World::SendApplicationPause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    std::vector<Ref<Component>> all;
    for (Component* c : _updateList)
        if (c) all.emplace_back(c);
    for (auto& r : all)
        if (Component* c = r.Get()) c->OnApplicationPause(paused);
    if (OnPauseChanged) OnPauseChanged(paused);
}

void World::SendApplicationQuit() {
    if (_quitSent) return;
    _quitSent = true;
    std::vector<Ref<Component>> all;
    for (Component* c : _updateList)
        if (c) all.emplace_back(c);
    for (auto& r : all)
        if (Component* c = r.Get()) c->OnApplicationQuit();
}

void World::Quit() {
    _quitRequested = true;
}

} // namespace engine
