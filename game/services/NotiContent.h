// One reminder's title and text.
#pragma once

#include <string>

struct NotiContent {
    std::string Tittle;
    std::string Des;
};
