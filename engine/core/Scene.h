// Scenes own root objects. Scenes are registered by name with a builder;
// loading one replaces every scene but the persistent one.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }
    // Root object by name (first match), or null.
    Object* FindRoot(std::string_view name) const;

private:
    friend class Object;
    friend class World;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    bool loaded_ = false;
};

// A background scene load. progress reaches exactly 0.9 and stays there while
// allowSceneActivation is false; it becomes 1 and isDone when the scene is in.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }
    // True when a later plain load replaced this one before it finished.
    bool dropped() const { return dropped_; }

private:
    friend class World;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool dropped_ = false;
    int framesLoaded_ = 0;
    std::shared_future<void> ahead_;  // what is being made for the scene
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();
    // Replaces the loaded scenes at the end of this frame (at once when no
    // frame is running). An unknown name is logged and changes nothing.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Called with the scene's name when a load of it is asked for (plain or
    // in the background), so what the scene shows can be made elsewhere while
    // the current one still shows. It returns what is being made (nothing:
    // an invalid future). A scene with something being made comes in only
    // once it is made: a plain load kPlainLoadFrames frames after it was
    // asked for, a background one when let in; the frame then waits for
    // what is left. The fixed count keeps headless runs repeatable.
    using LoadAhead = std::function<std::shared_future<void>(const std::string& scene)>;
    static constexpr int kPlainLoadFrames = 8;
    static void SetLoadAhead(LoadAhead ahead);
    // Frames shown at the display's pace (the window, not a headless run):
    // a plain load whose scene is still being made after kPlainLoadFrames
    // goes on showing the current scene, up to kPlainLoadMostFrames, rather
    // than stopping one frame to wait for the workers on a busy device.
    static constexpr int kPlainLoadMostFrames = 30;
    static void SetFramesPaced(bool paced);
    static bool FramesPaced();
    static Scene* GetActiveScene();
    static const std::string& ActiveSceneName();
};

}  // namespace engine
