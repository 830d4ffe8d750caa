// The folders are layered: a folder includes only itself and the folders below it, and the
// engine includes no game folder. The order is written in the README; this test reads every
// source file's includes (plain and __has_include) and names each one that breaks it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. tests/, bench/ and tools/ sit above all of them and may include anything.
const std::vector<std::string> ORDER = {"engine", "data",   "rules",  "services", "app",
                                        "ui",     "combat", "bosses", "match"};

struct Include {
    std::string File; // relative to the tree, e.g. "combat/Enemy.cpp"
    int Line = 0;
    std::string Path; // as written, e.g. "match/PlayController.h"
    bool operator<(const Include& o) const {
        return std::tie(File, Line, Path) < std::tie(o.File, o.Line, o.Path);
    }
};

// The known crossings, each with its reason. An entry that no longer matches fails the test
// too, so the list can only shrink.
const std::map<std::pair<std::string, std::string>, std::string> ALLOWED = {
    {{"app/main.cpp", "match/Autopilot.h"}, "the program's entry point builds on every folder"},
    {{"app/main.cpp", "match/MatchRunner.h"}, "the program's entry point builds on every folder"},
    {{"app/main.cpp", "match/ReplayPlayer.h"}, "the program's entry point builds on every folder"},
    {{"app/main.cpp", "match/ReplayRecorder.h"}, "the program's entry point builds on every folder"},
    {{"app/main.cpp", "ui/DialogManager.h"}, "the program's entry point builds on every folder"},
    {{"app/main.cpp", "ui/Toast.h"}, "the program's entry point builds on every folder"},
    {{"app/LoadController.cpp", "combat/PartTemplates.h"},
     "start-up hands the rules service the part templates' records"},
    // The shell and the dialog framework lean on each other: dialogs derive from the shell's
    // BaseController, while the shell opens the loading screen and notices as dialogs.
    {{"app/DialogLoad.h", "ui/Popup.h"}, "the loading screen is a dialog"},
    {{"app/GameController.cpp", "ui/DialogManager.h"}, "the global controller owns the dialog manager"},
    {{"app/GameController.cpp", "ui/DialogNoti.h"}, "a failed purchase shows a notice"},
    {{"app/LoadController.cpp", "ui/DialogManager.h"}, "start-up shows the loading screen"},
    {{"app/ScreenManager.cpp", "ui/DialogManager.h"},
     "a scene change shows the loading screen and drops the scene's dialogs"},
};

int LevelOf(const std::string& folder) {
    auto it = std::find(ORDER.begin(), ORDER.end(), folder);
    return it == ORDER.end() ? -1 : static_cast<int>(it - ORDER.begin());
}

std::string FirstPart(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The quoted paths after `#include` and inside `__has_include(...)` on one line.
std::vector<std::string> QuotedIncludes(const std::string& line) {
    std::vector<std::string> out;
    auto quoted = [&](std::string::size_type from) {
        const auto open = line.find('"', from);
        if (open == std::string::npos) return;
        const auto close = line.find('"', open + 1);
        if (close != std::string::npos) out.push_back(line.substr(open + 1, close - open - 1));
    };
    const auto first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == '#') {
        const auto word = line.find_first_not_of(" \t", first + 1);
        if (word != std::string::npos && line.compare(word, 7, "include") == 0) quoted(word + 7);
    }
    for (auto at = line.find("__has_include"); at != std::string::npos;
         at = line.find("__has_include", at + 1))
        quoted(at);
    return out;
}

std::vector<Include> IncludesOf(const fs::path& root) {
    std::vector<Include> out;
    for (const std::string& folder : ORDER) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            while (std::getline(in, line)) {
                ++number;
                for (std::string& path : QuotedIncludes(line))
                    out.push_back({file, number, std::move(path)});
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Report {
    std::vector<std::string> Violations;
    std::vector<std::string> StaleExceptions;
};

Report Check(const fs::path& root,
             const std::map<std::pair<std::string, std::string>, std::string>& allowed) {
    Report report;
    std::set<std::pair<std::string, std::string>> used;
    for (const Include& inc : IncludesOf(root)) {
        const int from = LevelOf(FirstPart(inc.File));
        const std::string target = FirstPart(inc.Path);
        const int to = LevelOf(target);
        // Paths of other folders (tests/, tools/, "../x.h") are no game folder: a source file
        // has no business including them either.
        const bool bad = to < 0 ? !target.empty() : to > from;
        if (!bad) continue;
        const auto key = std::make_pair(inc.File, inc.Path);
        if (allowed.count(key)) {
            used.insert(key);
            continue;
        }
        report.Violations.push_back(inc.File + ":" + std::to_string(inc.Line) + " includes \"" + inc.Path +
                                    "\"");
    }
    for (const auto& [key, why] : allowed)
        if (!used.count(key))
            report.StaleExceptions.push_back(key.first + " -> " + key.second + " (" + why + ")");
    return report;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += "  " + l + "\n";
    return s;
}

// A throw-away source tree of `files` (path, text) in the temporary folder.
fs::path SmallTree(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path root = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const auto& [file, text] : files) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
    return root;
}

TEST(IncludeOrder, EveryFolderIncludesOnlyItselfAndTheFoldersBelow) {
    const fs::path root = SKYVANE_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root / "combat")) << root;
    const Report report = Check(root, ALLOWED);
    EXPECT_TRUE(report.Violations.empty())
        << "includes against the folder order (engine < data < rules < services < app < ui < combat < "
           "bosses < match):\n"
        << Lines(report.Violations) << "a lower folder reaches the match through combat/MatchContext.h";
    EXPECT_TRUE(report.StaleExceptions.empty()) << "listed crossings that no longer happen (remove them):\n"
                                                << Lines(report.StaleExceptions);
}

// A small tree shows the check does catch what it is for, names the file and the include,
// and reads conditional includes too.
TEST(IncludeOrder, NamesTheFileAndIncludeThatBreakTheOrder) {
    const fs::path root = SmallTree(
        "skyvane_include_order",
        {{"engine/Core.h", "#pragma once\n#include <vector>\n"},
         {"engine/Bad.cpp", "#include \"engine/Core.h\"\n#include \"data/Save.h\"\n"},
         {"combat/Enemy.cpp", "#include \"combat/MatchContext.h\"\n#include \"app/Shell.h\"\n  #  include "
                              "\"match/PlayController.h\"\n"},
         {"combat/Item.h", "#if __has_include(\"match/Later.h\")\n#endif\n#include \"tests/Helper.h\"\n"},
         {"match/Play.cpp", "#include \"combat/Enemy.h\"\n#include \"bosses/Boss.h\"\n"}});
    const Report report = Check(root, {{{"match/Play.cpp", "ui/Gone.h"}, "stale"}});
    fs::remove_all(root);
    EXPECT_EQ(report.Violations, (std::vector<std::string>{
                                     "combat/Enemy.cpp:3 includes \"match/PlayController.h\"",
                                     "combat/Item.h:1 includes \"match/Later.h\"",
                                     "combat/Item.h:3 includes \"tests/Helper.h\"",
                                     "engine/Bad.cpp:2 includes \"data/Save.h\"",
                                 }));
    EXPECT_EQ(report.StaleExceptions, (std::vector<std::string>{"match/Play.cpp -> ui/Gone.h (stale)"}));
}

// Lookups of a component by its type name that cross folders: a route no include shows. Each
// known one is listed with its reason; the list can only shrink.
const std::map<std::pair<std::string, std::string>, std::string> NAME_LOOKUPS_ALLOWED = {
    {{"app/GameController.cpp", "services/PlayServiceController.h"},
     "still collected by name; may include it"},
    {{"app/GameController.cpp", "services/APIHelper.h"}, "still collected by name; may include it"},
    {{"app/GameController.cpp", "combat/PrefabController.h"}, "the scene's item registry, above the shell"},
    {{"app/ScreenManager.cpp", "ui/MainController.h"}, "the opened scene's controller, above the shell"},
    {{"app/ScreenManager.cpp", "match/PlayController.h"}, "the opened scene's controller, above the shell"},
};

// The quoted words on lines that look a component up by name (`TypeName`, `ByName`), each with
// the header of another folder that declares a class of that name.
Report CheckNameLookups(const fs::path& root,
                        const std::map<std::pair<std::string, std::string>, std::string>& allowed) {
    Report report;
    std::set<std::pair<std::string, std::string>> used;
    for (const std::string& folder : ORDER) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                if (line.find("TypeName") == std::string::npos && line.find("ByName") == std::string::npos)
                    continue;
                for (auto open = line.find('"'); open != std::string::npos; open = line.find('"', open + 1)) {
                    const auto close = line.find('"', open + 1);
                    if (close == std::string::npos) break;
                    const std::string word = line.substr(open + 1, close - open - 1);
                    open = close;
                    if (word.empty()) continue;
                    for (const std::string& other : ORDER) {
                        if (other == folder || !fs::exists(root / other / (word + ".h"))) continue;
                        const auto key = std::make_pair(file, other + "/" + word + ".h");
                        if (allowed.count(key)) {
                            used.insert(key);
                            continue;
                        }
                        report.Violations.push_back(file + ":" + std::to_string(number) + " looks up \"" +
                                                    word + "\" of " + other + "/ by name");
                    }
                }
            }
        }
    }
    for (const auto& [key, why] : allowed)
        if (!used.count(key))
            report.StaleExceptions.push_back(key.first + " -> " + key.second + " (" + why + ")");
    return report;
}

TEST(IncludeOrder, NoComponentIsLookedUpByItsTypeNameAcrossFolders) {
    const fs::path root = SKYVANE_SOURCE_DIR;
    const Report report = CheckNameLookups(root, NAME_LOOKUPS_ALLOWED);
    EXPECT_TRUE(report.Violations.empty())
        << "lookups by type name across folders (include the header and hold a Ref, or use a signal):\n"
        << Lines(report.Violations);
    EXPECT_TRUE(report.StaleExceptions.empty()) << "listed lookups that no longer happen (remove them):\n"
                                                << Lines(report.StaleExceptions);
}

TEST(IncludeOrder, ALookupByNameOfAnotherFoldersClassIsNamed) {
    const fs::path root =
        SmallTree("skyvane_name_lookup",
                  {{"ui/Home.h", "#pragma once\n"},
                   {"ui/Dialogs.cpp", "auto* h = FindComponentByTypeName(\"Home\");\n"}, // same folder
                   {"app/Shell.cpp", "Log(\"Home\");\nif (c->TypeName() == std::string(\"Home\")) {}\n"}});
    const Report report = CheckNameLookups(root, {{{"app/Shell.cpp", "ui/Gone.h"}, "stale"}});
    fs::remove_all(root);
    EXPECT_EQ(report.Violations,
              (std::vector<std::string>{"app/Shell.cpp:2 looks up \"Home\" of ui/ by name"}));
    EXPECT_EQ(report.StaleExceptions, (std::vector<std::string>{"app/Shell.cpp -> ui/Gone.h (stale)"}));
}

} // namespace
