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
    // The run's exit code as far as the bot is concerned (a bot that checks the game fails the run on
    // what it found); 0 leaves it to the run.
    virtual int exitCode() const { return 0; }
    // The run is over (its report is about to be written).
    virtual void runEnded() {}
    // The bot's findings are replayed from a recording: a run with none asked for keeps one for it.
    virtual bool wantsRecording() const { return false; }
    // Where the run's recording goes.
    virtual void recordingTo(std::string path) { (void)path; }
};

using BotFactory = std::function<std::unique_ptr<Bot>(std::string_view argument)>;

// A factory that cannot make its bot from the argument answers `BotRegistry::refuse(why)`:
//
//     BotRegistry::add("spin", [](std::string_view argument) -> std::unique_ptr<Bot> {
//         if (!argument.empty()) return BotRegistry::refuse("--autoplay spin takes no argument");
//         return std::make_unique<SpinBot>();
//     });
//
// `check` runs the factory once and throws the bot away, so a command line can refuse a bad plan
// with its other arguments, before anything starts; `create` logs the refusal as an error.
class BotRegistry {
public:
    // `name` is the part of the plan before the first ':'; the rest is the argument. A plan that ends
    // in ':' has an empty argument, which no factory is asked to read.
    static void add(std::string name, BotFactory factory);
    static std::unique_ptr<Bot> create(std::string_view plan);
    static bool knows(std::string_view plan);
    // The same, with the reason there is no bot in `why` instead of the log.
    static std::unique_ptr<Bot> create(std::string_view plan, std::string& why);
    // Why `plan` makes no bot ("" when it makes one); logs nothing.
    static std::string check(std::string_view plan);
    // What a factory answers for an argument it cannot read.
    static std::unique_ptr<Bot> refuse(std::string why);
};

}  // namespace vt
