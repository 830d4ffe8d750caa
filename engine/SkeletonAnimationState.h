#pragma once
// Which animations play on a skeleton: tracks (the game uses track 0), each with one
// animation playing looped or once, advanced by Update and posed by Apply. Higher tracks
// are applied over lower ones. No cross-fading: a new animation takes over at once.
//
// A track playing once holds its last frame after the end and reports completion once; a
// looping track reports it at the end of every loop. With no track left (ClearTracks) the
// skeleton keeps the pose it had.
#include "engine/SkeletonData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton;

struct TrackEntry {
    const engine::Animation* Animation = nullptr;
    bool Loop = false;
    float TrackTime = 0; // seconds since it started (scaled)
    float TimeScale = 1;
    bool Completed = false; // played once and reached the end
    uint64_t Serial = 0;    // when it was started (an entry started during Update waits a frame)

    // Where in the animation the track is.
    float AnimationTime() const;
};

class SkeletonAnimationState {
public:
    static constexpr int MAX_TRACKS = 8;

    explicit SkeletonAnimationState(const SkeletonData* data = nullptr) : _data(data) {}

    // Forgets the tracks; the data's animations are now the ones known.
    void SetData(const SkeletonData* data);
    const SkeletonData* Data() const { return _data; }

    // Starts `name` on `track`, replacing what played there. False, and nothing changes, when
    // the data has no such animation (or the track is out of range).
    bool SetAnimation(int track, std::string_view name, bool loop);
    void ClearTracks();
    void ClearTrack(int track);
    // Null when nothing plays there.
    const TrackEntry* GetCurrent(int track) const;
    TrackEntry* GetCurrent(int track);

    // Advances every track by `delta` × TimeScale (× the entry's own scale) and reports ends.
    void Update(float delta);
    // Poses the skeleton: setup pose, then every track in order. Does nothing without tracks.
    // Returns whether anything was applied.
    bool Apply(Skeleton& skeleton) const;

    float TimeScale = 1.0f;
    // Called with the track number and the entry when an animation reaches its end (every
    // loop for looping ones). It may start other animations.
    std::function<void(int track, const TrackEntry& entry)> Complete;

private:
    const SkeletonData* _data = nullptr;
    std::vector<TrackEntry> _tracks; // an entry with a null Animation is an empty track
    uint64_t _nextSerial = 1;
};

} // namespace engine
