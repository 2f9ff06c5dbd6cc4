/*
 * Checks the new-game setup: Form_Load resets every piece and scatters the cards, and clear draws
 * the card places. Each card takes two draws, x then y, scaled to corners from 0 to 3999.
 * Form_Load draws only the cards on the view and leaves the caterpillar, bird, label, START and
 * tick for the first tick to show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rules/cards.h"
#include "support/fresh_game.h"

TEST(FormLoad, PutsEveryPieceAtItsStart)
{
    GameState state;
    state.score = 42;
    state.heading = 7.0;
    state.birdVX = -9;
    RecordingView view;
    ScriptedRandom random;
    // Five cards use ten draws; kFarCards puts them at known places.
    random.addScatter(kFarCards);

    Form_Load(state, view, random);

    // Form_Load reseeds once before scattering.
    EXPECT_EQ(random.reseeds(), 1);
    EXPECT_EQ(random.drawn(), 10U);
    EXPECT_EQ(std::make_pair(state.headX, state.headY), std::make_pair(Whole{1000}, Whole{1400}));
    EXPECT_EQ(std::make_pair(state.tailX, state.tailY), std::make_pair(Whole{1000}, Whole{1000}));
    EXPECT_EQ(state.heading, 0.0);
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.nextCard, 1);
    EXPECT_EQ(std::make_pair(state.birdX, state.birdY), std::make_pair(Whole{-50000}, Whole{-50000}));
    EXPECT_EQ(std::make_pair(state.birdVX, state.birdVY), std::make_pair(Whole{0}, Whole{0}));
    // Only the cards are shown; the caterpillar, bird, label, START and tick are left alone.
    const std::vector<std::string> expected{
        "moveSprite(card(1), 3000, 100)", "setSpriteVisible(card(1), true)",
        "moveSprite(card(2), 3100, 700)", "setSpriteVisible(card(2), true)",
        "moveSprite(card(3), 3200, 1300)", "setSpriteVisible(card(3), true)",
        "moveSprite(card(4), 3300, 1900)", "setSpriteVisible(card(4), true)",
        "moveSprite(card(5), 3400, 2500)", "setSpriteVisible(card(5), true)",
    };
    EXPECT_EQ(view.calls(), expected);
}

TEST(Clear, DrawsTenNumbersInTheOrderXThenYForEachCard)
{
    GameState state;
    state.nextCard = 4;
    RecordingView view;
    // Each draw is distinct, so a swapped pair or order would land a card elsewhere.
    ScriptedRandom random{0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};

    clear(state, view, random);

    // Each draw is scaled by 4000: 0.1 gives 400 and 0.9 gives 3600, with x and y alternating per
    // card.
    EXPECT_EQ(state.cardX, (std::array<Whole, 5>{0, 800, 1600, 2400, 3200}));
    EXPECT_EQ(state.cardY, (std::array<Whole, 5>{400, 1200, 2000, 2800, 3600}));
    // The scatter also restarts the count at card 1, whatever card came next before.
    EXPECT_EQ(state.nextCard, 1);
    EXPECT_EQ(random.remaining(), 0U);
    for (int number = 1; number <= kCardCount; ++number) {
        EXPECT_TRUE(view.sprite(card(number)).visible) << "card " << number;
    }
}

TEST(Clear, KeepsEveryCardInsideTheField)
{
    GameState state;
    RecordingView view;
    // The largest double below 1 scales to 3999, the last corner, and the card still fits inside
    // the field.
    const double justBelowOne = std::nextafter(1.0, 0.0);
    ScriptedRandom random{justBelowOne, justBelowOne, 0.0, 0.0, justBelowOne, 0.0, 0.0, justBelowOne, 0.5, 0.5};

    clear(state, view, random);

    EXPECT_EQ(state.cardX[0], 3999);
    EXPECT_EQ(state.cardY[0], 3999);
    EXPECT_EQ(state.cardX[1], 0);
    EXPECT_EQ(state.cardY[3], 3999);
    EXPECT_LE(state.cardX[0] + kCardSize, kFieldSize);
}
