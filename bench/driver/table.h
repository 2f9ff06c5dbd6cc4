#pragma once

#include <string>
#include <vector>

// One figure over several runs: the median, with the lowest and highest run.
struct Spread {
    double median;
    double low;
    double high;

    static Spread none();
    static Spread of(std::vector<double> values);
    static Spread exactly(double value) { return {value, value, value}; }
    bool known() const;
};

// How a goal is judged: against the same work done the plainest way or at the machine's limit in
// the same run (relative), or against a fixed figure (absolute).
enum class GoalKind { none, relative, absolute };

struct Goal {
    GoalKind kind = GoalKind::none;
    std::string text;     // e.g. "≥ 0.99 × limit"
    std::string verdict;  // e.g. "met", or "game met, floor missed"
};

// A line of the table: the game, its floor and the machine's limit side by side.
struct Row {
    std::string figure;
    Spread game = Spread::none();
    Spread floor = Spread::none();
    Spread limit = Spread::none();
    int decimals = 3;
    Goal goal;
};

// "met" or "missed".
std::string verdict(bool met);

// A goal on one figure against another's, typed once: the same value judges the figures and says
// itself in the table, e.g. "game ≥ 0.99 × floor" or "game ≤ floor + 1.5 ms".
struct Bound {
    enum Direction { atLeast, atMost };
    Direction direction;
    double times = 1.0;   // of the other figure
    double plusMs = 0.0;  // over it, in milliseconds

    bool holds(double figure, double other) const;
    // "game ≤ 1.1 × floor": `figure` and `other` name what is compared.
    std::string says(const std::string& figure, const std::string& other) const;
};

// A fixed figure the game's median must keep, typed once, e.g. "game ≤ 100".
struct Fixed {
    Bound::Direction direction;
    double value;
};

// The game held to a fixed figure, on the row's median.
Goal gameWithin(const Fixed& fixed, const Row& row);
// The game held to `bound` against the floor, on the row's medians.
Goal gameAgainstFloor(const Bound& bound, const Row& row);
// The game held to `bound` against the floor and the limit alike, and the floor against the limit.
Goal againstFloorAndLimit(const Bound& bound, const Row& row);

// Prints the rows as a Markdown table with the ratios game / floor, game / limit, floor / limit.
void printTable(const std::vector<Row>& rows);

// One line per verdict word: how many goals were met and which were missed.
void printSummary(const std::vector<Row>& rows);
