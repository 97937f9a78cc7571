#pragma once
// The global game state that gates input and round logic in the lane and helix modes (the bridge
// mode keeps its own pause flag).
#include <cstdint>

class GameState {
public:
    enum class State : std::int32_t {
        Null = 0,
        Teaching = 1,
        Reset = 2,
        MoveCamera = 3,
        Pause = 4,
        InGame = 5,
        GameOver = 6,
        PassLevel = 7,
    };

    GameState() = delete;

    static inline State state = State::Null;
    static inline State preState = State::Null;
};
