#pragma once
// The size of the frame the game is drawn into, in pixels (the window's drawable area, or
// 720 x 1280 off-screen). The render system keeps it current every frame; tests set it.
#include <glm/vec2.hpp>

namespace engine {

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 720;
    static constexpr int DEFAULT_HEIGHT = 1280;

    static int Width();
    static int Height();
    static glm::vec2 Size();
    static void SetSize(int width, int height);
};

} // namespace engine
