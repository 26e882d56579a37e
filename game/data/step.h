// The build steps, in the order the builder walks them. Part kinds in the
// monster record use the same numbers.
#pragma once

enum class step : int { head = 0, eyes = 1, mouth = 2, acc = 3, body = 4, dance = 5 };
