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

// Prints the rows as a Markdown table with the ratios game / floor, game / limit, floor / limit.
void printTable(const std::vector<Row>& rows);

// One line per verdict word: how many goals were met and which were missed.
void printSummary(const std::vector<Row>& rows);
