#pragma once
// One mission row of a start dialog or result screen: its coin reward, or a star once done.
#include "app/BaseController.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class MissionItem : public BaseController {
    SKYVANE_COMPONENT(MissionItem)
public:
    int Coin = 0;
    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::GameObject> GoDone;
    engine::Ref<engine::GameObject> GoCoin;
    engine::Ref<engine::Image> ImageStar;

    void Visit(engine::FieldVisitor& v) override;
    void SetCoin(int coin);
    void SetDone(bool isDone);
    bool IsDone() const { return _done; }

private:
    bool _done = false;
};
