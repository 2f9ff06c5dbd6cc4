/*
 * Summarises repeated measurements as a median with a range, and judges goals of the form figure ≤
 * or ≥ times × other + plusMs, or against a fixed value. Each goal builder takes its text and its
 * verdict from the same Bound, so what is printed matches what was checked. The rows are printed
 * as a Markdown table, followed by a count of verdict words. NaN marks a missing figure throughout
 * and prints as an empty cell.
 */
#include "table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

Spread Spread::none() { return {NAN, NAN, NAN}; }

Spread Spread::of(std::vector<double> values)
{
    // Failed runs arrive as NaN and are dropped first, so they cannot disturb the sort or shift
    // the median.
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }), values.end());
    if (values.empty()) {
        return none();
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the middle two values: {1, 2, 4, 9} gives 3.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {median, values.front(), values.back()};
}

bool Spread::known() const { return !std::isnan(median); }

std::string verdict(bool met) { return met ? "met" : "missed"; }

bool Bound::holds(double figure, double other) const
{
    // For example, times 1.0 and plusMs 1.5 against a floor of 16.7 allows up to 18.2.
    const double bound = times * other + plusMs;
    // If either operand is NaN, both comparisons are false, so a missing figure is judged missed.
    return direction == atLeast ? figure >= bound : figure <= bound;
}

std::string Bound::says(const std::string& figure, const std::string& other) const
{
    char number[32];
    std::string text = figure + (direction == atLeast ? " ≥ " : " ≤ ");
    if (times != 1.0) {
        std::snprintf(number, sizeof number, "%g × ", times);
        text += number;
    }
    text += other;
    if (plusMs != 0.0) {
        std::snprintf(number, sizeof number, " + %g ms", plusMs);
        text += number;
    }
    return text;
}

Goal gameWithin(const Fixed& fixed, const Row& row)
{
    char value[32];
    std::snprintf(value, sizeof value, "%g", fixed.value);
    const double game = row.game.median;
    const bool met = fixed.direction == Bound::atLeast ? game >= fixed.value : game <= fixed.value;
    // Bound{fixed.direction} has times 1 and plusMs 0, so says() prints only "game ≤ 100".
    return {GoalKind::absolute, Bound{fixed.direction}.says("game", value), verdict(met)};
}

Goal gameAgainstFloor(const Bound& bound, const Row& row)
{
    return {GoalKind::relative, bound.says("game", "floor"), verdict(bound.holds(row.game.median, row.floor.median))};
}

Goal againstFloorAndLimit(const Bound& bound, const Row& row)
{
    const bool game = bound.holds(row.game.median, row.floor.median) && bound.holds(row.game.median, row.limit.median);
    // The same bound also holds the floor to the limit, which gives a two-part verdict.
    const bool floor = bound.holds(row.floor.median, row.limit.median);
    return {GoalKind::relative, bound.says("game", "floor and limit") + ", " + bound.says("floor", "limit"),
            "game " + verdict(game) + ", floor " + verdict(floor)};
}

namespace {

std::string show(const Spread& s, int decimals)
{
    if (!s.known()) {
        return "";
    }
    char text[96];
    // A range is shown only when the runs differ: median 16.6 with 16.5–16.8 prints "16.600
    // (16.500–16.800)" at 3 decimals.
    if (s.low == s.high) {
        std::snprintf(text, sizeof text, "%.*f", decimals, s.median);
    } else {
        std::snprintf(text, sizeof text, "%.*f (%.*f–%.*f)", decimals, s.median, decimals, s.low, decimals, s.high);
    }
    return text;
}

std::string ratio(const Spread& a, const Spread& b)
{
    // A zero divisor or a missing figure leaves the cell empty.
    if (!a.known() || !b.known() || b.median == 0.0) {
        return "";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", a.median / b.median);
    return text;
}

const char* kindName(GoalKind kind)
{
    switch (kind) {
    case GoalKind::relative:
        return "relative: ";
    case GoalKind::absolute:
        return "absolute: ";
    case GoalKind::none:
        break;
    }
    return "";
}

}  // namespace

void printTable(const std::vector<Row>& rows)
{
    std::printf("| figure | game | floor | limit | game / floor | game / limit | floor / limit | goal | |\n"
                "|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        const std::string goal = r.goal.text.empty() ? "" : kindName(r.goal.kind) + r.goal.text;
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", r.figure.c_str(), show(r.game, r.decimals).c_str(),
                    show(r.floor, r.decimals).c_str(), show(r.limit, r.decimals).c_str(), ratio(r.game, r.floor).c_str(),
                    ratio(r.game, r.limit).c_str(), ratio(r.floor, r.limit).c_str(), goal.c_str(),
                    r.goal.verdict.c_str());
    }
}

void printSummary(const std::vector<Row>& rows)
{
    int met = 0;
    std::string missed;
    for (const Row& r : rows) {
        std::istringstream words(r.goal.verdict);
        std::string who;
        for (std::string word; words >> word;) {
            // Words are matched by prefix, so "met," still counts. For "game missed, floor met"
            // the word "game" is remembered and the figure is listed as "figure (game)"; a lone
            // "missed" lists the figure alone.
            if (word.rfind("met", 0) == 0) {
                ++met;
            } else if (word.rfind("missed", 0) == 0) {
                missed += (missed.empty() ? "" : "; ") + r.figure + (who.empty() ? "" : " (" + who + ")");
            } else {
                who = word;
            }
        }
    }
    std::printf("\nGoals met: %d; missed: %s.\n", met, missed.empty() ? "none" : missed.c_str());
}
