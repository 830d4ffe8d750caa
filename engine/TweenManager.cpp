#include "engine/TweenManager.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace engine {
namespace {
constexpr uint32_t CHUNK_BITS = 8;
constexpr uint32_t CHUNK_SIZE = 1u << CHUNK_BITS;
// Frame times are sums of floats: a 1 s tween stepped 60 times by 1/60 must end on the 60th
// frame, not one frame late because the sum came out a hair short.
constexpr float TIME_EPSILON = 1e-5f;
constexpr uint8_t ALL_AXES = 7;

// One counter for all managers, so a handle kept from an earlier world never matches a
// tween of the current one.
uint32_t g_generation = 0;
uint32_t NextGeneration() {
    if (++g_generation == 0) ++g_generation;
    return g_generation;
}

float Wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// The target of the transform kinds is the Transform they were made for.
Transform* AsTransform(TweenKind kind, Object* target) {
    return kind == TweenKind::Value || kind == TweenKind::Sequence ? nullptr
                                                                   : static_cast<Transform*>(target);
}

glm::vec3 Blend(const glm::vec3& current, const glm::vec4& v, uint8_t axes) {
    if (axes == ALL_AXES) return glm::vec3(v);
    return {axes & 1 ? v.x : current.x, axes & 2 ? v.y : current.y, axes & 4 ? v.z : current.z};
}
} // namespace

// A sequence entry: a tween played from `At`, or a callback fired when play passes `At`.
struct TweenManager::Item {
    float At = 0.0f;
    TweenId Child;
    std::function<void()> Call;
};

struct TweenManager::Slot {
    uint32_t Generation = 0;
    bool Live = false;    // allocated and not yet killed
    bool Started = false; // delay over, start values read
    bool Done = false;    // reached its end; OnComplete is running or has run
    bool Paused = false;
    bool Unscaled = false;
    bool Relative = false;
    bool HasFrom = false;
    bool FullTurn = false;
    uint8_t Axes = ALL_AXES;
    TweenKind Kind = TweenKind::Value;
    Ease EaseType = DEFAULT_EASE;
    LoopType Loop = LoopType::Restart;
    int Loops = 1; // -1: endless
    float Delay = 0.0f;
    float Duration = 0.0f; // one pass; a sequence: its timeline
    // Play state of a tween on its own.
    float Waited = 0.0f;
    int64_t LoopIndex = 0;
    float LoopTime = 0.0f;
    // Inside a sequence: the sequence that plays it and its own time (delay included).
    uint32_t Parent = 0;
    float Pos = 0.0f;
    // What it is bound to; Owner is the game object of a component target (the kill key).
    Handle Target;
    Handle Owner;
    uint32_t KeyIndex = 0;
    uint32_t KeyPrev = 0;
    uint32_t KeyNext = 0;
    glm::vec4 From{0.0f};
    glm::vec4 To{0.0f};
    glm::vec4 End{0.0f};
    std::function<glm::vec4()> Get;
    std::function<void(const glm::vec4&)> Set;
    std::function<void()> OnStart;
    std::function<void()> OnUpdate;
    std::function<void()> OnComplete;
    // Sequences.
    std::vector<Item> Items;
    float LastAddedAt = 0.0f;
    float Playhead = 0.0f;
    bool FreshPass = false; // the playhead sits at the start of a pass it has not left yet

    float FullLength() const { return Delay + Duration * static_cast<float>(std::max(1, Loops)); }
};

struct TweenManager::Chunk {
    std::array<Slot, CHUNK_SIZE> Slots;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
    return World::Exists() ? &World::Current().Tweens() : nullptr;
}

TweenManager::Slot& TweenManager::At(uint32_t index) const {
    return _chunks[index >> CHUNK_BITS]->Slots[index & (CHUNK_SIZE - 1)];
}

TweenManager::Slot* TweenManager::Find(TweenId id) const {
    if (id.Index == 0 || id.Index >= _slotCount || id.Generation == 0) return nullptr;
    Slot& s = At(id.Index);
    return s.Live && s.Generation == id.Generation ? &s : nullptr;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    const Slot& s = At(index);
    return s.Live && s.Generation == generation;
}

TweenId TweenManager::Allocate(TweenKind kind) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = _slotCount++;
        if ((index >> CHUNK_BITS) >= _chunks.size()) _chunks.push_back(std::make_unique<Chunk>());
    }
    Slot& s = At(index);
    s.Generation = NextGeneration();
    s.Live = true;
    s.Kind = kind;
    ++_live;
    TweenId id{index, s.Generation};
    _active.push_back(id);
    return id;
}

Handle TweenManager::KeyOf(const Object* target) {
    if (!target) return {};
    if (auto* c = dynamic_cast<const Component*>(target); c && c->GetGameObject())
        return c->GetGameObject()->GetHandle();
    return target->GetHandle();
}

void TweenManager::Link(uint32_t index, Handle key) {
    Slot& s = At(index);
    s.KeyIndex = key.Index;
    if (key.Index == 0) return;
    if (key.Index >= _keyHead.size())
        _keyHead.resize(std::max<size_t>(key.Index + 1, _keyHead.size() * 2), 0);
    s.KeyPrev = 0;
    s.KeyNext = _keyHead[key.Index];
    if (s.KeyNext) At(s.KeyNext).KeyPrev = index;
    _keyHead[key.Index] = index;
}

void TweenManager::Unlink(uint32_t index) {
    Slot& s = At(index);
    if (s.KeyIndex == 0) return;
    if (s.KeyPrev)
        At(s.KeyPrev).KeyNext = s.KeyNext;
    else
        _keyHead[s.KeyIndex] = s.KeyNext;
    if (s.KeyNext) At(s.KeyNext).KeyPrev = s.KeyPrev;
    s.KeyIndex = s.KeyPrev = s.KeyNext = 0;
}

TweenId TweenManager::CreateTransform(TweenKind kind, Transform& target, const glm::vec4& to, uint8_t axes,
                                      float seconds) {
    TweenId id = Allocate(kind);
    Slot& s = At(id.Index);
    s.Target = target.GetHandle();
    s.Owner = KeyOf(&target);
    s.To = to;
    s.Axes = axes & ALL_AXES;
    s.Duration = std::max(0.0f, seconds);
    Link(id.Index, s.Owner);
    return id;
}

TweenId TweenManager::CreateValue(const Object* target, std::function<glm::vec4()> get,
                                  std::function<void(const glm::vec4&)> set, const glm::vec4* from,
                                  const glm::vec4& to, float seconds) {
    TweenId id = Allocate(TweenKind::Value);
    Slot& s = At(id.Index);
    if (target) {
        s.Target = target->GetHandle();
        s.Owner = KeyOf(target);
        Link(id.Index, s.Owner);
    }
    s.Get = std::move(get);
    s.Set = std::move(set);
    if (from) {
        s.From = *from;
        s.HasFrom = true;
    }
    s.To = to;
    s.Duration = std::max(0.0f, seconds);
    return id;
}

TweenId TweenManager::CreateSequence() {
    return Allocate(TweenKind::Sequence);
}

// ---- settings

void TweenManager::SetDelay(TweenId id, float seconds) {
    if (Slot* s = Find(id)) s->Delay = std::max(0.0f, seconds);
}

void TweenManager::SetLoops(TweenId id, int count, LoopType type) {
    Slot* s = Find(id);
    if (!s) return;
    if (count < 0 && s->Parent) {
        Log::Warning("an endless loop cannot play inside a sequence; the tween plays once");
        count = 1;
    }
    s->Loops = count < 0 ? -1 : std::max(1, count);
    s->Loop = type;
}

void TweenManager::SetEase(TweenId id, Ease ease) {
    if (Slot* s = Find(id)) s->EaseType = ease;
}

void TweenManager::SetUnscaled(TweenId id, bool unscaled) {
    if (Slot* s = Find(id)) s->Unscaled = unscaled;
}

void TweenManager::SetRelative(TweenId id, bool relative) {
    if (Slot* s = Find(id)) s->Relative = relative;
}

void TweenManager::SetRotateMode(TweenId id, RotateMode mode) {
    if (Slot* s = Find(id)) s->FullTurn = mode == RotateMode::FullTurn;
}

void TweenManager::SetTarget(TweenId id, const Object& target) {
    Slot* s = Find(id);
    if (!s) return;
    if (s->Target.Generation != 0 && s->Target != target.GetHandle()) {
        Log::Warning("a tween stays bound to the object it animates; SetTarget ignored");
        return;
    }
    Unlink(id.Index);
    s->Target = target.GetHandle();
    s->Owner = KeyOf(&target);
    Link(id.Index, s->Owner);
}

void TweenManager::SetPaused(TweenId id, bool paused) {
    if (Slot* s = Find(id)) s->Paused = paused;
}

void TweenManager::SetOnStart(TweenId id, std::function<void()> f) {
    if (Slot* s = Find(id)) s->OnStart = std::move(f);
}
void TweenManager::SetOnUpdate(TweenId id, std::function<void()> f) {
    if (Slot* s = Find(id)) s->OnUpdate = std::move(f);
}
void TweenManager::SetOnComplete(TweenId id, std::function<void()> f) {
    if (Slot* s = Find(id)) s->OnComplete = std::move(f);
}

// ---- queries and kills

bool TweenManager::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

bool TweenManager::IsPlaying(TweenId id) const {
    const Slot* s = Find(id);
    if (!s) return false;
    // Inside a sequence a tween plays when its sequence does.
    while (s->Parent)
        s = &At(s->Parent);
    return s->Live && !s->Paused;
}

float TweenManager::Duration(TweenId id) const {
    const Slot* s = Find(id);
    return s ? s->Duration : 0.0f;
}

void TweenManager::Kill(TweenId id, bool complete) {
    Slot* s = Find(id);
    if (!s) return;
    // An endless tween has no end to jump to; a finishing one is already there.
    if (complete && s->Loops >= 0 && !s->Done)
        CompleteNow(id.Index);
    else
        Retire(id.Index);
}

void TweenManager::KillTarget(Handle target, bool complete) {
    if (target.Generation == 0) return;
    Handle key = KeyOf(Object::Resolve(target));
    if (key.Generation == 0) key = target; // already gone: its tweens end on their next step anyway
    if (key.Index >= _keyHead.size()) return;
    // Kills only mark slots (they are freed after the pass), so the list stays walkable even
    // when an OnComplete starts new tweens on the same object (those go to the front).
    for (uint32_t i = _keyHead[key.Index]; i != 0;) {
        Slot& s = At(i);
        uint32_t next = s.KeyNext;
        if (s.Live && (s.Target == target || s.Owner == target)) Kill({i, s.Generation}, complete);
        i = next;
    }
}

void TweenManager::KillAll(bool complete) {
    // Sequences take their tweens along, so only the top level is walked.
    const size_t n = _active.size(); // not what completing callbacks start
    for (size_t i = 0; i < n; ++i) {
        TweenId id = _active[i];
        Slot* s = Find(id);
        if (s && !s->Parent) Kill(id, complete);
    }
}

void TweenManager::Clear() {
    KillAll(false);
    if (!_updating) Collect();
}

void TweenManager::Retire(uint32_t index) {
    Slot& s = At(index);
    if (!s.Live) return;
    s.Live = false;
    --_live;
    _dead.push_back(index);
    _activeDirty = true;
    if (s.Kind == TweenKind::Sequence)
        for (const Item& item : s.Items)
            if (Find(item.Child)) Retire(item.Child.Index);
}

void TweenManager::Collect() {
    for (uint32_t index : _dead) {
        Unlink(index);
        Slot& s = At(index);
        s = Slot{}; // drops the callbacks and what they hold
        _free.push_back(index);
    }
    _dead.clear();
    if (_activeDirty) {
        std::erase_if(_active, [&](TweenId id) {
            const Slot* s = Find(id);
            return !s || s->Parent != 0;
        });
        _activeDirty = false;
    }
}

// ---- sequences

TweenManager::Slot* TweenManager::BuildableSequence(TweenId sequence, const char* what) {
    Slot* s = Find(sequence);
    if (!s) return nullptr;
    if (s->Kind != TweenKind::Sequence) {
        Log::Error("{}: the handle is a tween, not a sequence", what);
        return nullptr;
    }
    if (s->Started) {
        Log::Error("{}: the sequence is already playing; build it before it starts", what);
        return nullptr;
    }
    return s;
}

void TweenManager::AddChild(TweenId sequence, float at, TweenId tween, bool join) {
    Slot* s = BuildableSequence(sequence, "sequence");
    if (!s) return;
    Slot* c = Find(tween);
    if (!c) {
        Log::Warning("sequence: the tween to add has already ended");
        return;
    }
    if (c->Kind == TweenKind::Sequence) {
        Log::Error("sequence: a sequence cannot be put inside another one");
        return;
    }
    if (c->Parent || c->Started) {
        Log::Error("sequence: the tween already plays (on its own or in another sequence)");
        return;
    }
    if (c->Loops < 0) {
        Log::Warning("an endless loop cannot play inside a sequence; the tween plays once");
        c->Loops = 1;
    }
    if (join) at = s->LastAddedAt;
    at = std::max(0.0f, at);
    c->Parent = sequence.Index;
    s->Items.push_back({at, tween, {}});
    s->LastAddedAt = at;
    s->Duration = std::max(s->Duration, at + c->FullLength());
    _activeDirty = true;
}

void TweenManager::Append(TweenId sequence, TweenId tween) {
    if (Slot* s = Find(sequence)) AddChild(sequence, s->Duration, tween, false);
}
void TweenManager::Join(TweenId sequence, TweenId tween) {
    AddChild(sequence, 0.0f, tween, true);
}
void TweenManager::Insert(TweenId sequence, float at, TweenId tween) {
    AddChild(sequence, at, tween, false);
}

void TweenManager::AppendInterval(TweenId sequence, float seconds) {
    if (Slot* s = BuildableSequence(sequence, "AppendInterval")) {
        s->LastAddedAt = s->Duration;
        s->Duration += std::max(0.0f, seconds);
    }
}

void TweenManager::AppendCallback(TweenId sequence, std::function<void()> f) {
    if (Slot* s = Find(sequence)) InsertCallback(sequence, s->Duration, std::move(f));
}

void TweenManager::InsertCallback(TweenId sequence, float at, std::function<void()> f) {
    Slot* s = BuildableSequence(sequence, "InsertCallback");
    if (!s || !f) return;
    at = std::max(0.0f, at);
    s->Items.push_back({at, {}, std::move(f)});
    s->LastAddedAt = at;
    s->Duration = std::max(s->Duration, at);
}

// ---- playing

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (_updating) return; // a callback stepping the world must not run the pass twice
    _updating = true;
    // Tweens made during the pass are appended past `n` and first move next frame.
    size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenId id = _active[i];
        Slot* s = Find(id);
        if (!s || s->Parent || s->Paused) continue;
        try {
            Advance(id.Index, s->Unscaled ? unscaledDelta : scaledDelta);
        } catch (const std::exception& e) {
            // As with routines: a failing callback ends its own tween, not the frame.
            Log::Error("tween callback failed: {}", e.what());
            Retire(id.Index);
        }
    }
    _updating = false;
    Collect();
}

void TweenManager::Advance(uint32_t index, float dt) {
    Slot& s = At(index);
    const uint32_t gen = s.Generation;
    if (s.Target.Generation != 0 && !Object::Resolve(s.Target)) {
        Retire(index); // bound object gone: never touch it again
        return;
    }
    if (!s.Started) {
        s.Waited += dt;
        if (s.Waited < s.Delay - TIME_EPSILON) return;
        dt = std::max(0.0f, s.Waited - s.Delay); // what is left of this frame after the delay
        s.Waited = s.Delay;
        if (!Begin(index) || !Alive(index, gen)) return;
    } else if (dt <= 0.0f) {
        return; // time stands still: leave the value alone for others to set
    }
    if (s.Kind == TweenKind::Sequence)
        PlaySequence(index, dt);
    else
        PlayLeaf(index, dt);
}

bool TweenManager::Begin(uint32_t index) {
    Slot& s = At(index);
    Object* target = s.Target.Generation != 0 ? Object::Resolve(s.Target) : nullptr;
    if (s.Target.Generation != 0 && !target) {
        Retire(index);
        return false;
    }
    s.Started = true;
    Transform* t = AsTransform(s.Kind, target);
    switch (s.Kind) {
    case TweenKind::Move:
        s.From = glm::vec4(t->Position(), 0.0f);
        break;
    case TweenKind::LocalMove:
        s.From = glm::vec4(t->LocalPosition(), 0.0f);
        break;
    case TweenKind::Scale:
        s.From = glm::vec4(t->LocalScale(), 0.0f);
        break;
    case TweenKind::Rotate:
    case TweenKind::LocalRotate: {
        glm::vec3 e = s.Kind == TweenKind::Rotate ? t->EulerAngles() : t->LocalEulerAngles();
        s.From = {e.z, e.x, e.y, 0.0f};
        break;
    }
    case TweenKind::Value:
        if (!s.HasFrom && s.Get) s.From = s.Get();
        break;
    case TweenKind::Sequence:
        // A tween changed after it was added may have grown; the timeline covers it.
        for (const Item& item : s.Items)
            if (const Slot* c = Find(item.Child))
                s.Duration = std::max(s.Duration, item.At + c->FullLength());
        s.FreshPass = true;
        break;
    }
    s.End = s.Relative ? s.From + s.To : s.To;
    if (s.Kind == TweenKind::Rotate || s.Kind == TweenKind::LocalRotate) {
        if (!s.Relative && !s.FullTurn) s.End.x = s.From.x + Wrap180(s.To.x - s.From.x);
        s.End.y = s.From.y; // x and y angles stay as they were
        s.End.z = s.From.z;
    }
    if (s.OnStart) s.OnStart();
    return true;
}

bool TweenManager::Apply(Slot& s, int64_t loop, float fraction) {
    bool backwards = s.Loop == LoopType::Yoyo && (loop & 1);
    float e = EaseValue(s.EaseType, backwards ? 1.0f - fraction : fraction);
    glm::vec4 v = s.From + (s.End - s.From) * e;
    Object* target = nullptr;
    if (s.Target.Generation != 0) {
        // Checked at every write: a callback earlier in this pass may have destroyed it.
        target = Object::Resolve(s.Target);
        if (!target) return false;
    }
    Transform* t = AsTransform(s.Kind, target);
    switch (s.Kind) {
    case TweenKind::Move:
        t->SetPosition(Blend(s.Axes == ALL_AXES ? glm::vec3(0.0f) : t->Position(), v, s.Axes));
        break;
    case TweenKind::LocalMove:
        t->SetLocalPosition(Blend(t->LocalPosition(), v, s.Axes));
        break;
    case TweenKind::Scale:
        t->SetLocalScale(Blend(t->LocalScale(), v, s.Axes));
        break;
    case TweenKind::Rotate:
        t->SetEulerAngles({v.y, v.z, v.x});
        break;
    case TweenKind::LocalRotate:
        t->SetLocalEulerAngles({v.y, v.z, v.x});
        break;
    case TweenKind::Value:
        if (s.Set) s.Set(v);
        break;
    case TweenKind::Sequence:
        break;
    }
    return true;
}

void TweenManager::PlayLeaf(uint32_t index, float dt) {
    Slot& s = At(index);
    const uint32_t gen = s.Generation;
    const float d = s.Duration;
    bool finished = false;
    if (d <= TIME_EPSILON) {
        // No length: every pass is over at once. An endless one just holds its end value.
        if (s.Loops >= 0) {
            s.LoopIndex = s.Loops - 1;
            finished = true;
        }
        s.LoopTime = d;
    } else {
        s.LoopTime += dt;
        if (s.LoopTime >= d - TIME_EPSILON) {
            auto passes = static_cast<int64_t>(std::floor((s.LoopTime + TIME_EPSILON) / d));
            if (s.Loops >= 0 && s.LoopIndex + passes >= s.Loops) {
                s.LoopIndex = s.Loops - 1;
                s.LoopTime = d;
                finished = true;
            } else {
                s.LoopIndex += passes;
                s.LoopTime = std::max(0.0f, s.LoopTime - static_cast<float>(passes) * d);
            }
        }
    }
    if (!Apply(s, s.LoopIndex, d > TIME_EPSILON ? std::min(1.0f, s.LoopTime / d) : 1.0f)) {
        Retire(index);
        return;
    }
    if (s.OnUpdate) s.OnUpdate();
    if (finished && Alive(index, gen)) Finish(index);
}

void TweenManager::PlaySequence(uint32_t index, float dt) {
    Slot& s = At(index);
    const uint32_t gen = s.Generation;
    const float d = s.Duration;
    bool finished = false;
    if (d <= TIME_EPSILON) {
        // Only callbacks (or instant tweens) at time 0: each pass fires them all; an endless
        // one fires them once a frame.
        int64_t passes = s.Loops >= 0 ? std::max<int64_t>(1, s.Loops - s.LoopIndex) : 1;
        for (int64_t p = 0; p < passes && Alive(index, gen); ++p) {
            s.Playhead = 0.0f;
            Rewind(index);
            if (Alive(index, gen)) MovePlayhead(index, std::max(d, TIME_EPSILON));
            s.Playhead = 0.0f;
        }
        if (s.Loops >= 0) {
            s.LoopIndex = s.Loops - 1;
            finished = true;
        }
    } else {
        float remaining = dt;
        for (;;) {
            bool backwards = s.Loop == LoopType::Yoyo && (s.LoopIndex & 1);
            float t = s.LoopTime + remaining;
            if (t < d - TIME_EPSILON) {
                s.LoopTime = t;
                MovePlayhead(index, backwards ? d - t : t);
                break;
            }
            remaining = t - d;
            s.LoopTime = d;
            MovePlayhead(index, backwards ? 0.0f : d);
            if (!Alive(index, gen)) return;
            if (s.Loops >= 0 && s.LoopIndex + 1 >= s.Loops) {
                finished = true;
                break;
            }
            ++s.LoopIndex;
            s.LoopTime = 0.0f;
            if (s.Loop == LoopType::Restart) Rewind(index);
            if (!Alive(index, gen) || remaining <= 0.0f) break;
        }
    }
    if (!Alive(index, gen)) return;
    if (s.OnUpdate) s.OnUpdate();
    if (finished && Alive(index, gen)) Finish(index);
}

// Moves a sequence's playhead and brings every entry it passes along: forwards in the order
// the entries were added, backwards in reverse, so where two touch the same value the one
// that comes later in play direction writes last.
void TweenManager::MovePlayhead(uint32_t index, float to) {
    Slot& s = At(index);
    const uint32_t gen = s.Generation;
    const float from = s.Playhead;
    if (to == from) return;
    s.Playhead = to;
    const size_t n = s.Items.size(); // entries cannot be added once the sequence plays
    if (to > from) {
        // Entries exactly at the start of a pass fire when play leaves it, once per pass.
        const bool fresh = s.FreshPass;
        s.FreshPass = false;
        for (size_t i = 0; i < n && Alive(index, gen); ++i) {
            const Item& item = s.Items[i];
            const bool atStart = fresh && item.At == from;
            if (!item.Child.Generation) {
                if ((item.At > from || atStart) && item.At <= to) item.Call();
                continue;
            }
            Slot* c = Find(item.Child);
            if (!c) continue;
            float full = c->FullLength();
            float cFrom = from - item.At;
            float cTo = to - item.At;
            if (cTo < 0.0f || (cFrom >= full && !atStart)) continue;
            GotoChild(item.Child.Index, std::min(cTo, full), true);
        }
    } else {
        for (size_t i = n; i-- > 0 && Alive(index, gen);) {
            const Item& item = s.Items[i];
            if (!item.Child.Generation) {
                if (item.At < from && item.At >= to) item.Call();
                continue;
            }
            Slot* c = Find(item.Child);
            if (!c) continue;
            float full = c->FullLength();
            float cFrom = from - item.At;
            float cTo = to - item.At;
            if (cTo >= full || cFrom < 0.0f || (cFrom == 0.0f && full > 0.0f)) continue;
            GotoChild(item.Child.Index, std::max(cTo, 0.0f), false);
        }
    }
}

// Back to the start of a pass without firing callbacks: every started tween returns to its
// start value, the earliest written last.
void TweenManager::Rewind(uint32_t index) {
    Slot& s = At(index);
    const uint32_t gen = s.Generation;
    s.Playhead = 0.0f;
    s.FreshPass = true;
    for (size_t i = s.Items.size(); i-- > 0 && Alive(index, gen);) {
        const Item& item = s.Items[i];
        if (Slot* c = Find(item.Child); c && c->Started) GotoChild(item.Child.Index, 0.0f, false);
    }
}

void TweenManager::GotoChild(uint32_t index, float t, bool forward) {
    Slot& c = At(index);
    const uint32_t gen = c.Generation;
    const float full = c.FullLength();
    c.Pos = t;
    if (t < c.Delay || (!forward && t <= c.Delay)) {
        // Before its start (delay included): a started tween shows its start value.
        if (c.Started && !forward) {
            if (!Apply(c, 0, 0.0f)) {
                Retire(index);
                return;
            }
            if (c.OnUpdate) c.OnUpdate();
        }
        return;
    }
    if (!c.Started && (!Begin(index) || !Alive(index, gen))) return;
    const float d = c.Duration;
    const int64_t loops = std::max(1, c.Loops);
    int64_t loop = loops - 1;
    float fraction = 1.0f;
    if (d > TIME_EPSILON) {
        float p = std::min(t - c.Delay, d * static_cast<float>(loops));
        loop = std::min(static_cast<int64_t>(std::floor(p / d)), loops - 1);
        fraction = std::clamp((p - static_cast<float>(loop) * d) / d, 0.0f, 1.0f);
    }
    if (!Apply(c, loop, fraction)) {
        Retire(index);
        return;
    }
    if (c.OnUpdate) c.OnUpdate();
    // Inside a sequence a tween completes every time play reaches its end (each pass).
    if (forward && t >= full && Alive(index, gen) && c.OnComplete) c.OnComplete();
}

void TweenManager::Finish(uint32_t index) {
    Slot& s = At(index);
    const uint32_t gen = s.Generation;
    s.Done = true;
    if (s.OnComplete) s.OnComplete();
    if (Alive(index, gen)) Retire(index);
}

// Kill with completing: the tween jumps to where it would have ended (a sequence plays its
// remaining passes at once, callbacks included) and completes.
void TweenManager::CompleteNow(uint32_t index) {
    Slot& s = At(index);
    const uint32_t gen = s.Generation;
    if (!s.Started && (!Begin(index) || !Alive(index, gen))) return;
    if (s.Kind == TweenKind::Sequence) {
        PlaySequence(index, 1.0e30f); // finite loops: stops at the last pass's end
        return;
    }
    s.LoopIndex = s.Loops - 1;
    s.LoopTime = s.Duration;
    if (!Apply(s, s.LoopIndex, 1.0f)) {
        Retire(index);
        return;
    }
    if (s.OnUpdate) s.OnUpdate();
    if (Alive(index, gen)) Finish(index);
}

} // namespace engine
