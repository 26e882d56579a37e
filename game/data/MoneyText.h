// The money text of a monster or a party: "$ " + the value rounded (halves
// away from zero), at least two digits, "," between groups of three, then
// ",000", and every "," shown as "." (1234 -> "$ 1.234.000", 7 -> "$ 07.000").
#pragma once

#include <string>

std::string MoneyText(double money);
