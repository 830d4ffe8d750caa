/*
 * Joins the language and country of SDL's first preferred locale, then frees the list, which SDL
 * allocates as one block.
 */
#include "engine/SystemLocale.h"

#include <SDL.h>

namespace engine {

std::string PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string out;
    if (locales[0].language) {
        out = locales[0].language;
        if (locales[0].country) out += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return out;
}

} // namespace engine
