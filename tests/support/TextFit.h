#pragma once
// Texts that do not fit their rectangle: what the toolkit measures for each shown text (at its
// smallest size, for a text that shrinks to fit) against its box. Each offender is one line
// naming the object path, what it says and both sizes.
#include "engine/FindObjects.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::string ObjectPath(const engine::Transform& t) {
    std::string path = t.gameObject().Name;
    for (const engine::Transform* p = t.Parent(); p; p = p->Parent())
        path = p->gameObject().Name + "/" + path;
    return path;
}

// Empty when `text` fits, else the offender's line.
inline std::string TextOutsideItsBox(engine::Text& text) {
    engine::RectTransform* rt = text.GetRectTransform();
    if (!rt || text.GetText().empty()) return {};
    const int size = text.FontSize;
    if (text.BestFit) text.FontSize = std::min(size, text.MinSize);
    const glm::vec2 need = text.PreferredSize();
    const int measured = text.FontSize;
    text.FontSize = size;
    const engine::Rect box = rt->GetRect();
    // A line is a little taller than its font size: half a line of room past the box still
    // sits on the card it belongs to.
    const float slack = 0.5f * static_cast<float>(measured) * text.LineSpacing;
    if (need.x <= box.Width + 1.0f && need.y <= box.Height + slack) return {};
    std::ostringstream line;
    line << ObjectPath(rt->transform()) << " \"" << text.GetText() << "\" needs " << need.x << " x " << need.y
         << " in " << box.Width << " x " << box.Height;
    return line.str();
}

// Every shown text that does not fit, one line each.
inline std::vector<std::string> TextsOutsideTheirBoxes() {
    std::vector<engine::Text*> texts;
    engine::FindObjectsOfType(texts);
    std::vector<std::string> out;
    for (engine::Text* text : texts) {
        if (!text->IsActiveAndEnabled()) continue;
        if (std::string line = TextOutsideItsBox(*text); !line.empty()) out.push_back(std::move(line));
    }
    return out;
}

} // namespace testsupport
