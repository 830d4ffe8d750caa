// The game library's anchor: every game folder's sources are compiled into it.
namespace skyvane {
const char* GameName() {
    return "Skyvane";
}
} // namespace skyvane
