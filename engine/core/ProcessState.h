// The process-wide stores (the world and its clock, the tween list, input,
// the preference store, the mixer, the registries of pictures, templates and
// scenes, and the game's own statics) each register here how to go back to
// the state of a fresh start. Each registers from the source file that holds
// its state, so a program that never links a store never resets it.
//
// Tests start every test from a fresh process state through ResetRun(), and
// every test suite through ResetContent(); the app never calls them.
#pragma once

#include <functional>

namespace engine {

class ProcessState {
public:
    enum class Stage {
        // The objects go first: their destroy hooks may still reach the stores.
        Objects,
        // What play changes or a run registers: clocks, tweens, input,
        // preferences, services, object templates, scene builders, run statics.
        Run,
        // What a test suite may fill once for all its tests: the pictures,
        // whose drawing is the costly part of a set-up.
        Content,
    };

    static void Add(Stage stage, std::function<void()> reset);
    // Objects, then the run state.
    static void ResetRun();
    // Everything: objects, run state and the content registries.
    static void ResetContent();

    // Registers a reset at static initialisation: `static ProcessState::Registrar r{Stage::Run, &X::Reset};`
    struct Registrar {
        Registrar(Stage stage, std::function<void()> reset) { Add(stage, std::move(reset)); }
    };
};

}  // namespace engine
