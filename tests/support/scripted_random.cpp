/*
 * Hands out ScriptedRandom's numbers in script order: addScatter queues two scatterDraw numbers
 * per card place, x then y, and nextRandom serves them, failing the test once they run out.
 */
#include "support/scripted_random.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "support/chosen_random.h"

void ScriptedRandom::addScatter(const std::vector<std::pair<int, int>>& places)
{
    for (const auto& [x, y] : places) {
        numbers_.push_back(scatterDraw(x));
        numbers_.push_back(scatterDraw(y));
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
