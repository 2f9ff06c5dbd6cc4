#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "window/form_core.h"
#include "window/recording_view.h"

// The view a probe puts in front of the core: each call the rules make is recorded, then passed on
// to the core. Given a writer, it writes each call as a line ("moveSprite(veka, 1000, 1400)")
// before the core acts on it, so a test sees a message before the window waits on it, and writes
// "message dismissed" once the message returns; the calls are then not kept.
class ViewInFront : public RecordingView {
public:
    using Writer = std::function<void(const std::string& line)>;

    explicit ViewInFront(bool keepLog = true, Writer write = {})
        : RecordingView(keepLog || static_cast<bool>(write)), write_(std::move(write))
    {
    }

    // The view the rules draw through, standing in front of `core`.
    View& inFrontOf(View& core)
    {
        core_ = &core;
        return *this;
    }

    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override
    {
        RecordingView::moveSprite(sprite, x, y);
        writeCalls();
        core_->moveSprite(sprite, x, y);
    }
    void setSpriteVisible(Sprite sprite, bool visible) override
    {
        RecordingView::setSpriteVisible(sprite, visible);
        writeCalls();
        core_->setSpriteVisible(sprite, visible);
    }
    void setScoreText(std::string_view text) override
    {
        RecordingView::setScoreText(text);
        writeCalls();
        core_->setScoreText(text);
    }
    void setStartButtonVisible(bool visible) override
    {
        RecordingView::setStartButtonVisible(visible);
        writeCalls();
        core_->setStartButtonVisible(visible);
    }
    void setTickPeriod(int milliseconds) override
    {
        RecordingView::setTickPeriod(milliseconds);
        writeCalls();
        core_->setTickPeriod(milliseconds);
    }
    void showMessage(std::string_view text, std::string_view title) override
    {
        RecordingView::showMessage(text, title);
        writeCalls();
        core_->showMessage(text, title);
        if (write_) {
            write_("message dismissed");
        }
    }

private:
    void writeCalls()
    {
        if (!write_) {
            return;
        }
        for (const std::string& call : calls()) {
            write_(call);
        }
        clearCalls();
    }

    Writer write_;
    View* core_ = nullptr;
};

// The plain probe: the view in front of the core, watching nothing else. The window tests' and
// the event-stream player's.
class ProbeInFront : public ViewInFront, public FormProbe {
public:
    using ViewInFront::ViewInFront;

    View& viewFor(View& core) override { return inFrontOf(core); }
};
