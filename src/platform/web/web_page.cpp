/*
 * Connects the game and its page in both directions. The game leaves callbacks in function-local
 * statics, which the animation frames and the two exported functions look up at each call; with
 * none set, they do nothing or answer with an empty text. The other way, small page functions
 * report frame counts, show messages and open addresses.
 */
#include "platform/web/web_page.h"

#include "platform/web/frame_pacer.h"
#include "platform/web/page_text.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {

std::function<void(int)>& frameCallback() {
    static std::function<void(int)> callback;
    return callback;
}

std::function<void(bool)>& visibilityCallback() {
    static std::function<void(bool)> callback;
    return callback;
}

std::function<std::string(const std::string&)>& questionCallback() {
    static std::function<std::string(const std::string&)> callback;
    return callback;
}

void animationFrame() {
    // Kept between calls, since it remembers when the next game frame is due. On a 120 Hz display
    // about every second animation frame finds none due and leaves the game alone.
    static FramePacer pacer;
    const int due = pacer.due(emscripten_get_now());
    if (due > 0 && frameCallback()) frameCallback()(due);
}

EM_JS(char*, folderAddress, (), { return Module.starreefText(new URL('.', location.href).href); });

EM_JS(void, setFrames, (double run, double shown), {
    var page = window.starreefPage;
    if (shown > 0 && !page.firstShownMs) page.firstShownMs = performance.now();  // since the navigation began
    page.frames = run;
    page.shown = shown;
});

// alert() holds up the script that calls it, so it runs from a timer, after the calling code has
// returned to the browser.
EM_JS(void, pageMessage, (const char* text), {
    var message = UTF8ToString(text);
    console.warn('Star Reef: ' + message);
    setTimeout(function () { alert(message); }, 0);
});

// No base is given, so a relative address such as "help.html" fails to parse and returns 0. A 1
// means the address was accepted, not that a window opened.
EM_JS(int, openAddress, (const char* address), {
    var url;
    try { url = new URL(UTF8ToString(address)); } catch (e) { return 0; }
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return 0;
    window.open(url.href, '_blank', 'noopener');
    return 1;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void starreef_page_visibility(int hidden) {
    if (visibilityCallback()) visibilityCallback()(hidden != 0);
}

// The answer, in memory the page frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* starreef_page_question(const char* question) {
    const std::string answer = questionCallback() ? questionCallback()(question) : std::string();
    // The extra byte holds the closing zero, so even an empty answer is an allocated text; null
    // means that malloc failed.
    char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
    if (copy) std::memcpy(copy, answer.c_str(), answer.size() + 1);
    return copy;
}

void runOnAnimationFrames(std::function<void(int)> frames) {
    frameCallback() = std::move(frames);
    // Frames come from requestAnimationFrame (fps 0); main() returns without unwinding what it made.
    emscripten_set_main_loop(animationFrame, 0, false);
}

void onPageVisibility(std::function<void(bool)> changed) { visibilityCallback() = std::move(changed); }

void onPageQuestion(std::function<std::string(const std::string&)> answer) {
    questionCallback() = std::move(answer);
}

std::string pageFolderAddress() { return takePageText(folderAddress()); }

void reportFrames(long framesRun, long framesShown) {
    setFrames(static_cast<double>(framesRun), static_cast<double>(framesShown));
}

void showPageMessage(const std::string& text) { pageMessage(text.c_str()); }

bool openPageAddress(const std::string& url) { return openAddress(url.c_str()) != 0; }

}  // namespace platform
