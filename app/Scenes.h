// The scenes the app can start and the services it creates before the first.
#pragma once

#include <string>

namespace app {

inline constexpr const char* kFirstScene = "Loading";
// Shows all content for review; never reached in play.
inline constexpr const char* kReviewScene = "Gallery";

// Registers every scene; false with a message when the content is broken.
bool RegisterScenes(std::string& error);
// The objects that outlive every scene (audio, ads and consent, remote
// config, analytics, notifications), made before the first scene.
void CreatePersistentServices();

}  // namespace app
