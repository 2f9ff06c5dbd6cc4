#pragma once

#include <cstdint>
#include <string>

// A readable test name for an offset, e.g. "dx_399_dy_minus499".
inline std::string offsetName(std::int64_t dx, std::int64_t dy)
{
    const auto part = [](std::int64_t v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
    return "dx_" + part(dx) + "_dy_" + part(dy);
}
