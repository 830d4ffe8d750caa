#pragma once
// One prize drawn by the box dialogs.
struct BoxItemInfo {
    int BoxItemType = 0; // DialogBox's BoxItemType
    int Amount = 0;
    int Id = 0;          // part index for the piece prizes
    bool IsHigh = false; // a rare prize, highlighted
};
