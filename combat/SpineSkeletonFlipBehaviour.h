#pragma once
// A flip setting for skeleton clips on an animation timeline. Carried as data; the timeline
// that would read it is not part of the game.
#include "engine/Fields.h"

class SpineSkeletonFlipBehaviour {
public:
    bool flipX = false;
    bool flipY = false;

    void Visit(engine::FieldVisitor& v) {
        v.Field("flipX", flipX);
        v.Field("flipY", flipY);
    }
};
