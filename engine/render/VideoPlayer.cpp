/*
 * Plays a code-drawn clip into an image. Update finishes a pending Prepare, then advances the time
 * and turns it into a frame index; DrawFrame paints that index on a fresh canvas and hands it to
 * the image as a new sprite. A repeated index paints nothing, so the clip's own rate limits the
 * painting.
 */
#include "engine/render/VideoPlayer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/gfx/Sprite.h"

namespace engine {

int VideoPlayer::AddPrepareCompleted(std::function<void(VideoPlayer*)> fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    // Both listener lists draw on this counter, so an id is unique across them.
    return nextId_++;
}

void VideoPlayer::RemovePrepareCompleted(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

int VideoPlayer::AddLoopPointReached(std::function<void(VideoPlayer*)> fn) {
    endListeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void VideoPlayer::RemoveLoopPointReached(int id) {
    std::erase_if(endListeners_, [id](const Listener& l) { return l.id == id; });
}

void VideoPlayer::Notify(std::vector<Listener>& list, VideoPlayer* self) {
    auto copy = list;  // a listener may add or remove listeners
    for (auto& l : copy)
        if (l.fn) l.fn(self);
}

void VideoPlayer::Prepare() {
    prepared_ = false;
    preparing_ = clip != nullptr;
    time_ = 0;
    // No real frame is -1, so the next DrawFrame is sure to paint.
    frame_ = -1;
}

void VideoPlayer::Play() {
    if (!clip) return;
    if (!prepared_) {
        // Playing unprepared cancels a pending Prepare, and its listeners are not called.
        prepared_ = true;
        preparing_ = false;
    }
    if (time_ >= clip->length) time_ = 0;
    playing_ = true;
    DrawFrame(static_cast<int>(time_ * clip->fps));
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    frame_ = -1;
}

void VideoPlayer::DrawFrame(int frame) {
    if (!clip || frame == frame_) return;
    frame_ = frame;
    Canvas canvas(clip->width, clip->height);
    const float t = std::min(static_cast<float>(frame) / clip->fps, clip->length);
    if (clip->draw) clip->draw(canvas, t);
    ++framesDrawn_;
    if (Image* img = targetImage.Get())
        img->SetSprite(std::make_shared<const Sprite>(Sprite::FromBitmap(clip->name, std::move(canvas.Target()))));
}

void VideoPlayer::Update() {
    if (preparing_) {
        preparing_ = false;
        prepared_ = true;
        DrawFrame(0);
        Notify(listeners_, this);
    }
    if (!playing_ || !clip) return;
    time_ += Time::unscaledDeltaTime();
    if (time_ >= clip->length) {
        if (isLooping) {
            // Keeps the overshoot: 2.1 s into a 2 s clip resumes at 0.1.
            time_ = std::fmod(time_, static_cast<double>(clip->length));
            Notify(endListeners_, this);
        } else {
            time_ = clip->length;
            DrawFrame(static_cast<int>(clip->length * clip->fps));
            playing_ = false;
            // Told last, with playback already stopped, so a listener may call Play to start over.
            Notify(endListeners_, this);
            return;
        }
    }
    DrawFrame(static_cast<int>(time_ * clip->fps));
}

}  // namespace engine
