#include "data/Part.h"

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
        return "s" + std::to_string(Id + 1) + (rank <= 0 ? "" : (rank == 1 ? "_lv2" : "_lv3"));
    default:
        return "";
    }
}
