#pragma once
// A sprite (or a plain colour when it has none) drawn in its rectangle.
//
// Simple: the sprite stretched over the rectangle (PreserveAspect fits it inside instead).
// Sliced: nine-slice by the sprite's Border (its .sprite.json), so panels and buttons keep
//   their corners at any size; borders shrink evenly when the rectangle is smaller.
// Filled: only FillAmount (0..1) of the sprite shows, cut horizontally, vertically or as a
//   radial sweep around the centre, from FillOrigin (horizontal 0 left, 1 right; vertical
//   0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left), clockwise or not.
// Grey is the "locked" look: the sprite's luminance, alpha kept.
//
// Native size is the sprite's size at 100 canvas units per world unit, i.e. its pixels at
// the default 100 pixels per unit.
#include "engine/AssetRef.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    SKYVANE_COMPONENT(Image)
public:
    AssetRef<engine::Sprite> Sprite;
    ImageType Type = ImageType::Simple;
    bool PreserveAspect = false;
    bool FillCenter = true;
    ImageFillMethod FillMethod = ImageFillMethod::Horizontal;
    int FillOrigin = 0;
    float FillAmount = 1.0f;
    bool FillClockwise = true;
    bool Grey = false;

    void Visit(FieldVisitor& v) override;

    engine::Sprite* GetSprite() const { return Sprite.Get(); }
    void SetSprite(engine::Sprite* sprite);
    glm::vec2 NativeSize() const;
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    void Draw(const UiDrawContext& ctx) override;

    // Canvas units per world unit of a sprite at native size.
    static constexpr float UNITS_PER_WORLD_UNIT = 100.0f;

private:
    void DrawSimple(const UiDrawContext& ctx, const Rect& r, engine::Sprite* s, const glm::vec4& color);
    void DrawSliced(const UiDrawContext& ctx, const Rect& r, engine::Sprite* s, const glm::vec4& color);
    void DrawFilled(const UiDrawContext& ctx, const Rect& r, engine::Sprite* s, const glm::vec4& color);
};

} // namespace engine

SKYVANE_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Filled");
SKYVANE_ENUM_NAMES(engine::ImageFillMethod, "Horizontal", "Vertical", "Radial360");
