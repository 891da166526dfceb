// The page the game runs in: its animation frames, its visibility, its address.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Calls `frames(n)` from the browser's animation frames whenever n > 0 game frames are due (60 a second,
// whatever the display's rate), for as long as the page lives. Returns at once; the caller's main() may end,
// and everything the callback uses must outlive it (the heap, not main's stack).
void runOnAnimationFrames(std::function<void(int frames)> frames);

// Called with true when the page goes out of sight or is closed, with false when it is seen again.
void onPageVisibility(std::function<void(bool hidden)> changed);

// The address of the page's own folder ("https://host/game/"), ending in "/".
std::string pageFolderAddress();

// What the page shows its watchers (window.starreefPage): game frames run and frames drawn so far.
void reportFrames(long framesRun, long framesShown);

// What the page's scripts may ask the game (window.starreefPage.ask(question), for tests and measurements):
// `answer` gets the question and returns the answer's text.
void onPageQuestion(std::function<std::string(const std::string& question)> answer);

// A message for the player, shown without stopping the game's loop; also on the browser's console.
void showPageMessage(const std::string& text);

// Opens an http(s) address in a new browsing context; false for any other address.
bool openPageAddress(const std::string& url);

}  // namespace platform
