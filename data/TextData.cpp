/*
 * Chooses one of a part's skill lines by part type and skill number. The Part overload only passes
 * on Type and Id, so both forms share one selection.
 */
#include "data/TextData.h"

#include "data/Part.h"

std::string TextData::GetSkillDescription(const Part& part, int skillId) {
    return GetSkillDescription(part.Type, part.Id, skillId);
}

std::string TextData::GetSkillDescription(int partType, int partId, int skillId) {
    // Part types: 0 main ship, 1 wing ship, 2 power core.
    switch (partType) {
    case 0:
        if (skillId == 0) return std::string(At(SHIP_SKILL, partId));
        if (skillId == 1) return std::string(SHIP_SKILLS);
        if (skillId == 2) return std::string(SHIP_SKILLSS);
        break;
    case 1:
        if (skillId == 0) return std::string(At(TINY_SHIP_SKILL, partId));
        if (skillId == 1) return std::string(TINY_SHIP_SKILLS);
        if (skillId == 2) return std::string(TINY_SHIP_SKILLSS);
        break;
    case 2:
        if (skillId == 0) return std::string(At(POWERCORE_SKILL, partId));
        if (skillId == 1) return std::string(POWERCORE_SKILLS);
        if (skillId == 2) return std::string(POWERCORE_SKILLSS);
        break;
    default:
        break;
    }
    // An unknown type or skill number ends here.
    return {};
}
