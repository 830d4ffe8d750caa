#pragma once
// Pictures from the network for the ranking screens: a country flag by its code (through the
// flag service) or an avatar by its full address. A routine of the component that shows the
// picture, so it ends with that component's object. Only a PNG no larger than MAX_SIDE pixels a
// side (read from its header before anything is decoded) is shown; anything else leaves the
// image as it was.
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
} // namespace engine

class FlagLoader {
public:
    static constexpr int MAX_SIDE = 512;

    // Waits one frame, then fetches the flag of `country` into `image`; `holder` keeps the picture
    // (a member of the component that runs the routine).
    static engine::Routine LoadFlag(std::string country, engine::Ref<engine::Image> image,
                                    std::shared_ptr<engine::Sprite>& holder);
    // The same from a full http(s) address.
    static engine::Routine LoadPicture(std::string url, engine::Ref<engine::Image> image,
                                       std::shared_ptr<engine::Sprite>& holder);
    // A sprite over the whole picture, or null when `bytes` is not a small enough PNG.
    static std::unique_ptr<engine::Sprite> Decode(const std::string& bytes, const std::string& name);
};
