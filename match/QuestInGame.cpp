#include "match/QuestInGame.h"
#include "engine/Content.h"

#include "data/QuestInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

SKYVANE_REGISTER_COMPONENT(QuestInGame);

void QuestInGame::Open(const QuestInfo&, float) {}
void QuestInGame::Visit(engine::FieldVisitor& v) {
    v.Field("TextContent", TextContent);
    v.Field("TextProgress", TextProgress);
    v.Field("ImageProgress", ImageProgress);
    v.Field("WProgress", WProgress);
    v.Field("ImageIcon", ImageIcon);
}
