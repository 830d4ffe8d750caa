/*
 * Registers the path component with the engine and hands Loop and RotationByPath to the field
 * visitor under those names; SampleCurve gives its input points back as they are, and both
 * Distance overloads answer 0 whatever the positions.
 */
#include "match/FollowThePath.h"

#include "combat/Enemy.h"

SKYVANE_REGISTER_COMPONENT(FollowThePath);

void FollowThePath::SetPath(const std::vector<engine::Transform*>&, bool) {}
void FollowThePath::SetPath(const std::vector<glm::vec3>&, bool) {}
void FollowThePath::SetLoop() {}
float FollowThePath::Distance(glm::vec3, glm::vec3) {
    return 0;
}
float FollowThePath::Distance(glm::vec3) {
    return 0;
}
std::vector<glm::vec3> FollowThePath::SampleCurve(const std::vector<glm::vec3>& p) {
    return p;
}
void FollowThePath::Update() {}
void FollowThePath::Visit(engine::FieldVisitor& v) {
    v.Field("Loop", Loop);
    v.Field("RotationByPath", RotationByPath);
}
Enemy* FollowThePath::Target() {
    return nullptr;
}
void FollowThePath::ReadSpeed() {}
void FollowThePath::Leave() {}
