/*
 * Tests for pickUpCard: only the card numbered nextCard can be taken, and only when its offset
 * from the head lies in -499..399 on both axes. Taking it adds one to the score, hides the card
 * and moves nextCard on. Taking card 5 scatters a fresh set from FreshGame's scripted random and
 * sets the bird's speed, and on the first set the bird is also placed and shown. Contact is
 * checked once per call, so a card dropped under the head waits for the next call.
 */
#include <gtest/gtest.h>

#include "rules/cards.h"
#include "support/fresh_game.h"
#include "support/offset_name.h"

namespace {

// Put card `number` at an offset from the head and make it the one to collect.
void placeNextCard(GameState& state, Whole number, Whole dx, Whole dy)
{
    // Cards are numbered from 1 but stored from index 0, so card 2 lives at index 1.
    state.nextCard = number;
    state.cardX[static_cast<std::size_t>(number - 1)] = state.headX + dx;
    state.cardY[static_cast<std::size_t>(number - 1)] = state.headY + dy;
}

}  // namespace

struct ContactCase {
    Whole dx, dy;
    bool touches;
};

class CardContact : public testing::TestWithParam<ContactCase> {};

// The contact window is lopsided: 399 and -499 touch while 400 and -500 do not, on both axes.
TEST_P(CardContact, OnlyOverlappingSquaresCount)
{
    const ContactCase& c = GetParam();
    FreshGame game;
    placeNextCard(game.state, 2, c.dx, c.dy);

    pickUpCard(game.state, game.view, game.random);

    EXPECT_EQ(game.state.score, c.touches ? 1 : 0);
    EXPECT_EQ(game.state.nextCard, c.touches ? 3 : 2);
    // A card that is taken is hidden, and a missed one stays visible.
    EXPECT_EQ(game.view.sprite(card(2)).visible, !c.touches);
}

INSTANTIATE_TEST_SUITE_P(Edges, CardContact,
                         testing::Values(ContactCase{0, 0, true}, ContactCase{399, 0, true}, ContactCase{400, 0, false},
                                         ContactCase{-499, 0, true}, ContactCase{-500, 0, false},
                                         ContactCase{0, 399, true}, ContactCase{0, 400, false},
                                         ContactCase{0, -499, true}, ContactCase{0, -500, false},
                                         ContactCase{399, -499, true}, ContactCase{400, -500, false}),
                         [](const auto& info) { return offsetName(info.param.dx, info.param.dy); });

TEST(Cards, OnlyTheNextCardCanBeCollected)
{
    FreshGame game;
    game.state.nextCard = 2;
    // Index 2 holds card 3, which is under the head while card 2 is the one due.
    game.state.cardX[2] = game.state.headX;  // card 3 right under the head
    game.state.cardY[2] = game.state.headY;

    pickUpCard(game.state, game.view, game.random);

    EXPECT_EQ(game.state.score, 0);
    EXPECT_EQ(game.state.nextCard, 2);
    EXPECT_TRUE(game.view.sprite(card(3)).visible);
    // A card that is not taken makes no call on the view at all.
    EXPECT_TRUE(game.view.calls().empty());
}

TEST(Cards, CompletingTheFirstSetBringsInTheBirdAndANewSet)
{
    FreshGame game;
    game.state.score = 4;
    placeNextCard(game.state, 5, 10, 10);
    // The five scatter pairs go to cards 1 to 5 in order, so card 1 gets (10, 20) and card 5 gets
    // (90, 100).
    game.random.addScatter({{10, 20}, {30, 40}, {50, 60}, {70, 80}, {90, 100}});

    pickUpCard(game.state, game.view, game.random);

    EXPECT_EQ(game.state.score, 5);
    EXPECT_EQ(std::make_pair(game.state.birdX, game.state.birdY), std::make_pair(Whole{-500}, Whole{-500}));
    // The expected speed matches the new score, 5 here and 10 in the later-set test.
    EXPECT_EQ(std::make_pair(game.state.birdVX, game.state.birdVY), std::make_pair(Whole{5}, Whole{5}));
    EXPECT_EQ(game.state.nextCard, 1);
    EXPECT_EQ(game.state.cardX[0], 10);
    EXPECT_EQ(game.state.cardY[4], 100);
    EXPECT_EQ(game.random.remaining(), 0U);
    const auto& calls = game.view.calls();
    // The order matters: the card that was taken is hidden before the bird is shown, and the new
    // cards are shown after that.
    ASSERT_GE(calls.size(), 2U);
    EXPECT_EQ(calls[0], "setSpriteVisible(card(5), false)");
    EXPECT_EQ(calls[1], "setSpriteVisible(tori, true)");
    for (int number = 1; number <= kCardCount; ++number) {
        EXPECT_TRUE(game.view.sprite(card(number)).visible) << "card " << number;
    }
}

TEST(Cards, LaterSetsOnlyResetTheBirdsSpeed)
{
    FreshGame game;
    game.state.score = 9;
    game.state.birdX = 1234;
    game.state.birdY = 2345;
    game.state.birdVX = -13;
    game.state.birdVY = 11;
    placeNextCard(game.state, 5, 0, 0);
    // kFarCards scatters the new set, so nothing in it can be taken during this call.
    game.random.addScatter(kFarCards);

    pickUpCard(game.state, game.view, game.random);

    EXPECT_EQ(game.state.score, 10);
    EXPECT_EQ(std::make_pair(game.state.birdX, game.state.birdY), std::make_pair(Whole{1234}, Whole{2345}));
    // Position is kept while the speed becomes (10, 10), the score after this card.
    EXPECT_EQ(std::make_pair(game.state.birdVX, game.state.birdVY), std::make_pair(Whole{10}, Whole{10}));
}

TEST(Cards, ACardUnderTheHeadWaitsForTheNextTick)
{
    // A new set scattered under the head: card 1 is not taken in the same call.
    FreshGame game;
    game.state.score = 4;
    placeNextCard(game.state, 5, 0, 0);
    // Card 1 of the new set lands exactly on the head, and the other four go to (0, 0).
    game.random.addScatter({{static_cast<int>(game.state.headX), static_cast<int>(game.state.headY)},
                            {0, 0}, {0, 0}, {0, 0}, {0, 0}});

    pickUpCard(game.state, game.view, game.random);
    EXPECT_EQ(game.state.score, 5);
    EXPECT_EQ(game.state.nextCard, 1);

    // The second call takes card 1 from under the head, raising the score to 6 and making card 2
    // the next.
    pickUpCard(game.state, game.view, game.random);
    EXPECT_EQ(game.state.score, 6);
    EXPECT_EQ(game.state.nextCard, 2);
    EXPECT_FALSE(game.view.sprite(card(1)).visible);
}
