#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "support/chosen_random.h"
#include "window/form_core.h"

// Form1 as tests build it, on any window: the first cards where the test chooses (well away from
// the caterpillar and START unless told otherwise) and every later draw from a fixed seed, so
// nothing a test sees depends on chance.
inline FormCoreOptions seededOptions(const std::vector<std::pair<int, int>>& cards = kFarCards, std::uint32_t seed = 1)
{
    auto random = std::make_unique<ChosenRandom>(seed);
    random->chooseScatter(cards);
    FormCoreOptions options;
    options.random = std::move(random);
    return options;
}
