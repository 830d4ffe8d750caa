#pragma once
// Holds the match controller for effect objects of the play scene; no behaviour of its own.
#include "engine/Component.h"
#include "engine/Ref.h"

class MatchContext;

class EffectController : public engine::Component {
    SKYVANE_COMPONENT(EffectController)
public:
    engine::Ref<::MatchContext> PlayController; // the scene's match

    void Visit(engine::FieldVisitor& v) override { v.Field("PlayController", PlayController); }
};
