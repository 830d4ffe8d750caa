#pragma once
// Pictures from the network for the ranking screens: a country flag by its code (through the
// flag service) or an avatar by its full address. A routine of the component that shows the
// picture, so it ends with that component's object. Only a PNG no larger than MAX_SIDE pixels a
// side (read from its header before anything is decoded), whose image data inflates to exactly
// the size that header implies (checked by inflating into a small buffer, stopping at the first
// byte too many), is shown; anything else leaves the image as it was. Decoding shares a budget
// of inflated bytes per frame: a ranking of many rows decodes its flags over a few frames.
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
} // namespace engine

class FlagLoader {
public:
    static constexpr int MAX_SIDE = 512;
    // The most image data a picture may hold: MAX_SIDE square at 16 bits a channel, RGBA.
    static constexpr size_t MAX_INFLATED = size_t(MAX_SIDE) * (1 + size_t(MAX_SIDE) * 8);
    // Inflated bytes decoded per frame (the first picture of a frame always goes).
    static constexpr size_t FRAME_BUDGET = 256 * 1024;

    // Waits one frame, then fetches the flag of `country` into `image`; `holder` keeps the picture
    // (a member of the component that runs the routine).
    static engine::Routine LoadFlag(std::string country, engine::Ref<engine::Image> image,
                                    std::shared_ptr<engine::Sprite>& holder);
    // The same from a full http(s) address.
    static engine::Routine LoadPicture(std::string url, engine::Ref<engine::Image> image,
                                       std::shared_ptr<engine::Sprite>& holder);
    // A sprite over the whole picture, or null when `bytes` is not a small enough PNG.
    static std::unique_ptr<engine::Sprite> Decode(const std::string& bytes, const std::string& name);
    // The size a PNG's image data must inflate to, from its header (every row's filter byte and
    // pixels, pass by pass when interlaced); 0 when `bytes` is no PNG a decoder takes or the data
    // inflates to anything else.
    static size_t CheckedImageData(const std::string& bytes);
    // Takes `inflated` bytes of frame `frame`'s decoding budget; false: wait for a later frame.
    static bool TakeDecodeBudget(size_t inflated, int64_t frame);
    static void ResetDecodeBudget();
};
