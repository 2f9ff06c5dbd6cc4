#pragma once

#include <array>

#include "rules/whole_number.h"
#include "rules/view.h"

// Every variable of one game. One instance lives as long as the window; it is reset, never replaced.
struct GameState {
    Whole headX = 0;  // top-left of the head, veka
    Whole headY = 0;
    Whole tailX = 0;  // top-left of the tail, veks
    Whole tailY = 0;
    double heading = 0.0;  // radians; 0 puts the head straight below the tail; never reduced

    std::array<Whole, kCardCount> cardX{};  // card number i lives at index i - 1
    std::array<Whole, kCardCount> cardY{};
    Whole nextCard = 1;  // the only card that can be collected next, 1 to 5
    Whole score = 0;

    Whole birdX = 0;  // top-left of the bird, tori
    Whole birdY = 0;
    Whole birdVX = 0;  // bird displacement per tick
    Whole birdVY = 0;
};
