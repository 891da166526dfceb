/*
 * Holds the table of script commands and the handlers its rows point to. The line reader checks a
 * line against its row first, so a handler indexes its arguments without looking at how many there
 * are. Handlers keep nothing between calls: they act on the game and the headless platform through
 * the driver. Some only change what a later frame will see, others run frames themselves, so the
 * order of lines in a script matters.
 */
#include "app/script_commands.h"

#include "app/script_driver.h"
#include "platform/system_clock.h"

namespace starreef {

namespace {

using platform::PointerEvent;
using Kind = ArgumentKind;

// The event type is a template argument so that each use is a plain function that fits
// ScriptHandler. It only queues: several pointer lines in a row reach the game together in the
// next frame.
template <PointerEvent::Type type>
std::string pointerEvent(ScriptDriver& d, const ArgumentValues& a) {
    d.queue(type, a[0].number, a[1].number);
    return "";
}

std::string frames(ScriptDriver& d, const ArgumentValues& a) {
    for (long long i = 0; i < a[0].whole; ++i) d.frame();
    return "";
}

std::string tap(ScriptDriver& d, const ArgumentValues& a) {
    d.tap(a[0].number, a[1].number);
    return "";
}

std::string tapKind(ScriptDriver& d, const ArgumentValues& a) {
    const std::string& kind = a[0].text;
    // An optional argument left out still has its entry, with `given` false, so the index falls
    // back to 0.
    const long long index = a[1].given ? a[1].whole : 0;
    const auto list = d.session().engine().scene().all(kind);
    // With two entities the indexes 0 and 1 pass and 2 is refused. The count kind has already
    // ruled out negative numbers, so the cast below keeps the value.
    if (index >= static_cast<long long>(list.size())) return "no entity " + kind + " number " + std::to_string(index);
    const engine::Rect b = list[static_cast<std::size_t>(index)]->bounds();
    // The middle of the box: edges at 100 and 140 give 120. The point is worked out before the
    // tap's two frames run, so press and release land on the same spot even if the entity moves in
    // between.
    d.tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    return "";
}

std::string drag(ScriptDriver& d, const ArgumentValues& a) {
    d.drag(a[0].number, a[1].number, a[2].number, a[3].number, a[4].whole);
    return "";
}

std::string clock(ScriptDriver& d, const ArgumentValues& a) {
    auto& clock = d.platform().clock;
    // `moment` is filled only for a local time; for "+S" it is empty and the seconds are in
    // `number`.
    if (a[0].moment) {
        clock.set(*a[0].moment);
    } else {
        // The new time is tested before the clock moves, so a refused line leaves it where it was.
        if (!platform::clockCanShow(clock.now() + a[0].number))
            return "clock " + a[0].text + " goes past the years the clock can show";
        clock.advance(a[0].number);
    }
    return "";
}

// No frame runs here: the flush writes what was already waiting, and anything the game does about
// the pause comes with a later frame.
std::string pause(ScriptDriver& d, const ArgumentValues&) {
    d.platform().device.pauseReported = true;
    // As in the window: the application may not come back, so everything saved goes to the disk.
    d.platform().storage.flush();
    return "";
}

std::string network(ScriptDriver& d, const ArgumentValues& a) {
    // Both are set together so that what the device reports and what the requests meet agree. The
    // onOff kind lets only "on" and "off" through, so anything else here means off.
    d.platform().device.network = d.platform().http.network = a[0].text == "on";
    return "";
}

// The text may be empty, as the rest kind accepts a line with nothing after the command.
std::string text(ScriptDriver& d, const ArgumentValues& a) {
    return d.platform().textInput.confirm(a[0].text) ? "" : "no text-input dialog is open";
}

std::string textCancel(ScriptDriver& d, const ArgumentValues&) {
    return d.platform().textInput.cancel() ? "" : "no text-input dialog is open";
}

std::string waitHttp(ScriptDriver& d, const ArgumentValues& a) {
    // The default must stay in step with the help line in the table below.
    d.waitHttp(a[0].given ? a[0].number : 10);
    return "";
}

std::string screenshot(ScriptDriver& d, const ArgumentValues& a) {
    return d.screenshot(a[0].text) ? "" : "could not write " + a[0].text;
}

std::string dump(ScriptDriver& d, const ArgumentValues& a) {
    return d.dump(a[0].text) ? "" : "could not write " + a[0].text;
}

}  // namespace

// readScriptLine cuts the name and one space off the front of this text for its messages, so the
// arguments must go on following in that form.
std::string ScriptCommand::usage() const {
    std::string text = name;
    for (const ScriptArgument& a : arguments) text += " " + (a.optional ? "[" + a.name + "]" : a.name);
    return text;
}

// The table is built on the first call and lives until the program ends, so the pointers to its
// rows that readScriptLine hands out stay valid.
const std::vector<ScriptCommand>& scriptCommands() {
    const ScriptArgument x{"X", Kind::number}, y{"Y", Kind::number};
    static const std::vector<ScriptCommand> commands{
        {"frames", {{"N", Kind::count}}, frames,
         "run N frames; what they saved is on the disk before the next command"},
        {"press", {x, y}, pointerEvent<PointerEvent::Type::press>, "press the pointer there, taken by the next frame"},
        {"release", {x, y}, pointerEvent<PointerEvent::Type::release>,
         "release the pointer there, taken by the next frame"},
        {"move", {x, y}, pointerEvent<PointerEvent::Type::move>, "move the pointer there, taken by the next frame"},
        {"tap", {x, y}, tap, "press, one frame, release, one frame"},
        {"tap-kind", {{"KIND", Kind::word}, {"I", Kind::count, true}}, tapKind,
         "`tap` at the centre of the bounding box of the I-th live entity of KIND (creation order, from 0)"},
        {"drag",
         {{"X1", Kind::number}, {"Y1", Kind::number}, {"X2", Kind::number}, {"Y2", Kind::number}, {"N", Kind::steps}},
         drag, "press at the first point, move to the second over N frames, release"},
        {"clock", {{"+S|YYYY-MM-DDTHH:MM:SS", Kind::clockSetting}}, clock,
         "move the wall clock on by S seconds, or set it to a local time, without running frames"},
        {"pause", {}, pause, "the platform reports the application paused (one report); everything waiting is written"},
        {"network", {{"on|off", Kind::onOff}}, network, "what the platform says of the network connection"},
        {"text", {{"WORDS…", Kind::rest}}, text, "confirm the open text-input dialog with the rest of the line"},
        {"text-cancel", {}, textCancel, "cancel the open text-input dialog"},
        {"wait-http", {{"S", Kind::seconds, true}}, waitHttp,
         "run frames until no ranking request is in flight and one more frame has started none, at most S seconds "
         "of real time (default 10)"},
        {"screenshot", {{"FILE", Kind::word}}, screenshot,
         "a PNG of the scene as it stands, drawn by the real renderer in software; it runs no frame"},
        {"dump", {{"FILE|-", Kind::word}}, dump,
         "a JSON snapshot of the game state, the entities and what the platform saw, to a file or (`-`) to standard "
         "output"},
    };
    return commands;
}

}  // namespace starreef
