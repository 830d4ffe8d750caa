/*
 * Redraws a line between its start and hit objects on each update, so whatever moves them moves
 * the beam. Enabling it clears the old line first.
 */
#include "combat/LaserRenderer.h"

#include "combat/BeamLine.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"

SKYVANE_REGISTER_COMPONENT(LaserRenderer);

void LaserRenderer::Visit(engine::FieldVisitor& v) {
    v.Field("LineRenderer", LineRenderer);
    v.Field("LaserHit", LaserHit);
    v.Field("LaserStart", LaserStart);
    v.Field("EffectHit", EffectHit);
    v.Field("LaserSize", LaserSize);
    v.Field("_textureScrollSpeed", _textureScrollSpeed);
    v.Field("_textureLengthScale", _textureLengthScale);
    v.Field("_specialTime", _specialTime);
}

void LaserRenderer::Start() {
    // Set once: a LaserSize changed later does not reach the line.
    if (engine::LineRenderer* line = LineRenderer.Get()) line->SetWidth(LaserSize);
}

void LaserRenderer::OnEnable() {
    // A beam switched on starts from nothing: no stretch from where it was last drawn.
    BeamLine::Clear(LineRenderer.Get());
}

void LaserRenderer::Update() {
    engine::LineRenderer* line = LineRenderer.Get();
    if (!line) return;
    BeamLine::Draw(line, LaserStart.Get(), LaserHit.Get(), _textureLengthScale, _textureScrollSpeed);
    // Switched on after drawing, so the line is up to date before it shows.
    line->SetEnabled(true);
}
