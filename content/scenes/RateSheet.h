// The rating sheet of the result screens: a dimmed backdrop and a sheet that
// slides up from the bottom with five stars, a submit button and a feedback
// view, hosted by the RateUs popup or by the RatingPanel.
#pragma once

namespace engine {
class Object;
}
class RateUs;
class RatingPanel;

namespace content {

// The popup under a canvas (add it to the scene's UIManager popups).
RateUs* BuildRateUs(engine::Object* canvas);
// The same sheet as a pop-in panel (the beat-mixing stage's ask).
RatingPanel* BuildRatingPanel(engine::Object* canvas);

}  // namespace content
