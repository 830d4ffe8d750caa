/*
 * Maps each named advert request type to its log text, with the plain number as the fallback.
 */
#include "services/QelAdTypes.h"

std::string QelAdTypeName(QelAdType type) {
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a new QelAdType that has no case here.
    switch (type) {
    case QelAdType::Ad_video:
        return "Ad_video";
    case QelAdType::Ad_interstitial:
        return "Ad_interstitial";
    case QelAdType::Ad_show_banner:
        return "Ad_show_banner";
    case QelAdType::Ad_hide_banner:
        return "Ad_hide_banner";
    case QelAdType::Ad_show_native:
        return "Ad_show_native";
    case QelAdType::Ad_hide_native:
        return "Ad_hide_native";
    case QelAdType::purchase:
        return "purchase";
    case QelAdType::Ad_show_float:
        return "Ad_show_float";
    case QelAdType::Ad_hide_float:
        return "Ad_hide_float";
    case QelAdType::Show_native:
        return "Show_native";
    case QelAdType::Show_banner:
        return "Show_banner";
    case QelAdType::Open_Page:
        return "Open_Page";
    case QelAdType::Open_Start:
        return "Open_Start";
    case QelAdType::Finish_Level:
        return "Finish_Level";
    case QelAdType::Gied_start:
        return "Gied_start";
    case QelAdType::Gied_end:
        return "Gied_end";
    case QelAdType::Use_other:
        return "Use_other";
    }
    // Reached by a number cast to the enum without a matching name: 8 is written as "8". The
    // enum's fixed int type lets it hold such values.
    return std::to_string(static_cast<int>(type));
}
