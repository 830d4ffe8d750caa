#include "match/LevelController.h"

#include "match/TotalEnemy.h"

SKYVANE_REGISTER_COMPONENT(LevelController);

int LevelController::TotalEnemy() const {
    return waves::TotalEnemy(enemyWaves, ModeGame());
}
engine::Routine LevelController::CreateEnemyWave(float, int, bool) {
    co_return;
}
engine::Routine LevelController::CreateEnemyWave(int) {
    co_return;
}
engine::Routine LevelController::SpawnEnemies(EnemyWaves, int, int, std::string) {
    co_return;
}
bool LevelController::CheckWave(const EnemyWaves&, const std::string&) {
    return false;
}
engine::Routine LevelController::CreateBombRocket() {
    co_return;
}
void LevelController::ActiveWarning(int, float) {}
void LevelController::HideWarning(int) {}
glm::vec3 LevelController::RandomPos() const {
    return glm::vec3(0.0f);
}
void LevelController::CreateBullet(glm::vec3) {}
int LevelController::ParseLevelNumber(std::string_view) {
    return -1;
}
std::string LevelController::WaveName(int) const {
    return {};
}
void LevelController::Start() {
    BaseController::Start();
}
void LevelController::Visit(engine::FieldVisitor& v) {
    v.Field("Level", Level);
    v.Field("enemyWaves", enemyWaves);
    v.Field("BackgroundPrefab", BackgroundPrefab);
    v.Field("BombRocketPrefab", BombRocketPrefab);
}
void LevelController::PlaceBackground() {}
int LevelController::ModeGame() const {
    return 0;
}
