#pragma once

enum class EventID : int {
    None = 0,
    RefeshTopping = 1,
    SelectHead = 2,
    SelectEye = 3,
    SelectMouth = 4,
    SelectAcc = 5,
    SelectBody = 6,
    SelectDance = 7,
    ActiveUI = 8,
    ActiveButtonUnlockMap = 9,
    SelectItemCollection = 10,
    ChangeRewardValue = 11,
    UnlockItemByCoin = 12,
    UnlockItemByAds = 13,
    CheckAvailableUnlockMap = 14,
    ActiveMoney = 15,
    TutorialSelect = 16,
    TutorialDrag = 17,
    TutorialDelete = 18,
};

// Member name as the logs and the saved tutorial flags spell it.
const char* EventIDName(EventID id);
