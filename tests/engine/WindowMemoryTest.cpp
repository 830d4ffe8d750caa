// The window's size and full-screen state between runs: window.json in the data directory.
#include "engine/SdlPlatform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::SdlPlatform;

TEST(WindowMemory, SizeAndFullScreenComeBackAndABadFileIsIgnored) {
    const fs::path dir = fs::temp_directory_path() / ("skyvane_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    SdlPlatform::WindowMemory memory;
    EXPECT_FALSE(SdlPlatform::LoadWindowMemory(dir, memory)) << "nothing remembered yet";

    ASSERT_TRUE(SdlPlatform::SaveWindowMemory(dir, {900, 1600, true}));
    ASSERT_TRUE(SdlPlatform::LoadWindowMemory(dir, memory));
    EXPECT_EQ(memory.Width, 900);
    EXPECT_EQ(memory.Height, 1600);
    EXPECT_TRUE(memory.Fullscreen);
    EXPECT_FALSE(fs::exists(dir / "window.json.tmp")) << "written through a temporary file";

    // A file that is not ours, or a size no window can have, leaves the default size.
    for (const char* text :
         {"not json", "[1, 2]", "{\"Width\": 10, \"Height\": 20}", "{\"Width\": \"wide\", \"Height\": 800}",
          "{\"Width\": 900000, \"Height\": 800}"}) {
        std::ofstream(dir / "window.json") << text;
        SdlPlatform::WindowMemory kept{1, 2, false};
        EXPECT_FALSE(SdlPlatform::LoadWindowMemory(dir, kept)) << text;
        EXPECT_EQ(kept.Width, 1) << text;
    }
    fs::remove_all(dir);
}

} // namespace
