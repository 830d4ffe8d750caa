#pragma once
// Request kinds and result codes the native advert component understands. The numbers are
// its protocol: they travel as they are and come back as decimal strings.
#include <string>

enum class QelAdType : int {
    Ad_video = 1,
    Ad_interstitial = 2,
    Ad_show_banner = 3,
    Ad_hide_banner = 4,
    Ad_show_native = 5,
    Ad_hide_native = 6,
    purchase = 7,
    Ad_show_float = 10,
    Ad_hide_float = 11,
    Show_native = 100,
    Show_banner = 101,
    Open_Page = 103,
    Open_Start = 104,
    Finish_Level = 105,
    Gied_start = 106,
    Gied_end = 107,
    Use_other = 108,
};

enum class QelShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };
enum class QelAdSize : int { Default = 0, Large = 1 };
enum class QelAdPosition : int { Top = 0, Bottom = 1, Center = 2 };

// The type's name as the log writes it ("Ad_video"); a number with no name is written as digits.
std::string QelAdTypeName(QelAdType type);
