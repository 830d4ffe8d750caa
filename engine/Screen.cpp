/*
 * Holds one frame size for the whole program; SetSize takes width and height together, or changes
 * nothing if either is zero or negative.
 */
#include "engine/Screen.h"

namespace engine {
namespace {
int g_width = Screen::DEFAULT_WIDTH;
int g_height = Screen::DEFAULT_HEIGHT;
} // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
glm::vec2 Screen::Size() {
    return {static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    g_width = width;
    g_height = height;
}

} // namespace engine
