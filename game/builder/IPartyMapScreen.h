// What the models and the popups over the party map ask of its screen: whether
// it is up, its placed monsters and their count, and the map's touch input.
#pragma once

#include <vector>

#include "game/data/StructCharacterData.h"

class IPartyMapScreen {
public:
    virtual ~IPartyMapScreen() = default;
    // Whether the map screen's interface is up (the money labels then start hidden).
    virtual bool IsMapScreenActive() = 0;
    // The placed monsters with their models, in placement order.
    virtual std::vector<StructCharacterData>* StructCharacters() = 0;
    // Adds to the map's count of placed monsters.
    virtual void AddCurrentCharacterCount(int delta) = 0;
    // The map's touch input on or off.
    virtual void SetInputActive(bool active) = 0;
};
