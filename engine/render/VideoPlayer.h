// A short clip drawn by code, frame by frame, and the player that shows it in
// an image (intro animations). A clip is a length, a frame size and rate, and
// a function that paints the frame of time t. The player advances in real
// time, so a frozen game clock does not freeze a video.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

struct VideoClip {
    std::string name;
    float length = 2;  // seconds
    int width = 270, height = 480;
    float fps = 24;
    std::function<void(Canvas&, float t)> draw;
};
using VideoClipPtr = std::shared_ptr<const VideoClip>;

class VideoPlayer : public Component {
public:
    VideoClipPtr clip;
    Ref<Image> targetImage;  // the raw image the frames go to
    bool isLooping = false;

    // Prepares the clip (its first frame); the prepare-completed listeners
    // hear of it on the next frame.
    void Prepare();
    void Play();
    void Stop();
    void Pause() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    bool isPrepared() const { return prepared_; }
    double time() const { return time_; }
    double length() const { return clip ? clip->length : 0; }
    int framesDrawn() const { return framesDrawn_; }

    // Listeners of the clip being ready (prepareCompleted) and of its end
    // (loopPointReached: every end of a looping clip, the last frame of
    // another). Each returns an id for its Remove.
    int AddPrepareCompleted(std::function<void(VideoPlayer*)> fn);
    void RemovePrepareCompleted(int id);
    int AddLoopPointReached(std::function<void(VideoPlayer*)> fn);
    void RemoveLoopPointReached(int id);

    void Update() override;

private:
    void DrawFrame(int frame);
    struct Listener {
        int id;
        std::function<void(VideoPlayer*)> fn;
    };
    static void Notify(std::vector<Listener>& list, VideoPlayer* self);
    std::vector<Listener> listeners_;
    std::vector<Listener> endListeners_;
    int nextId_ = 1;
    bool playing_ = false, prepared_ = false, preparing_ = false;
    double time_ = 0;
    int frame_ = -1;
    int framesDrawn_ = 0;
};

}  // namespace engine
