#include "data/Part.h"

#include <cstdint>
#include <fmt/format.h>

int Part::MaxLevel() const {
    if (Rank <= 0) return 40;
    if (Rank == 1) return 60;
    return 70;
}

std::string Part::GetNameSkin(int rank) const {
    switch (Type) {
    case 0:
        return rank <= 0 ? "lv1" : (rank == 1 ? "lv2" : "lv3");
    case 1:
        // In 64 bits: a damaged save may hold any id, and the name must not overflow.
        return fmt::format("s{}{}", static_cast<int64_t>(Id) + 1,
                           rank <= 0 ? "" : (rank == 1 ? "_lv2" : "_lv3"));
    default:
        return "";
    }
}
