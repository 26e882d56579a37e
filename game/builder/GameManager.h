// Runs one build game in the two build scenes: creates the build-time
// monster, sizes and places it for the mode, hands it the drag rectangle,
// forwards the choices and step completions, and on the win reads the
// finished monster, starts the result screen and stores the monster as a
// card. A game is won at most once; PlayAgain starts the next one.
#pragma once

#include <functional>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/builder/CharacterController.h"
#include "game/builder/IBuildGame.h"
#include "game/builder/LevelController.h"
#include "game/builder/Player.h"
#include "game/core/MonoSingleton.h"
#include "game/core/ScreenBase.h"
#include "game/data/CharacterData.h"
#include "game/data/step.h"

class ScreenInGame;

class GameManager : public Pylo::Runtime::MonoSingleton<GameManager>, public IBuildGame {
public:
    engine::Ref<Player> player;
    engine::Ref<LevelController> levelController;
    engine::Prefab Tfcharacter;                    // template of the build-time monster
    engine::Ref<CharacterController> character;    // the monster of this game, a child of the manager
    engine::Ref<ScreenInGame> screen;
    engine::Ref<ScreenBase> screenRandom;
    engine::Tween _firstDelayTween;                // the first visit's 15 s bottom-ad delay
    int _ranBG = 0;
    ::CharacterData CharacterData_;                // the finished monster, read at the win

    void Initiate() override {}
    void Start() override;
    void OnDestroy() override;

    void OnInit();
    void ChangeSizeCharacterInStartGame();
    void ChangeCharacterPostion(std::function<void()> onCompleted) override;
    void ChangeCharacterPostionDance(std::function<void()> onCompleted);
    void GenItem(::step s, int index) override;
    void DoneStep(::step s) override;
    void OnWin();
    void OnLoss();
    void PlayAgain();
    void SetActiveCharacter(bool isActive);
    template <class Card>
    void PlayDanceEndGame(Card* characterUI) {
        if (CharacterController* c = character.Get()) c->DanceEndGame(_ranBG, false, characterUI);
    }
    void LoadLevel(int level);
    void LoadCurrentLevel();
    void StartLevel();

    // Whether this game's win has been taken (reset by PlayAgain).
    bool IsWinTaken() const { return _winTaken; }
    // How many monsters this manager has stored (tests, tools).
    int winsStored() const { return _winsStored; }

private:
    void CreateCharacter();
    void StartBottomAd(bool firstScene);
    engine::Routine TakeScreenAfterStart();
    void WinDelayed();
    void PlaceCharacter(engine::Vec3 pos, float scale, std::function<void()> onCompleted);
    bool _winTaken = false;
    int _winsStored = 0;
    int _game = 0;  // which game a delayed win belongs to
    engine::RoutineHandle _screenRoutine;
};
