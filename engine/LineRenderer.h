#pragma once
// A strip through points (beams, links, fences): width and colour run from the start to the
// end, and the texture runs along the length, repeated TextureScale.x times over the whole
// line and shifted by TextureOffset.x (in repeats), so a beam's code sets the tiling from
// its length and scrolls the offset each frame. Across the strip the texture is shown once
// (TextureScale.y and TextureOffset.y are not used). No texture: a plain strip.
#include "engine/AssetRef.h"
#include "engine/RenderDevice.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class LineRenderer : public Renderer {
    SKYVANE_COMPONENT(LineRenderer)
public:
    std::vector<glm::vec3> Positions;
    bool UseWorldSpace = true; // false: points are in the object's local space
    float StartWidth = 1.0f;   // world units
    float EndWidth = 1.0f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f};
    AssetRef<Sprite> TextureRef; // content field "Texture"
    glm::vec2 TextureScale{1.0f, 1.0f};
    glm::vec2 TextureOffset{0.0f, 0.0f};
    // Added to TextureOffset every second of game time (authored scrolling effects).
    glm::vec2 TextureScrollSpeed{0.0f, 0.0f};
    BlendMode Blend = BlendMode::Normal;
    void Visit(FieldVisitor& v) override;

    int PositionCount() const { return static_cast<int>(Positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& points) { Positions = points; }
    void SetWidth(float width) { StartWidth = EndWidth = width; }
    void SetColor(const glm::vec4& c) { StartColor = EndColor = c; }
    // Length of the line in world units.
    float Length() const;

    void Update() override;
    void Draw(const RenderContext& context) override;

    // Longest run of texture repeats drawn one by one; beyond it the rest is stretched.
    static constexpr int MAX_PIECES = 2048;

private:
    std::vector<glm::vec3> _world; // scratch: points in world space
    std::vector<glm::vec2> _miters;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace engine
