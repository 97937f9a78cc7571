#pragma once
// A bot plays through simulated input only: it looks at the scene (where buttons are drawn, where the
// ball is) and feeds touches as a finger would. The game registers its bots by plan name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vt {

class Bot {
public:
    virtual ~Bot() = default;
    // Called before every frame; feeds input for that frame.
    virtual void beforeFrame() = 0;
    // The plan is complete.
    virtual bool finished() const = 0;
    // Simulated real time (unscaled) at which the bot last saw its plan move on; a bot that sees no
    // progress for 60 s is stuck.
    virtual double lastProgressTime() const = 0;
    // Why it is stuck or what it is doing, for the log.
    virtual std::string status() const { return {}; }
};

using BotFactory = std::function<std::unique_ptr<Bot>(std::string_view argument)>;

class BotRegistry {
public:
    // `name` is the part of the plan before the first ':'; the rest is the argument.
    static void add(std::string name, BotFactory factory);
    static std::unique_ptr<Bot> create(std::string_view plan);
    static bool knows(std::string_view plan);
};

}  // namespace vt
