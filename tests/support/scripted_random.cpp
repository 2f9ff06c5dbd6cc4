#include "support/scripted_random.h"

#include <stdexcept>

#include <gtest/gtest.h>

void ScriptedRandom::addScatter(const std::vector<std::pair<int, int>>& places)
{
    for (const auto& [x, y] : places) {
        // The middle of the unit cell floors to exactly x (or y).
        numbers_.push_back((x + 0.5) / 4000.0);
        numbers_.push_back((y + 0.5) / 4000.0);
    }
}

double ScriptedRandom::nextRandom()
{
    if (next_ >= numbers_.size()) {
        ADD_FAILURE() << "unexpected random draw number " << next_ + 1 << ": the script has only " << numbers_.size();
        throw std::logic_error("random script ran dry");
    }
    return numbers_[next_++];
}
