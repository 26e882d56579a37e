// The nine areas of the party map, saved as their numbers.
#pragma once

enum class map : int {
    center = 0,
    top = 1,
    bottom = 2,
    left = 3,
    right = 4,
    bottomRight = 5,
    topRight = 6,
    bottomLeft = 7,
    topleft = 8,
};
