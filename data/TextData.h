/*
 * Holds the game's wording as compile-time tables and single lines, with static helpers that pick
 * an entry and fill it in. At turns an index into a text and gives an empty one when the index is
 * out of range; Format then puts the caller's values into the placeholders and falls back to the
 * bare text when that fails. The class keeps no state, so the helpers need no set-up and no order
 * of calls. The constants are views of string literals, which last for the whole run, so a view of
 * one can be kept without copying.
 */
#pragma once
// Every text the code composes, in English. Screens look them up by key, lists by index
// (mode, card, booster, quest type, part id, drone id, VIP rank, box kind). "{0}".."{2}" are
// filled by the caller (TextData::Format); colour tags are the text renderer's markup.
// The wording is the game's own and stays as written, slips included.
#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "engine/Log.h"

// Only a reference to Part is used below, so the declaration is enough and this header need not
// include the class.
class Part;

class TextData {
public:
    // The position of an entry is its meaning. Putting one in the middle would shift the text of
    // each later index, including indexes already stored in saves.
    static constexpr std::array<std::string_view, 3> MODE_GAME = {
        "NORMAL",
        "HARD",
        "HELL",
    };
    // Runs in step with CARD_DES: index 3 is "SUPER TIME" here and "INCREASE SUPER-POWER TIME."
    // there. Reorder or extend both together.
    static constexpr std::array<std::string_view, 7> CARD_NAME = {
        "MAGNET POWER",     "LUCKY",           "GOLD POWER",   "SUPER TIME",
        "MAIN SHIP DAMAGE", "SUB SHIP DAMAGE", "HP MAXIMIZED",
    };
    static constexpr std::array<std::string_view, 7> CARD_DES = {
        "INCREASE THE MAGNETIC SUCTION POWER",
        "INCREASE THE POWER-UP DROP RATE",
        "INCREASE GOLD DROP FROM ENEMY",
        "INCREASE SUPER-POWER TIME.",
        "INCREASE ALL MAIN SHIP DAMAGE",
        "INCREASE ALL SUB SHIP DAMAGE",
        "INCREASE ALL SHIP HP",
    };
    static constexpr std::array<std::string_view, 6> BOOSTER_DES = {
        "FULL POWER OF MAGNET",
        "START WITH 3 BOOSTER POWER",
        "DOUBLE GOLD GAINED FROM THIS STAGE",
        "INCREASE HP BY 100%",
        "ACTIVE SHIELD",
        "DESTROY ALL SMALL ENEMIES AND CLEAR UP",
    };
    // The entries differ in how many values they take: the first none, most one, and those with a
    // level range three. Format(QUEST_DES[6], 3, 1, 10) gives "WIN 3 GAME FROM LEVEL 1 TO 10".
    // Values an entry does not mention are ignored, so a caller may pass all three for any quest
    // type.
    static constexpr std::array<std::string_view, 12> QUEST_DES = {
        "WATCH A SHORT VIDEO",
        "KILL {0} ENEMIES",
        "KILL {0} ENEMIES IN ONE GAME OF ENDLESS MODE",
        "UPGRADE ANY MAIN SHIP {0} TIME",
        "UPGRADE ANY SUB SHIP {0} TIME",
        "UPGRADE ANY POWERCORE {0} TIME",
        "WIN {0} GAME FROM LEVEL {1} TO {2}",
        "USE SUPER BOOSTER {0} TIMES",
        "PLAY ENDLESS MODE {0} TIMES",
        "PLAY NORMAL MODE {0} TIMES",
        "DESTROY {0} BOSS FROM LEVEL {1} TO {2}",
        "USE BOOSTER {0} TIMES",
    };
    // The ship tables have six entries each, as do the TINY ones, while the POWERCORE ones have
    // four. An id of 5 therefore finds a text in the first two groups and an empty one in the
    // last.
    static constexpr std::array<std::string_view, 6> SHIP_NAME = {
        "WHITE KNIGHT", "VIOLET WITCH", "CRIMSON", "COWBOY", "FAIRY TWIN", "GIANTS LAYER",
    };
    static constexpr std::array<std::string_view, 6> TINY_NAME = {
        "WHITE SPIKE", "LADY BUG", "BLUE BOLT", "PLUM ARMY", "YELLOW LASER", "GREEN LIGHT",
    };
    static constexpr std::array<std::string_view, 4> POWERCORE_NAME = {
        "GREEN CORE",
        "RED CORE",
        "GOLDEN CORE",
        "AQUA CORE",
    };
    // The size is written out, so too many entries do not compile, but too few do: the missing
    // ones at the end become empty texts without a word from the compiler.
    static constexpr std::array<std::string_view, 6> SHIP_DES = {
        "SHOOT A SERIES OF BULLETS IN A HORIZONTAL LINE.",
        "SHOOT A SERIES OF BULLETS IN A CONE.",
        "SHOOT A SERIES OF HAFT-MOON BULLETS, THROUGH ALL EMEMIES IN A ROW",
        "SHOOT A SERIES OF TRACKING BULLET.",
        "SHOOT A BEAM OF INTENSE ENERGY FORWARD",
        "SHOOT AN INTENSIVE SERIES OF SUPER POWER BULLET.",
    };
    static constexpr std::array<std::string_view, 6> TINE_DES = {
        "SHOOT AUTO-TRACKING MISSLE",
        "SHOOT A SERIES OF HUGE BULLETS",
        "SHOOT A LIGHTING LINE AT THE ENEMY.",
        "SHOOT BULLET WITH HIGH FIRE RATES",
        "PROJECT A POWERFUL LASER BEAM TO CONSTANTLY BURN THE ENEMY",
        "SHOOT A SERIES OF HUGE BULLET",
    };
    static constexpr std::array<std::string_view, 4> POWERCORE_DES = {
        "HEALING HP ABILITY",
        "RELEASE HALF-MOON LASERS TO CLEAR SMALL ENEMIES AND BULLETS",
        "LIGHTNING SHIELD",
        "CREATE AN AQUA SHIELD (PASSIVE)",
    };
    // The tag stands around the placeholder, so only the filled-in value is coloured. Tags hold no
    // braces and pass through Format untouched; a literal brace in a text meant for Format would
    // have to be doubled.
    static constexpr std::string_view RESET_QUEST = "RESET IN <color=#FF8700>{0}</color>";
    // The same sentence without the colour tag. It takes the same single value, so the two can be
    // swapped at a call.
    static constexpr std::string_view RESET_QUEST2 = "RESET IN {0}";
    static constexpr std::string_view COMEBACK_TOMORROW = "COME BACK TOMORROW FOR ANOTHER PRIZE!";
    static constexpr std::string_view CHOOSE_CARD = "PICK A CARD TO GET YOUR PRIZE!";
    static constexpr std::string_view FULL = "FULL";
    static constexpr std::string_view UNLOCK_ORDER = "You must unlock level in order!";
    static constexpr std::string_view STAR_REQUIRE =
        "You must collect over <color=#FF8700>{0}</color> star to unlock this level";
    static constexpr std::string_view STAGE_REQUIRE = "You must unlock level <color=#FF8700>{0}</color>";
    static constexpr std::string_view REWARD_REQUIRE =
        "You must pass level <color=#FF8700>{0}</color> to receive this box!";
    static constexpr std::string_view MISSION_LEVEL = "MISSION {0}";
    static constexpr std::string_view BEST_SCORE = "THE BEST: {0}";
    // Entry 0 is blank so that the rank is the index itself, with no subtraction. Rank 3 reads
    // "Max life energy up to 30" here and "Decrease stars require to open chest to 8" in
    // VIP_BENEFIT2. The numbers are part of the wording, not taken from the rules, so a changed
    // benefit needs its text changed by hand.
    static constexpr std::array<std::string_view, 7> VIP_BENEFIT1 = {
        "",
        "Max life energy up to 25",
        "Add 1 more special daily quest",
        "Max life energy up to 30",
        "Double free daily gift item",
        "Max life energy up to 35",
        "Free choose ship part to start a match",
    };
    static constexpr std::array<std::string_view, 7> VIP_BENEFIT2 = {
        "",
        "Decrease stars require to open chest to 9",
        "Increase chance to revive to 2",
        "Decrease stars require to open chest to 8",
        "Increase chance to revive to 3",
        "Double daily task reward",
        "Decrease stars require to open chest to 7",
    };
    // Line breaks are set by hand in these speeches; a reworded one needs its breaks placed again.
    static constexpr std::string_view GUIDE1 =
        "Welcome on board!\nMove your finger on the screen\n to control the ship";
    static constexpr std::string_view GUIDE2 = "Captain, we detected danger\nnearby! Let's GET OUT of here!";
    // The tutorial's lesson on the lifted finger, said the first time the player lets go.
    static constexpr std::string_view GUIDE_SLOW =
        "Lift your finger and time\nslows down: take a breath!\nTouch again to fly on";
    static constexpr std::string_view GUIDE3 =
        "You don't look too bad for\n someone who's just got blown up\nJust joking, let's get to work!";
    static constexpr std::array<std::string_view, 6> SHIP_SKILL = {
        "Shoot a super blade once every few seconds", "Shoot bullets in the huge cone every few seconds",
        "Shoot semicircular bullets in 4 directions", "Release multiple clones of the ship",
        "Shoot a series of bullets to the sides",     "Shoot 2 super self-aiming rockets",
    };
    static constexpr std::string_view SHIP_SKILLS =
        "Attack power increases by +100% in the follow-up upgrade version";
    static constexpr std::string_view SHIP_SKILLSS = "Increase the power of accompanying Sub Ship by 30%";
    static constexpr std::array<std::string_view, 6> TINY_SHIP_SKILL = {
        "Missile explode and cause damage to nearby enemies",
        "Bullet will be split in 4 when hitting the enemy",
        "Lightning will spread out over nearby enemies",
        "Increase attack speed and rotate speed",
        "Energy beam will strike through small enemies",
        "Activate a beam of energy after a certain amount of time to shoot through and burn up enemies on "
        "the way",
    };
    // Long entries are written as two adjacent literals that the compiler joins, so the commas
    // alone separate entries. A lost comma would merge two skills into one, move the later ones
    // down an index and leave the last empty, and it would still compile.
    static constexpr std::array<std::string_view, 5> DRONE_SKILL = {
        "Move slowly, autimatically search for and pick items up to create an effective shield against "
        "firepower from enemies",
        "Move slowly, search for enemies and shoot a series of bullets in lightning ball shape to disable "
        "firepower from enemies and stun them",
        "Move fast, continously shoot a series of super power bullets with uncontrollable direction to "
        "create a protecting shield ambiently",
        "Move fast, search for enemies and shoot a beam of intense energy to burn them all",
        "Move fast, search for enemies and shoot a series of super power bullets forward to destroy them all",
    };
    static constexpr std::array<std::string_view, 5> DRONE_NAME = {
        "Drone 1", "Drone 2", "Drone 3", "Drone 4", "Drone 5",
    };
    // The same words as SHIP_SKILLS, held separately, so a change meant for both kinds of ship has
    // to be made twice. The SS lines do differ: each names the other kind of ship.
    static constexpr std::string_view TINY_SHIP_SKILLS =
        "Attack power increases by +100% in the follow-up upgrade version";
    static constexpr std::string_view TINY_SHIP_SKILLSS =
        "Increase the power of accompanying Main Ship by 30%";
    static constexpr std::array<std::string_view, 4> POWERCORE_SKILL = {
        "Regenerate % HP every second",
        "Chance to block incoming damage from the enemy and realease power of Red Core",
        "Chance tp active Golden Core power for a short time whenever attacked",
        "Safe from fatal damage and active shield, This effect is activated only once in 1 match",
    };
    static constexpr std::string_view POWERCORE_SKILLS =
        "HP increases by +100% in the follow-up upgrade version";
    static constexpr std::string_view POWERCORE_SKILLSS =
        "Increase the power of accompanying Main anb Sub Ship by 20%";
    static constexpr std::array<std::string_view, 5> TIPS = {
        "Dont get hit if you want to keep power up",
        "Upgrade ship to increase power",
        "Collect stars to open chest and get awesome prizes",
        "Collect daily free gift from the shop",
        "Play on hard and hell mode to get more stars and coins",
    };
    // This and the unlock lines below carry their colour and have no placeholders, so they can be
    // shown without Format. The level and ranks they name are fixed text.
    static constexpr std::string_view UNLOCK_REQUIRE =
        "<color=#D20800>You must unlock this device first!</color>";
    static constexpr std::string_view UNLOCK_SKILL = "<color=#D20800>(upgrade part to 10 to unlock)</color>";
    static constexpr std::string_view UNLOCK_SKILL2 =
        "<color=#D20800>(upgrade part to rank S to unlock)</color>";
    static constexpr std::string_view UNLOCK_SKILL3 =
        "<color=#D20800>(upgrade part to rank SS to unlock)</color>";
    static constexpr std::string_view DAY_REMAIN = "{0} day left";
    static constexpr std::string_view DAY = "DAY {0}";
    static constexpr std::string_view UNLIMITED = "unlimited";
    static constexpr std::string_view FIRST_POWERUP =
        "POWER UP!\nCollect more power-ups to\nincrease your strength (up to 6)";
    static constexpr std::string_view FIRST_DAMAGED =
        "Ouch, it hurts!\nEvery time you get hit,\nyour power will decrease";
    static constexpr std::string_view FIRS_PART = "Hello!\nYou've changed main ship\nI'm at your service";
    static constexpr std::string_view UPGRADE_TUT =
        "You are no match for\nthe enemies?\nNo problem! Just upgrade\nyour ship HERE:";
    static constexpr std::string_view UPGRADE_PART = "Upgrade (+1 Lvl):";
    static constexpr std::string_view UNLOCK_PART = "Unlock:";
    static constexpr std::string_view MAX_LEVEL = "Max Level";
    static constexpr std::string_view EVOLUTION_SUCCESS = "Evolution Success!";
    static constexpr std::string_view NOT_ENOUGH_KEY = "You haven't collected enough keys yet!";
    static constexpr std::array<std::string_view, 3> BOXS_NAME = {
        "Normal Box",
        "Super Box",
        "MEGA Box",
    };
    static constexpr std::string_view REQUIRE_DRONE =
        "Complete <color=#FF8700>level 25</color> to unlock Drone system!";
    static constexpr std::string_view EMPTY_TEXT = "Please enter gift code!";
    static constexpr std::string_view COUPON_INVALID = "Coupon Invalid!";
    // Notices of the online services (title ONLINE_TITLE).
    static constexpr std::string_view ONLINE_TITLE = "OFFLINE";
    static constexpr std::string_view COUPON_NO_SERVER =
        "Gift codes are checked by the game server,\nand none is set. Your code is still there.";
    static constexpr std::string_view COUPON_UNREACHABLE =
        "The game server does not answer.\nTry your code again later.";
    static constexpr std::string_view RANK_UNREACHABLE =
        "The game server does not answer.\nTry the ranking again later.";

    // One of a part's three skill lines: 0 its own skill (by part id), 1 the rank-S line,
    // 2 the rank-SS line. Anything else, or a part id the table does not know, is empty.
    static std::string GetSkillDescription(const Part& part, int skillId);
    // Takes bare numbers, for a caller that has no Part object at hand. The result is a string of
    // its own, unlike the views At returns.
    static std::string GetSkillDescription(int partType, int partId, int skillId);

    // A list entry, or empty when the index is outside the list (a damaged save can hold any id).
    template <size_t N> static std::string_view At(const std::array<std::string_view, N>& list, int index) {
        // The size comes from the table's type, so the check follows when a table grows. With
        // BOXS_NAME, 2 gives "MEGA Box" while 3 and -1 give the empty view. That view's data() is
        // null, so test it with empty() and do not hand data() to code that expects a C string.
        if (index < 0 || static_cast<size_t>(index) >= N) return {};
        return list[static_cast<size_t>(index)];
    }

    // Fills "{0}", "{1}", ... A text that does not match its arguments is logged and shown as
    // it stands rather than taking the screen down.
    template <class... A> static std::string Format(std::string_view text, const A&... args) {
        // The text is only known at run time, so fmt cannot check it while compiling and reports a
        // bad one by throwing. Too few values or a malformed brace ends in the handler below;
        // surplus values do not throw.
        try {
            // Placeholders go by number, so a text may use its values in any order or repeat one.
            return fmt::format(fmt::runtime(text), args...);
        } catch (const std::exception& e) {
            // The failing text is passed as a value, not as the format, so its own braces are not
            // parsed a second time here.
            engine::Log::Error("TextData: cannot format \"{}\": {}", text, e.what());
            // Copied because the view may refer to a caller's temporary, while the result must
            // outlive the call.
            return std::string(text);
        }
    }
};
