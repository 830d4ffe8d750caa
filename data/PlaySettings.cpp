/*
 * Maps an on/off setting to a stored integer, where any nonzero value reads as on.
 */
#include "data/PlaySettings.h"

#include "engine/PrefStore.h"

bool PlaySettings::IsShake() {
    return engine::PrefStore::Instance().GetInt(SHAKE_KEY, 1) != 0;
}

void PlaySettings::SetShake(bool on) {
    engine::PrefStore::Instance().SetInt(SHAKE_KEY, on ? 1 : 0);
}
