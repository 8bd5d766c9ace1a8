// The key list a player reads in README.md against the default bindings: a
// default changed in KeyConfig and not in the README (or the other way round)
// fails here. The list is the table between the README's two key-list
// markers, one row per game action: action, what it does, key, pad button,
// icon shown; "what it does" is the README's own and is not checked.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/joystick.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "platform/win_types.h"

namespace {

using namespace platform;

constexpr char kReadmePath[] = QUORVANT_SOURCE_DIR "/README.md";
constexpr char kListBegins[] = "<!-- key list:";
constexpr char kListEnds[] = "<!-- end of key list -->";

const std::map<std::string, GameAction> kActionNames = {
    {"Up", kActionUp},         {"Down", kActionDown},
    {"Left", kActionLeft},     {"Right", kActionRight},
    {"Shot", kActionShot},     {"Reload", kActionReload},
    {"Avoid", kActionAvoid},   {"Weapon change up", kActionWeaponChangeUp},
    {"Weapon change down", kActionWeaponChangeDown},
    {"Decide", kActionDecide}, {"Cancel", kActionCancel},
};

// Letters stand for themselves.
const std::map<std::string, int> kKeyNames = {
    {"left mouse button", VK_LBUTTON}, {"Space", VK_SPACE},  {"wheel up", kKeyWheelUp},
    {"wheel down", kKeyWheelDown},     {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},
};

const std::map<std::string, int> kPadButtonNames = {
    {"hat up", kPadHatUp}, {"hat down", kPadHatDown}, {"hat left", kPadHatLeft}, {"hat right", kPadHatRight},
    {"none", kPadNoButton},
};

struct ListedBinding {
    std::string row;
    std::string action;
    std::string key;
    std::string padButton;
    std::string icon;
};

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table row "| a | b |", trimmed.
std::vector<std::string> CellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t start = row.find('|');
    while (start != std::string::npos) {
        const std::size_t end = row.find('|', start + 1);
        if (end == std::string::npos) break;
        cells.push_back(Trimmed(row.substr(start + 1, end - start - 1)));
        start = end;
    }
    return cells;
}

// The body rows of the table between the markers; the header and its rule
// are left out.
std::vector<ListedBinding> ReadKeyList(const std::string& path) {
    std::ifstream file(path);
    std::vector<ListedBinding> listed;
    std::string line;
    bool inList = false;
    int tableRow = 0;
    while (std::getline(file, line)) {
        if (line.rfind(kListBegins, 0) == 0) {
            inList = true;
        } else if (line.rfind(kListEnds, 0) == 0) {
            break;
        } else if (inList && line.rfind('|', 0) == 0 && ++tableRow > 2) {
            const std::vector<std::string> cells = CellsOf(line);
            if (cells.size() != 5) {
                ADD_FAILURE() << "README key list: a row needs five cells: " << line;
                continue;
            }
            listed.push_back({line, cells[0], cells[2], cells[3], cells[4]});
        }
    }
    return listed;
}

// -1 for a name the list does not use.
int KeyCodeOf(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
    const auto it = kKeyNames.find(name);
    return it != kKeyNames.end() ? it->second : -1;
}

// Buttons by their number (0 to 15), the hat by its direction.
int PadButtonOf(const std::string& name) {
    const auto it = kPadButtonNames.find(name);
    if (it != kPadButtonNames.end()) return it->second;
    if (name.empty() || name.size() > 2 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int number = std::stoi(name);
    return number <= 15 ? number : -1;
}

// What the icon sheet draws for a pad button: button i is numbered i + 1, the
// hat directions are a d-pad with one arm lit.
std::string IconOf(int padButton) {
    if (padButton >= 0 && padButton <= 15) return std::to_string(padButton + 1);
    switch (padButton) {
        case kPadHatUp: return "d-pad up";
        case kPadHatDown: return "d-pad down";
        case kPadHatLeft: return "d-pad left";
        case kPadHatRight: return "d-pad right";
        default: return "no icon";
    }
}

TEST(ReadmeKeyList, ListsEveryActionWithItsDefaultKeyAndPadButton) {
    const std::vector<ListedBinding> listed = ReadKeyList(kReadmePath);
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(kActionCount))
        << "README key list in " << kReadmePath << ": one row per game action between \"" << kListBegins
        << " ...\" and \"" << kListEnds << "\"";

    const ActionBindings defaults = KeyConfig().GetDefaultBindings();
    std::set<GameAction> seen;
    for (const ListedBinding& b : listed) {
        SCOPED_TRACE("README: " + b.row);
        const auto action = kActionNames.find(b.action);
        ASSERT_NE(action, kActionNames.end()) << "no game action is called \"" << b.action << "\"";
        EXPECT_TRUE(seen.insert(action->second).second) << "listed twice";
        const ActionBinding& binding = defaults[static_cast<std::size_t>(action->second - 1)];
        EXPECT_EQ(KeyCodeOf(b.key), binding.key) << "key \"" << b.key << "\"";
        EXPECT_EQ(PadButtonOf(b.padButton), binding.padButton) << "pad button \"" << b.padButton << "\"";
        EXPECT_EQ(b.icon, IconOf(binding.padButton));
    }
}

}  // namespace
