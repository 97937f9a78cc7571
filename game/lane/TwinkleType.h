#pragma once
// What a flashing hole pays when a ball drops into it.
enum class TwinkleType { ticket = 0, ball = 1, bonus = 2 };
