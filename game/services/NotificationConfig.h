// The reminder texts the notification schedule draws from.
#pragma once

#include <vector>

#include "game/services/NotiContent.h"

class NotificationConfig {
public:
    std::vector<NotiContent> _notiContents;
    const std::vector<NotiContent>& NotiContents() const { return _notiContents; }
    // The texts the game ships with.
    static NotificationConfig Default();
};
