/*
 * Hands the icon and amount references to the engine's field visitor by name.
 */
#include "ui/RewardItem.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

SKYVANE_REGISTER_COMPONENT(RewardItem);

void RewardItem::Visit(engine::FieldVisitor& v) {
    v.Field("ImageIcon", ImageIcon);
    v.Field("Textvalue", Textvalue);
}
