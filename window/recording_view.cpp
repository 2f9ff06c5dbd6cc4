/*
 * Keeps what each View call would put on a screen: sprite places and visibility, score text, start
 * button, tick period and a count of messages; with logging on, it also appends the call as text
 * with its arguments.
 */
#include "window/recording_view.h"

void RecordingView::log(std::string call)
{
    // log checks keepLog_ itself, so the callers' own checks only spare building the string.
    if (keepLog_) {
        calls_.push_back(std::move(call));
    }
}

void RecordingView::moveSprite(Sprite which, std::int64_t x, std::int64_t y)
{
    auto& shown = sprites_[static_cast<std::size_t>(spriteIndex(which))];
    shown.x = x;
    shown.y = y;
    if (keepLog_) {
        log("moveSprite(" + std::string(spriteName(which)) + ", " + std::to_string(x) + ", " + std::to_string(y) + ")");
    }
}

void RecordingView::setSpriteVisible(Sprite which, bool visible)
{
    sprites_[static_cast<std::size_t>(spriteIndex(which))].visible = visible;
    if (keepLog_) {
        log("setSpriteVisible(" + std::string(spriteName(which)) + ", " + (visible ? "true" : "false") + ")");
    }
}

void RecordingView::setScoreText(std::string_view text)
{
    scoreText_ = text;
    if (keepLog_) {
        log("setScoreText(" + scoreText_ + ")");
    }
}

void RecordingView::setStartButtonVisible(bool visible)
{
    startButtonVisible_ = visible;
    if (keepLog_) {
        log(std::string("setStartButtonVisible(") + (visible ? "true" : "false") + ")");
    }
}

void RecordingView::setTickPeriod(int milliseconds)
{
    tickPeriod_ = milliseconds;
    if (keepLog_) {
        log("setTickPeriod(" + std::to_string(milliseconds) + ")");
    }
}

void RecordingView::showMessage(std::string_view text, std::string_view title)
{
    ++messagesShown_;
    if (keepLog_) {
        log("showMessage(" + std::string(text) + ", " + std::string(title) + ")");
    }
    // Runs after the count and the log line, so the callback already sees this message counted; an
    // empty callback is skipped.
    if (whileMessageOpen_) {
        whileMessageOpen_();
    }
}
