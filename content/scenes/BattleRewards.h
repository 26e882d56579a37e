// The battle's reward track panel and its box-opening panel.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
}
class RewardBattlePanel;
class OpenBoxPanel;

namespace content {

// The track over the whole screen, hidden until the battle's continue.
RewardBattlePanel* BuildRewardTrack(engine::Object* canvas);
// The box a part reward comes in.
OpenBoxPanel* BuildOpenBox(engine::Object* canvas);
// The part icons the track shows, to be made before the battle opens.
std::vector<std::string> RewardTrackPictures();

}  // namespace content
