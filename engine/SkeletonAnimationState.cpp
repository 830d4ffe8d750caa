/*
 * Keeps the playing animations as a vector of tracks, advances their clocks and writes the result
 * into a skeleton. SetAnimation fills a track, Update moves time and reports ends through
 * Complete, and Apply samples each occupied track in index order, so a higher one overwrites what
 * a lower one set. Entries point into the skeleton data, which is why changing the data drops
 * them. Apply changes local values only; world transforms are left to the caller.
 */
#include "engine/SkeletonAnimationState.h"

#include "engine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// With a duration of 1, a track time of 2.5 reads 0.5 when looping and 1 when not. A looping track
// exactly at its duration is back at 0.
float TrackEntry::AnimationTime() const {
    if (!Animation) return 0;
    float duration = Animation->Duration;
    if (Loop && duration > 0) return std::fmod(TrackTime, duration);
    return std::min(TrackTime, duration);
}

void SkeletonAnimationState::SetData(const SkeletonData* data) {
    _data = data;
    _tracks.clear();
}

bool SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!_data || track < 0 || track >= MAX_TRACKS) return false;
    const engine::Animation* animation = _data->FindAnimation(name);
    if (!animation) return false;
    // Tracks skipped over by the growth are default entries with a null Animation, which count as
    // empty.
    if (track >= static_cast<int>(_tracks.size())) _tracks.resize(track + 1);
    TrackEntry entry;
    entry.Animation = animation;
    entry.Loop = loop;
    entry.Serial = _nextSerial++;
    _tracks[track] = entry;
    return true;
}

void SkeletonAnimationState::ClearTracks() {
    _tracks.clear();
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track >= 0 && track < static_cast<int>(_tracks.size())) _tracks[track] = TrackEntry{};
}

const TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size()) || !_tracks[track].Animation) return nullptr;
    return &_tracks[track];
}

TrackEntry* SkeletonAnimationState::GetCurrent(int track) {
    // Casting the const away is legal because this overload runs only on a non-const object.
    return const_cast<TrackEntry*>(std::as_const(*this).GetCurrent(track));
}

void SkeletonAnimationState::Update(float delta) {
    // By index: a completion handler may start animations and so change the tracks. What it
    // starts begins with the next update.
    const uint64_t startedBefore = _nextSerial;
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) {
        TrackEntry& e = _tracks[i];
        if (!e.Animation || e.Serial >= startedBefore) continue;
        float before = e.TrackTime;
        e.TrackTime = std::max(0.0f, e.TrackTime + delta * TimeScale * e.TimeScale);
        float duration = e.Animation->Duration;
        bool ended = false;
        if (e.Loop && duration > 0) {
            // Compares whole loops passed: with duration 1, going from 0.9 to 1.1 changes the
            // floor from 0 to 1. A step crossing several loop ends still reports one, and running
            // backwards reports none.
            ended = std::floor(e.TrackTime / duration) > std::floor(before / duration);
        } else if (!e.Completed && e.TrackTime >= duration) {
            // Played once (or a loop of no length): the end is reported once.
            e.Completed = true;
            ended = true;
        }
        if (ended && Complete) {
            // The handler may resize or clear the tracks, which would leave e dangling, so it gets
            // a copy.
            TrackEntry copy = e;
            Complete(i, copy);
        }
    }
}

bool SkeletonAnimationState::Apply(Skeleton& skeleton) const {
    bool any = std::any_of(_tracks.begin(), _tracks.end(), [](const TrackEntry& e) { return e.Animation; });
    // Timelines address bones and slots by index, so a skeleton built from other data is refused.
    if (!any || skeleton.Data() != _data) return false;
    // Starting from setup makes values that no current track keys return to their defaults instead
    // of keeping what an earlier animation left.
    skeleton.SetToSetupPose();
    for (const TrackEntry& e : _tracks)
        if (e.Animation) e.Animation->Apply(skeleton, e.AnimationTime());
    return true;
}

} // namespace engine
