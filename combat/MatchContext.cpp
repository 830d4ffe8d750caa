/*
 * Keeps the pointer to the running match and tidies its enemy and item lists. Awake registers the
 * match and OnDestroy clears it, while both Remove methods share one erase helper.
 */
#include "combat/MatchContext.h"

#include "combat/Character.h"
#include "combat/ContactLayers.h"
#include "combat/ItemObject.h"
#include "data/Preference.h"
#include "engine/Physics2D.h"

#include <algorithm>

MatchContext* MatchContext::Current() {
    return _current.Get();
}

bool MatchContext::IsTutorial() {
    return Preference::Instance().DataGame.IsFirstTimeOpen;
}

void MatchContext::Awake() {
    _current = this;
    if (engine::Physics2D* physics = engine::Physics2D::Current()) ContactLayers::Apply(*physics);
}

void MatchContext::OnDestroy() {
    // A newer match may already have registered itself; clearing without this check would wipe its
    // entry.
    if (_current.Get() == this) _current.Reset();
}

namespace {
// Compares addresses without dereferencing gone, and drops duplicates as well.
template <class T> void EraseWithGone(std::vector<engine::Ref<T>>& list, const T* gone) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [gone](const engine::Ref<T>& e) { return !e || e.Get() == gone; }),
               list.end());
}
} // namespace

void MatchContext::RemoveEnemy(const Character* enemy) {
    EraseWithGone(ListEnemy, enemy);
}

void MatchContext::RemoveItem(const ItemObject* item) {
    EraseWithGone(ListItem, item);
}

bool MatchContext::HaveItemOnScreen(::ItemType itemType) const {
    for (auto& ref : ListItem)
        if (ItemObject* item = ref.Get(); item && item->ItemType == itemType) return true;
    return false;
}
