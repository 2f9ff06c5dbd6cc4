#pragma once

#include <cmath>
#include <cstdint>

// Every number the game keeps, apart from the heading, is whole.
using Whole = std::int64_t;

// The game's one way of turning a real number into a whole one: always toward negative infinity,
// so that a negative gap or velocity rounds down, not toward zero.
inline Whole floorToWhole(double value) { return static_cast<Whole>(std::floor(value)); }
