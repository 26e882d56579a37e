/*
 * Fills one leaderboard row, settling panel colour and medal from the rank before any widget is
 * touched.
 */
#include "game/home/ItemLeaderboard.h"

#include "game/data/MoneyText.h"

void ItemLeaderboard::SetValue(int rank, const std::string& name, float value, bool isMine) {
    engine::Color colour = defaultColor;
    const std::string* medal = nullptr;
    // A top-three place keeps its medal colour even on the player's own row.
    switch (rank) {
        case 0: colour = firstColor, medal = &spriteCrown; break;
        case 1: colour = secondColor, medal = &sprite2nd; break;
        case 2: colour = thirdColor, medal = &sprite3rd; break;
        default:
            if (isMine && rank > 10) colour = mineColor;
            break;
    }
    if (auto* p = imgPanel.Get()) p->color = colour;
    if (auto* icon = imgIcon.Get()) {
        // Set both ways because a pooled row may have held another rank: 2 shows a medal, while 3
        // hides it and shows the number 4.
        icon->gameObject()->SetActive(medal != nullptr);
        if (medal) icon->SetSprite(*medal);
    }
    if (auto* t = tmpRank.Get()) {
        t->gameObject()->SetActive(rank > 2);
        t->SetText(std::to_string(rank + 1));
    }
    if (auto* t = tmpName.Get()) t->SetText(name);
    if (auto* t = tmpValue.Get()) t->SetText(MoneyText(value));
}
