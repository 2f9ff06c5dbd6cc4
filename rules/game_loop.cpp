#include "rules/game_loop.h"

#include "rules/bird.h"
#include "rules/cards.h"
#include "rules/caterpillar.h"
#include "rules/new_game.h"

std::string scoreText(Whole score) { return "SCORE " + std::to_string(score); }

void Command1_Click(View& view)
{
    view.setTickPeriod(kRunningTickPeriod);
    view.setStartButtonVisible(false);
}

void Timer1_Timer(GameState& state, View& view, RandomSource& random)
{
    // The screen shows what the previous tick left; this tick's moves appear on the next one.
    view.setScoreText(scoreText(state.score));
    view.moveSprite(Sprite::veka, state.headX, state.headY);
    view.moveSprite(Sprite::veks, state.tailX, state.tailY);
    view.moveSprite(Sprite::tori, state.birdX, state.birdY);
    moveBird(state);
    crawl(state);
    bounceBird(state, random);
    reenterWalls(state);
    if (birdHitsHead(state)) {
        gameOver(state, view, random);
    }
    // Runs on the new game's state too: a card 1 scattered under the head is taken at once.
    pickUpCard(state, view, random);
}

void gameOver(GameState& state, View& view, RandomSource& random)
{
    view.showMessage(scoreText(state.score), "GAME OVER");
    view.setStartButtonVisible(true);
    view.setTickPeriod(0);
    Form_Load(state, view, random);
}
