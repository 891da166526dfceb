#include "platform/web/web_text_field.h"

#include "platform/sdl/sdl_text_input.h"
#include "platform/web/page_text.h"
#include "platform/web/text_edit.h"

#include <emscripten.h>

namespace platform {

namespace {

EM_JS(void, showField, (const char* text), { Module.starreefField.show(UTF8ToString(text)); });
EM_JS(void, hideField, (), { Module.starreefField.hide(); });
EM_JS(void, setField, (const char* text), { Module.starreefField.set(UTF8ToString(text)); });
EM_JS(char*, fieldText, (), { return Module.starreefText(Module.starreefField.value); });
// 1 for Enter, 2 for Escape, 0 for neither; taken once.
EM_JS(int, takeFieldKey, (), {
    var f = Module.starreefField;
    var key = f.enter ? 1 : f.escape ? 2 : 0;
    f.enter = f.escape = false;
    return key;
});

}  // namespace

void WebTextField::update() {
    if (box_.active() != open_) {
        open_ = box_.active();
        shown_ = box_.typed();
        if (open_) showField(shown_.c_str());
        else hideField();
    }
    if (!open_) return;
    const std::string now = takePageText(fieldText());
    if (now != shown_) {
        const TextEdit edit = editBetween(box_.typed(), now);
        for (std::size_t i = 0; i < edit.backspaces; ++i) box_.backspace();
        box_.type(edit.typed);
    }
    // The box may have refused some of it (control characters, too long): the field shows what it holds.
    shown_ = box_.typed();
    if (shown_ != now) setField(shown_.c_str());
    switch (takeFieldKey()) {
        case 1: box_.confirm(); break;
        case 2: box_.cancel(); break;
        default: break;
    }
}

}  // namespace platform
