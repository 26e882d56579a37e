/*
 * Walks the title and lobby screens through their timed reveals on top of the home fixture. The
 * title runs a loading bar, then shows its buttons and holds the Home scene back until start is
 * clicked, which also stores FirstTime. The lobby reads that same key to decide whether its hot
 * trend button appears. Both depend on Boot having run and on simulated time passing.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LoadingControl.h"
#include "game/core/LobbyScreen.h"
#include "tests/game/home/HomeFixture.h"

using namespace engine;

namespace {

class TitleScreens : public hometest::HomeTest {
protected:
    struct Title {
        LoadingControl* control;
        Object *start, *collection, *loading, *cover;
    };
    Title MakeTitle() {
        Object* root = Obj("LoadingControl");
        auto* c = root->AddComponent<LoadingControl>();
        Title t{c, Obj("rectBtnStart", root), Obj("goBtnCollection", root), Obj("goLoading", root),
                Obj("loadCover", root)};
        // Starts hidden, so finding it active later proves that the title switched it on.
        t.collection->SetActive(false);
        c->loadingDuration = 0.5f;
        c->rectBtnStart = t.start->GetComponent<RectTransform>();
        c->goBtnHotTrend = Obj("goBtnHotTrend", root);
        c->goBtnParty = Obj("goBtnParty", root);
        c->goBtnCollection = t.collection;
        c->goLoading = t.loading;
        c->imgLoading = Img("imgLoading", root);
        c->loadCover = t.cover;
        // Three sprites for each face part, at matching indices in the four lists.
        for (int i = 0; i < 3; ++i) {
            c->spritesHead.push_back("head/" + std::to_string(i) + "/icon");
            c->spritesEye.push_back("eyes/" + std::to_string(i + 1));
            c->spritesMouth.push_back("mouth/" + std::to_string(i + 1));
            c->spritesAcc.push_back("acc/" + std::to_string(i + 1));
        }
        c->imgHead = Img("imgHead", root);
        c->imgEyes = Img("imgEyes", root);
        c->imgMouth = Img("imgMouth", root);
        c->imgAcc = Img("imgAcc", root);
        return t;
    }
};

TEST_F(TitleScreens, TitleShowsCollectionOnlyWithMonstersAndStartLetsHomeIn) {
    for (bool withMonsters : {false, true}) {
        StubScene("Home");
        Boot();
        Frames(1);  // the built-in monsters arrive
        // Cleared after the frame that delivers the built-in monsters; any earlier and they would
        // arrive again.
        if (!withMonsters) user->GetCharacterSaveData().clear();
        Title t = MakeTitle();
        Frames(1);
        EXPECT_FALSE(t.start->activeSelf()) << "the bar runs first";
        // Longer than the 0.5 s loading time, so the bar has finished and the buttons have
        // replaced it.
        Seconds(0.8f);
        EXPECT_TRUE(t.start->activeSelf());
        EXPECT_FALSE(t.loading->activeSelf());
        EXPECT_FALSE(t.cover->activeSelf());
        EXPECT_EQ(t.collection->activeSelf(), withMonsters);
        EXPECT_NE(SceneManager::ActiveSceneName(), "Home") << "held until the start button";
        t.control->OnClickStartGame();
        // The click lets the held load go on, and the scene changes within two frames.
        Frames(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
        EXPECT_EQ(PlayerPrefs::GetInt("FirstTime", 0), 1);
    }
}

TEST_F(TitleScreens, LobbyShowsHotTrendOnlyOnceFirstTimeIsSet) {
    // The unset case runs first, so the key written for the second cannot affect it.
    for (bool firstTimeSet : {false, true}) {
        StubScene("Home");
        if (firstTimeSet) PlayerPrefs::SetInt("FirstTime", 1);
        Boot();
        Object* root = Obj("LobbyScreen");
        auto* lobby = root->AddComponent<LobbyScreen>();
        Object* home = Obj("btnHome", root);
        Object* hot = Obj("btnHotTrend", root);
        // Both buttons start off, so the checks below see what the lobby itself activates.
        home->SetActive(false);
        hot->SetActive(false);
        lobby->btnHome = home;
        lobby->btnHotTrend = hot;
        Seconds(0.5f);
        EXPECT_FALSE(home->activeSelf()) << "a second after the load is ready";
        // The total is now 1.5 s, past the one-second wait that 0.5 s had not reached.
        Seconds(1.0f);
        EXPECT_TRUE(home->activeSelf());
        EXPECT_EQ(hot->activeSelf(), firstTimeSet);
    }
}

}  // namespace
