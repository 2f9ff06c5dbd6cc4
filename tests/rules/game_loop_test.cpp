/*
 * Checks the game loop: the score label text, START and one tick seen as the calls it makes on a
 * recording view. Each tick first draws the pieces where the last tick left them, then moves them
 * and draws the bird's new speed. A game over shows the score, stops the tick, brings START back
 * and sets up a new game at once. FreshGame supplies a loaded game with the cards scattered far
 * from the caterpillar's path and an empty call log.
 */
#include <gtest/gtest.h>

#include "rules/caterpillar.h"
#include "rules/game_loop.h"
#include "support/fresh_game.h"

TEST(ScoreText, IsTheWordAndThePlainNumber)
{
    const std::pair<Whole, const char*> cases[] = {
        {0, "SCORE 0"}, {7, "SCORE 7"}, {12, "SCORE 12"}, {1000000, "SCORE 1000000"}};
    for (const auto& [score, text] : cases) {
        EXPECT_EQ(scoreText(score), text);
    }
}

TEST(Start, StartsTheTickAndHidesTheButton)
{
    RecordingView view;
    EXPECT_EQ(playStateForTickPeriod(view.tickPeriod()), PlayState::Stopped);

    // START sets the tick period before hiding the button, and the order is part of the check.
    Command1_Click(view);

    EXPECT_EQ(view.calls(), (std::vector<std::string>{"setTickPeriod(1)", "setStartButtonVisible(false)"}));
    EXPECT_EQ(playStateForTickPeriod(view.tickPeriod()), PlayState::Running);
}

TEST(Tick, TheFirstTwoTicksOfAGame)
{
    FreshGame game;
    game.random.add({0.5, 0.99});  // the bird's two bounce draws of the first tick
    game.random.add({0.0, 0.2});   // and of the second

    Timer1_Timer(game.state, game.view, game.random);

    const std::vector<std::string> firstTick{
        "setScoreText(SCORE 0)",
        "moveSprite(veka, 1000, 1400)",
        "moveSprite(veks, 1000, 1000)",
        "moveSprite(tori, -50000, -50000)",
    };
    EXPECT_EQ(game.view.calls(), firstTick);
    // The sprites were drawn at the start position, but the state already holds the crawled head,
    // 16 lower.
    EXPECT_EQ(std::make_pair(game.state.headX, game.state.headY), std::make_pair(Whole{1000}, Whole{1416}));
    EXPECT_EQ(std::make_pair(game.state.tailX, game.state.tailY), std::make_pair(Whole{1000}, Whole{1016}));
    EXPECT_EQ(std::make_pair(game.state.birdX, game.state.birdY), std::make_pair(Whole{-50000}, Whole{-50000}));
    EXPECT_EQ(std::make_pair(game.state.birdVX, game.state.birdVY), std::make_pair(Whole{2}, Whole{4}));

    game.view.clearCalls();
    Timer1_Timer(game.state, game.view, game.random);

    const std::vector<std::string> secondTick{
        "setScoreText(SCORE 0)",
        "moveSprite(veka, 1000, 1416)",
        "moveSprite(veks, 1000, 1016)",
        "moveSprite(tori, -50000, -50000)",
    };
    EXPECT_EQ(game.view.calls(), secondTick);
    // The second tick moves the bird by the speed drawn in the first, -50000 + 2 and -50000 + 4,
    // before drawing (0, 1).
    EXPECT_EQ(std::make_pair(game.state.birdX, game.state.birdY), std::make_pair(Whole{-49998}, Whole{-49996}));
    EXPECT_EQ(std::make_pair(game.state.birdVX, game.state.birdVY), std::make_pair(Whole{0}, Whole{1}));
    EXPECT_EQ(game.random.remaining(), 0U);
}

TEST(Tick, ShowsWhatThePreviousTickLeft)
{
    // A Z press between ticks shows at the next tick, and the tick's own crawl one tick later.
    FreshGame game;
    // The tick's two bounce draws.
    game.random.add({0.0, 0.0});
    Form_KeyDown(game.state, kKeyZ, 0);

    Timer1_Timer(game.state, game.view, game.random);

    // The press moved the head to (1019, 1399) before the tick, so the tick draws it there and
    // only then crawls 15 further down.
    EXPECT_EQ(game.view.sprite(Sprite::veka).x, 1019);
    EXPECT_EQ(game.view.sprite(Sprite::veka).y, 1399);
    EXPECT_EQ(game.state.headX, 1019);
    EXPECT_EQ(game.state.headY, 1399 + 15);
}

class GameOverTest : public testing::Test {
protected:
    // The bird sits on the head's next place, with the cards of the next game scripted.
    void SetUp() override
    {
        // Score 12 means cards 1 and 2 of the current set are gone, so card 3 is next.
        game.state.score = 12;
        game.state.nextCard = 3;
        // (1000, 1416) is where the first crawl puts the head, so this tick ends the game.
        game.state.birdX = 1000;
        game.state.birdY = 1416;
        game.view.setTickPeriod(1);
        game.view.setStartButtonVisible(false);
        game.view.clearCalls();
    }

    FreshGame game;
};

TEST_F(GameOverTest, ShowsTheScoreThenStopsAndSetsUpANewGame)
{
    std::vector<std::string> seenWhileOpen;
    // Takes the call log while the message is open, to show that START and the tick are still
    // unchanged at that moment.
    game.view.onMessage([&] { seenWhileOpen = game.view.calls(); });
    game.random.addScatter({{3000, 3000}, {100, 100}, {200, 200}, {300, 300}, {400, 400}});

    Timer1_Timer(game.state, game.view, game.random);

    EXPECT_EQ(seenWhileOpen.back(), "showMessage(SCORE 12, GAME OVER)");
    const std::vector<std::string> expected{
        "setScoreText(SCORE 12)",
        "moveSprite(veka, 1000, 1400)",
        "moveSprite(veks, 1000, 1000)",
        "moveSprite(tori, 1000, 1416)",
        "showMessage(SCORE 12, GAME OVER)",
        "setStartButtonVisible(true)",
        "setTickPeriod(0)",
        "moveSprite(card(1), 3000, 3000)", "setSpriteVisible(card(1), true)",
        "moveSprite(card(2), 100, 100)", "setSpriteVisible(card(2), true)",
        "moveSprite(card(3), 200, 200)", "setSpriteVisible(card(3), true)",
        "moveSprite(card(4), 300, 300)", "setSpriteVisible(card(4), true)",
        "moveSprite(card(5), 400, 400)", "setSpriteVisible(card(5), true)",
    };
    EXPECT_EQ(game.view.calls(), expected);
    // One reseed comes from FreshGame's Form_Load and the other from the game over's new game.
    EXPECT_EQ(game.random.reseeds(), 2);
    EXPECT_EQ(playStateForTickPeriod(game.view.tickPeriod()), PlayState::Stopped);
    EXPECT_TRUE(game.view.startButtonVisible());
    EXPECT_EQ(game.state.score, 0);
    EXPECT_EQ(game.state.nextCard, 1);
    EXPECT_EQ(std::make_pair(game.state.headX, game.state.headY), std::make_pair(Whole{1000}, Whole{1400}));
    EXPECT_EQ(game.view.scoreText(), "SCORE 12") << "the label keeps the last game's score";
}

TEST_F(GameOverTest, ANewCardOneUnderTheHeadIsTakenInTheSameTick)
{
    // Card 1 of the new set lands on the reset head at (1000, 1400), so the same tick takes it:
    // the score becomes 1 and only one message appears.
    game.random.addScatter({{1000, 1400}, {100, 100}, {200, 200}, {300, 300}, {400, 400}});

    Timer1_Timer(game.state, game.view, game.random);

    EXPECT_EQ(game.view.messagesShown(), 1);
    EXPECT_EQ(game.state.score, 1);
    EXPECT_EQ(game.state.nextCard, 2);
    EXPECT_FALSE(game.view.sprite(card(1)).visible);
    EXPECT_EQ(game.view.calls().back(), "setSpriteVisible(card(1), false)");
    EXPECT_EQ(playStateForTickPeriod(game.view.tickPeriod()), PlayState::Stopped);
}

TEST(Tick, ACreepingBirdEndsALongFirstSet)
{
    // Nobody collects a card (the caterpillar shuttles up and down, clear of them all): the
    // unseen bird creeps in from far away and still ends the game.
    FreshGame game;
    game.view.onMessage([] {});
    // A seeded source gives the same long game on every run. The 200000 limit only keeps a failing
    // run from looping forever.
    SeededRandom chance{7};
    int ticks = 0;
    while (game.view.messagesShown() == 0 && ticks < 200000) {
        Timer1_Timer(game.state, game.view, chance);
        game.view.clearCalls();
        ++ticks;
    }
    EXPECT_EQ(game.view.messagesShown(), 1);
    EXPECT_FALSE(game.view.sprite(Sprite::tori).visible) << "the bird was never shown";
    EXPECT_GT(ticks, 10000) << "it needs a long way to reach the field";
}
