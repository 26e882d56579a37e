// The beat-mixing mode's panel: home and replay buttons, the loop fill that
// runs once per cycle, and the record button that writes the next cycles
// of the stage to a file.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/PyloButton.h"
#include "game/core/PyloPanel.h"

class GameMixBeatPanel : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnHome, btnReplay;
    engine::Ref<engine::Image> imgFillReplay;

    void Start() override;
    // Shows the panel and stops the music, so only the monsters are heard.
    void Show() override;
    void SetFillLoop(float value);
    float fillLoop() const;

    void OnHome();
    void OnReplay();
};
