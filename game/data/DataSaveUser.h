// The player's whole progress, stored under "DataUser".
#pragma once

#include <string>
#include <vector>

#include "engine/serial/DateTime.h"
#include "game/data/CharacterSaveData.h"
#include "game/data/map.h"

// The record as it is held in memory and, through Fields, as it is stored. DataUser owns one
// instance, repairs it after a load and fills in the starting values for a new player.
struct DataSaveUser {
    bool isNoAd = false;
    engine::DateTime startTime;  // not stored: holds its default after a load
    std::string startTimeString;
    bool isVibrationOn = false;
    bool isMusicOn = false;
    bool isSoundOn = false;
    float coin = 0;
    bool isTutorialDragDone = false;
    bool isTutorialSelectDone = false;
    bool isTutorialDeleteDone = false;
    // The item lists hold positions in the matching catalogue, so reordering a catalogue would
    // change what a stored unlock means.
    std::vector<int> ListHeadUnlock;
    std::vector<int> ListEyeUnlock;
    std::vector<int> ListMouthUnlock;
    std::vector<int> ListAccUnlock;
    std::vector<int> ListBodyUnlock;
    std::vector<int> ListDanceUnlock;
    std::vector<map> ListMapUnlock;
    // Each entry shares its characterData with copies handed out, and that pointer identifies the
    // monster.
    std::vector<CharacterSaveData> ListCharacterParty;

    template <class V>
    void Fields(V& v) {
        // The quoted names are the stored keys: changing one would cut the field off from records
        // already saved.
        v("isNoAd", isNoAd);
        // startTime has no stored form.
        v("startTimeString", startTimeString);
        v("isVibrationOn", isVibrationOn);
        v("isMusicOn", isMusicOn);
        v("isSoundOn", isSoundOn);
        v("coin", coin);
        v("isTutorialDragDone", isTutorialDragDone);
        v("isTutorialSelectDone", isTutorialSelectDone);
        v("isTutorialDeleteDone", isTutorialDeleteDone);
        v("ListHeadUnlock", ListHeadUnlock);
        v("ListEyeUnlock", ListEyeUnlock);
        v("ListMouthUnlock", ListMouthUnlock);
        v("ListAccUnlock", ListAccUnlock);
        v("ListBodyUnlock", ListBodyUnlock);
        v("ListDanceUnlock", ListDanceUnlock);
        v("ListMapUnlock", ListMapUnlock);
        v("ListCharacterParty", ListCharacterParty);
    }
};
