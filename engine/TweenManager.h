#pragma once
// Runs every live tween once a frame, after routines. Tweens live in a flat pool of slots
// (index + generation, like object handles), so a handle kept after its tween ended finds
// nothing, and advancing the running tweens costs one pass over them with no allocation.
// Game code makes tweens through engine::Tweens (Tweens.h) and steers them through the
// Tween and Sequence handles; the calls below are what those use.
#include "engine/Ease.h"
#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace engine {

class Transform;

enum class LoopType : uint8_t {
    Restart, // every pass starts again from the start value
    Yoyo,    // every other pass plays backwards
};
// How a z rotation gets to its angle: the short way round, or turning through every degree
// between the two numbers (0 -> 360 is one full turn).
enum class RotateMode : uint8_t { Shortest, FullTurn };

struct TweenId {
    uint32_t Index = 0;
    uint32_t Generation = 0; // 0: no tween
    bool operator==(const TweenId&) const = default;
};

enum class TweenKind : uint8_t { Move, LocalMove, Scale, Rotate, LocalRotate, Value, Sequence };

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager, or null when no world exists.
    static TweenManager* Current();

    void Update(float scaledDelta, float unscaledDelta);
    // Ends every tween bound to this object (its target died or a caller asked). A game
    // object's handle also ends the tweens of its components (its Transform's moves).
    void KillTarget(Handle target, bool complete = false);
    void KillAll(bool complete = false);
    // Ends every tween without completing it and drops their callbacks at once (and what
    // those hold): the world calls this before it frees its objects.
    void Clear();
    // Live tweens and sequences (tweens inside sequences included).
    size_t RunningCount() const { return _live; }

    // Making tweens. `axes` picks the components written (bit 0 x, 1 y, 2 z); the others are
    // left to whoever else moves the object.
    TweenId CreateTransform(TweenKind kind, Transform& target, const glm::vec4& to, uint8_t axes,
                            float seconds);
    // A value read through `get` when the tween starts (or `from`, when given) and written
    // through `set`. With a target, both run only while the target is alive.
    TweenId CreateValue(const Object* target, std::function<glm::vec4()> get,
                        std::function<void(const glm::vec4&)> set, const glm::vec4* from, const glm::vec4& to,
                        float seconds);
    TweenId CreateSequence();

    // Settings; calls on a handle whose tween has ended do nothing.
    void SetDelay(TweenId id, float seconds);
    void SetLoops(TweenId id, int count, LoopType type);
    void SetEase(TweenId id, Ease ease);
    void SetUnscaled(TweenId id, bool unscaled);
    void SetRelative(TweenId id, bool relative);
    void SetRotateMode(TweenId id, RotateMode mode);
    void SetTarget(TweenId id, const Object& target);
    void SetPaused(TweenId id, bool paused);
    void SetOnStart(TweenId id, std::function<void()> f);
    void SetOnUpdate(TweenId id, std::function<void()> f);
    void SetOnComplete(TweenId id, std::function<void()> f);

    void Kill(TweenId id, bool complete);
    bool IsActive(TweenId id) const;
    bool IsPlaying(TweenId id) const;
    // Length of one pass (a sequence: of its whole timeline), without delay and loops.
    float Duration(TweenId id) const;

    // Building sequences (before they start).
    void Append(TweenId sequence, TweenId tween);
    void Join(TweenId sequence, TweenId tween);
    void Insert(TweenId sequence, float at, TweenId tween);
    void AppendInterval(TweenId sequence, float seconds);
    void AppendCallback(TweenId sequence, std::function<void()> f);
    void InsertCallback(TweenId sequence, float at, std::function<void()> f);

private:
    struct Item;
    struct Slot;
    struct Chunk;

    Slot& At(uint32_t index) const;
    Slot* Find(TweenId id) const;
    bool Alive(uint32_t index, uint32_t generation) const;
    TweenId Allocate(TweenKind kind);
    void Link(uint32_t index, Handle key);
    void Unlink(uint32_t index);
    static Handle KeyOf(const Object* target);
    Slot* BuildableSequence(TweenId sequence, const char* what);
    void AddChild(TweenId sequence, float at, TweenId tween, bool join);

    void Advance(uint32_t index, float dt);
    bool Begin(uint32_t index);
    void PlayLeaf(uint32_t index, float dt);
    void PlaySequence(uint32_t index, float dt);
    void MovePlayhead(uint32_t index, float to);
    void Rewind(uint32_t index);
    void GotoChild(uint32_t index, float t, bool forward);
    bool Apply(Slot& s, int64_t loop, float fraction);
    void Finish(uint32_t index);
    void CompleteNow(uint32_t index);
    void Retire(uint32_t index);
    void Collect();

    std::vector<std::unique_ptr<Chunk>> _chunks; // fixed-size blocks: slots never move
    uint32_t _slotCount = 1;                     // slot 0 stays unused so index 0 is never valid
    std::vector<uint32_t> _free;
    std::vector<TweenId> _active;   // top-level tweens in creation order
    std::vector<uint32_t> _dead;    // killed slots, freed after the pass
    std::vector<uint32_t> _keyHead; // object slot index -> first tween bound to that object
    size_t _live = 0;
    bool _activeDirty = false;
    bool _updating = false;
};

} // namespace engine

SKYVANE_ENUM_NAMES(engine::LoopType, "Restart", "Yoyo");
SKYVANE_ENUM_NAMES(engine::RotateMode, "Shortest", "FullTurn");
