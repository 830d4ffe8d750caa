#pragma once
// The stage boss meant for stage 35: a two-deck ship. The lower deck (GoBody, the body skeleton
// with the slots of parts 1 to 8) holds fire for 3 s, then opens up with parts 1 to 4. The first of
// parts 3 and 4 to fall brings out parts 5 and 6 a second later, the first of 5 and 6 parts 7 and
// 8. When the last of parts 1 to 8 falls, whichever it is, the upper deck (GoTop, with its own
// skeleton SkeletonAnimationTop) lifts off: the lower deck freezes and drops away, and 3 s later
// the upper deck flies on with its own guns (parts 9 and 10, which ride GoTop).
#include "bosses/Boss.h"

class Boss7 : public Boss {
    SKYVANE_COMPONENT(Boss7)
public:
    static constexpr float OPENING_TIME = 3.0f;
    static constexpr float REVEAL_DELAY = 1.0f;
    // The lift-off: the upper deck rises to TOP_RISE_Y, settles at TOP_SETTLE_Y; a second in,
    // the lower deck falls to BODY_DROP_Y; two seconds after that the top flies on.
    static constexpr float TOP_RISE_Y = 1.0f, TOP_RISE_TIME = 1.0f;
    static constexpr float TOP_SETTLE_Y = -2.0f, TOP_SETTLE_TIME = 2.0f;
    static constexpr float BODY_DROP_Y = -15.0f, BODY_DROP_TIME = 5.0f;
    static constexpr float LIFT_FLY_TIME = 1.0f, LIFT_REVEAL_TIME = 2.0f;
    static constexpr const char* ANIMATION_FLYING = "flying";

    engine::Ref<engine::GameObject> GoBody;                      // the lower deck, drops away
    engine::Ref<engine::GameObject> GoTop;                       // the upper deck, lifts off
    engine::Ref<engine::SkeletonAnimation> SkeletonAnimationTop; // the upper deck's animation

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

    bool LiftedOff() const { return _lifted; }

private:
    engine::Routine _AppearMainPart();
    engine::Routine _AppearOtherPart2(); // parts 5 and 6
    engine::Routine _AppearOtherPart3(); // parts 7 and 8
    engine::Routine AppearTop();
    // The callback of part `id`: the reveal of its pair (0: parts 3 and 4, 1: parts 5 and 6) when
    // it is the first of the pair to fall, then the lift-off when parts 1 to 8 are all down.
    // `reveals`: every part it may bring out.
    void Trigger(int id, int pair, engine::Routine (Boss7::*reveal)(), std::initializer_list<int> reveals);
    bool _pairDone[2] = {false, false}; // the first of the pair fell
    bool _lifted = false;
};
