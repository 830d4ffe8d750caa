#pragma once
// Drives the "BossGallery" scene, a look at the bosses: every boss template listed is placed,
// levelled and kept alive with all its parts revealed, hittable and firing (their own opening
// choreography is stopped so the picture holds still). The fighter is immortal. Not used by the
// game itself.
//
// With Pages the bosses come a page at a time: page p shows the next Pages[p] bosses of the list
// for PageSeconds, then the next page takes their place (after the last page, the first again).
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Content.h" // loads AssetRef<GameObject> templates
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <glm/vec2.hpp>
#include <vector>

class Boss;

class BossGallery : public engine::Component {
    SKYVANE_COMPONENT(BossGallery)
public:
    std::vector<engine::AssetRef<engine::GameObject>> Bosses;
    std::vector<glm::vec2> Places; // one per boss; missing places stack down the field
    float Scale = 1.0f;
    std::vector<float> Scales; // one per boss; missing ones are Scale
    int Level = 5;
    std::vector<int> Pages;   // bosses per page, in list order; empty: all at once
    float PageSeconds = 6.0f; // how long a page is shown

    int Page() const { return _page; }

    const std::vector<engine::Ref<Boss>>& Placed() const { return _placed; }

    void Start() override;
    // Heals every part: the fighter's shots land but nothing falls.
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    engine::Routine RevealAll();
    void ShowPage(int page);
    void Place(size_t i);

    int _page = 0;
    float _pageTime = 0;

    std::vector<engine::Ref<Boss>> _placed;
};
