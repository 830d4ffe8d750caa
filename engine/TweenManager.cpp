#include "engine/TweenManager.h"

namespace engine {
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
void TweenManager::KillTarget(Handle, bool) {}
} // namespace engine
