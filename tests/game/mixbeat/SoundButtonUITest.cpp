#include "tests/game/mixbeat/MixbeatFixture.h"

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UICanvas.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/RatingPanel.h"

namespace mixtest {
namespace {

class CardTest : public MixbeatTest {
protected:
    // Moves the card's drag rectangle so its centre sits at `to` (canvas units).
    void DragTo(SoundButtonUI* c, engine::Vec2 to, int finger = 0) {
        engine::RectTransform* r = c->rectDrag.Get();
        const engine::Vec2 at = r->anchoredPosition();
        // The pointer moves in screen pixels; the card in canvas units.
        const float scale = c->gameObject()->GetComponentInParent<engine::UICanvas>()->scaleFactor();
        engine::PointerEventData e;
        e.pointerId = finger;
        e.delta = {(to.x - at.x) * scale, (to.y - at.y) * scale};
        c->OnDrag(e);
    }
    void Press(SoundButtonUI* c, int finger = 0) {
        engine::PointerEventData e;
        e.pointerId = finger;
        c->OnPointerDown(e);
    }
    void Release(SoundButtonUI* c, int finger = 0) {
        engine::PointerEventData e;
        e.pointerId = finger;
        c->OnPointerUp(e);
    }
    engine::Vec2 SlotCentre(int i) { return slot(i)->rectSlot->anchoredPosition(); }
};

TEST_F(CardTest, ReleaseOverAFreeSlotDropsAndAnywhereElseTheCardJumpsBack) {
    Stage(3);
    const engine::Vec2 home = card(0)->rectDrag->anchoredPosition();
    struct Case {
        const char* name;
        engine::Vec2 offset;  // from slot 1's centre
        bool drops;
    };
    // Slot 150 x 300, card 100 x 100: their edges meet 200 above or below the slot's centre.
    const Case cases[] = {
        {"touching the top edge only", {0, 200}, false},
        {"touching the bottom edge only", {0, -200}, false},
        {"overlapping by a pixel", {0, 199}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(card(0));
        DragTo(card(0), SlotCentre(1) + c.offset);
        Release(card(0));
        EXPECT_EQ(slot(1)->CurrentSound() != nullptr, c.drops);
        EXPECT_EQ(card(0)->rectDrag->anchoredPosition(), home);
    }
    // Over the now occupied slot: back to the grid, nothing changes.
    Press(card(1));
    DragTo(card(1), SlotCentre(1));
    Release(card(1));
    EXPECT_EQ(slot(1)->CurrentSoundButtonUI(), card(0));
    EXPECT_TRUE(card(1)->isOn());
    EXPECT_EQ(card(1)->rectDrag->anchoredPosition(), home);
}

TEST_F(CardTest, OneCardAndOneFingerAtATime) {
    Stage(3);
    Press(card(0), 0);
    Press(card(1), 1);  // a second card is not picked up
    EXPECT_EQ(SoundButtonUI::CurrentHolding.Get(), card(0));
    DragTo(card(0), SlotCentre(4), 1);  // the other finger does not move it
    EXPECT_NE(card(0)->rectDrag->anchoredPosition(), SlotCentre(4));
    DragTo(card(0), SlotCentre(4), 0);
    Release(card(1), 1);  // nor does its lift drop it
    EXPECT_EQ(SoundButtonUI::CurrentHolding.Get(), card(0));
    EXPECT_EQ(slot(4)->CurrentSound(), nullptr);
    Release(card(0), 0);
    EXPECT_EQ(slot(4)->CurrentSoundButtonUI(), card(0));
    EXPECT_FALSE(card(0)->isOn());
    Press(card(0));  // a card on the stage stays put
    EXPECT_EQ(SoundButtonUI::CurrentHolding.Get(), nullptr);
}

TEST_F(CardTest, FirstDropOfAnyCardButCardZeroAsksForARatingOnce) {
    Stage(4);
    auto* rate = Panel<RatingPanel>("RatingPanel", theme->gameObject());
    Drop(0, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Rate", 0), 0);
    Drop(2, 1);
    Seconds(0.3f);
    EXPECT_TRUE(rate->IsShowing());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Rate", 0), 1);
    rate->Hide();
    Seconds(0.3f);
    Drop(1, 2);
    Seconds(0.3f);
    EXPECT_FALSE(rate->IsShowing());
}

}  // namespace
}  // namespace mixtest
