#pragma once
// A line of text in the play field (world space), drawn like any renderer in its sorting order:
// centred on its object's position, FontSize in pixels of a 100-pixels-per-unit field (so it
// keeps its size on the field whatever the screen), tinted by Color. The picture is made again
// only when the text or its pixel size changes (the colour is a tint), not every frame.
#include "engine/Renderer.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine {

class Texture;

class TextRenderer : public Renderer {
    SKYVANE_COMPONENT(TextRenderer)
public:
    static constexpr float DESIGN_PIXELS_PER_UNIT = 100.0f;

    std::string Font = "DejaVu Sans";
    bool Bold = true;
    int FontSize = 28;
    glm::vec4 Color{1.0f};

    TextRenderer() = default;
    TextRenderer(const TextRenderer& other);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    void Visit(FieldVisitor& v) override;
    void Draw(const RenderContext& context) override;

    // Pictures made by all world texts since the start (tests count rebuilds with it).
    static uint64_t RenderCount();

private:
    void Render(int pixelSize);

    std::string _text;
    std::shared_ptr<Texture> _texture; // not copied: a copy renders its own
    std::string _renderedText;
    int _renderedSize = 0;
};

} // namespace engine
