#pragma once
// Plays bots one after another: the next starts on the frame after the one before has finished.
#include <memory>
#include <vector>

#include "engine/platform/Bot.h"

class BotSequence final : public vt::Bot {
public:
    explicit BotSequence(std::vector<std::unique_ptr<vt::Bot>> bots) : bots_(std::move(bots)) {}

    void beforeFrame() override {
        while (next_ < bots_.size() && bots_[next_]->finished()) ++next_;
        if (next_ < bots_.size()) bots_[next_]->beforeFrame();
    }
    bool finished() const override { return next_ >= bots_.size() || (next_ + 1 == bots_.size() && bots_[next_]->finished()); }
    double lastProgressTime() const override { return next_ < bots_.size() ? bots_[next_]->lastProgressTime() : 0.0; }
    std::string status() const override { return next_ < bots_.size() ? bots_[next_]->status() : std::string(); }

private:
    std::vector<std::unique_ptr<vt::Bot>> bots_;
    std::size_t next_ = 0;
};
