#pragma once

#include <cstdint>
#include <string_view>

#include "window/form_core.h"
#include "window/recording_view.h"

// A probe in front of the core, as the window tests' and the bench's: it records (and, with
// `keepLog`, logs) every call the rules make, then passes it on to the core.
class ProbeInFront : public RecordingView, public FormProbe {
public:
    explicit ProbeInFront(bool keepLog = true) : RecordingView(keepLog) {}

    View& viewFor(View& core) override
    {
        core_ = &core;
        return *this;
    }

    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override
    {
        RecordingView::moveSprite(sprite, x, y);
        core_->moveSprite(sprite, x, y);
    }
    void setSpriteVisible(Sprite sprite, bool visible) override
    {
        RecordingView::setSpriteVisible(sprite, visible);
        core_->setSpriteVisible(sprite, visible);
    }
    void setScoreText(std::string_view text) override
    {
        RecordingView::setScoreText(text);
        core_->setScoreText(text);
    }
    void setStartButtonVisible(bool visible) override
    {
        RecordingView::setStartButtonVisible(visible);
        core_->setStartButtonVisible(visible);
    }
    void setTickPeriod(int milliseconds) override
    {
        RecordingView::setTickPeriod(milliseconds);
        core_->setTickPeriod(milliseconds);
    }
    void showMessage(std::string_view text, std::string_view title) override
    {
        RecordingView::showMessage(text, title);
        core_->showMessage(text, title);
    }

private:
    View* core_ = nullptr;
};
