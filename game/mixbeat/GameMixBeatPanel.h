// The beat-mixing mode's panel: home and replay buttons, the loop fill that
// runs once per cycle, and the record button that writes the next cycles
// of the stage to a file.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/PyloButton.h"
#include "game/core/PyloPanel.h"
#include "game/mixbeat/MixRecorder.h"

class GameMixBeatPanel : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnHome, btnReplay;
    engine::Ref<engine::Image> imgFillReplay;
    engine::Ref<Pylo::Runtime::PyloButton> btnRecord;
    engine::Ref<engine::Image> imgRecordProgress;  // a ring filling while the mix records
    static constexpr int kRecordCycles = 4;

    void Start() override;
    // Shows the panel and stops the music, so only the monsters are heard.
    void Show() override;
    void SetFillLoop(float value);
    float fillLoop() const;

    void OnHome();
    void OnReplay();
    // The record button: the next four cycles into mixes/ in the data folder.
    void OnRecord();
    // The next `cycles` cycles of the stage into `path`, from the next cycle
    // start on. False (logged) while nothing plays or a recording runs.
    bool StartRecording(int cycles, const std::string& path);
    const MixRecorder& recorder() const { return _recorder; }

    void Update() override;
    void OnDestroy() override;

private:
    MixRecorder _recorder;
};
