#pragma once
// A mini-boss of the waves: a two-eyed hive with two free-flying drones (parts 2 and 3) tied to
// its eyes by scrolling beams. It holds fire for 3 s with the drones shielded; the drones keep
// drifting to new random places beside and below it. Once a drone falls, the beams of its side
// go out; the other side keeps its beams and its motion.
//
// Its per-frame step draws the beams instead of pinning parts to slots: the drones move freely.
#include "bosses/Boss.h"

namespace engine {
class LineRenderer;
}

class MiniBoss4 : public Boss {
    SKYVANE_COMPONENT(MiniBoss4)
public:
    static constexpr float OPENING_TIME = 3.0f;
    static constexpr float MOVE_TIME = 1.5f;
    // Where the drones drift, relative to the boss: the left one (part 2) in x from -2.2 to
    // -0.7, the right one (part 3) mirrored; both in y from -1.5 to -0.7.
    static constexpr float NEAR_X = 0.7f, FAR_X = 2.2f, LOW_Y = -1.5f, HIGH_Y = -0.7f;

    engine::Ref<engine::LineRenderer> LineRendererL, LineRendererL2; // left eye <-> part 2
    engine::Ref<engine::LineRenderer> LineRendererR, LineRendererR2; // right eye <-> part 3
    engine::Ref<engine::Transform> EyeConnect1, EyeConnect2;         // the beams' anchors on the body
    float _textureScrollSpeed = 0.2f;                                // texture repeats per second
    float _textureLengthScale = 2.0f;                                // world length per repeat

    void Start() override;
    void LateUpdate() override;
    void Visit(engine::FieldVisitor& v) override;

    void MainPartMove();

private:
    engine::Routine _AppearMainPart();
    engine::Routine _MainPartMove();
    void Drift(int id, float minX, float maxX);
    void UpdateSide(int id, engine::Transform* eye, engine::LineRenderer* first,
                    engine::LineRenderer* second);
};
