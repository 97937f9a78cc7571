#pragma once
// In the browser the page owns the frame loop: the game hands it a frame function and returns to the
// browser after every frame, so the page stays responsive and the display paces the game.
#include <functional>
#include <string>

namespace vt::browser {

// Calls `frame` once per display frame until it returns false, then `done` once. With
// `asFastAsPossible` (a run with no window) frames follow each other as soon as the page has
// handled its events. Returns at once: the page runs the game from then on.
void runFrames(std::function<bool()> frame, std::function<void()> done, bool asFastAsPossible);

// Writes the files of `folder` to the browser's lasting storage when the page keeps it there (its
// IndexedDB mount); the next frame does not start before they are written, so a closed tab loses
// nothing the game has stored.
void persistBeforeNextFrame(const std::string& folder);

// Tells the page (its Module.vantrelEvent, if it has one) that something happened: a kind and a JSON
// text.
void notifyPage(const char* kind, const std::string& json);

}  // namespace vt::browser
