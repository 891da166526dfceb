// The page's side of the browser platform, run before the game's main(). What tests and measurements may
// watch is in window.starreefPage: frames (game frames run), shown (frames drawn), firstShownMs (when the
// first was drawn, from the navigation's start) and ask(question) (web_page.h).
(function () {
  var page = window.starreefPage = window.starreefPage || {frames: 0, shown: 0};

  // A UTF-8 copy of a string in the game's memory, freed by the game; null stays null.
  Module.starreefText = function (text) {
    if (text === null || text === undefined) return 0;
    text = String(text);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  };

  // Asks the game (web_page.h): the answer's text.
  page.ask = function (question) {
    var q = Module.starreefText(question);
    var a = Module._starreef_page_question(q);
    _free(q);
    var answer = UTF8ToString(a);
    _free(a);
    return answer;
  };

  // Sound may start only after the player's first gesture; a tap's touchend (not its touchstart) counts.
  var resumeAudio = function () {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  };
  ['pointerup', 'touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });

  // The page going out of sight is the application's pause, coming back its resume; closing it saves too.
  var visibility = function (hidden) {
    if (Module._starreef_page_visibility) Module._starreef_page_visibility(hidden ? 1 : 0);
  };
  document.addEventListener('visibilitychange', function () { visibility(document.hidden); });
  window.addEventListener('pagehide', function () { visibility(true); });
  window.addEventListener('pageshow', function (e) { if (e.persisted) visibility(document.hidden); });

  // The text box's field: visually hidden, focused while the game's text box is open, so that phones show
  // their keyboard. What it holds is read by the game every frame; Enter (a phone's Go) and Escape too.
  var field = {open: false, value: '', enter: false, escape: false};
  Module.starreefField = field;
  var input = function () { return document.getElementById('text-field'); };
  field.show = function (text) {
    var el = input();
    field.open = true;
    field.value = text;
    field.enter = field.escape = false;
    if (!el) return;
    el.value = text;
    el.focus({preventScroll: true});
  };
  field.hide = function () {
    var el = input();
    field.open = false;
    if (el) { el.value = ''; el.blur(); }
  };
  field.set = function (text) {
    field.value = text;
    var el = input();
    if (el) el.value = text;
  };
  var wire = function () {
    var el = input(), form = document.getElementById('text-form');
    if (!el || !form) return;
    el.addEventListener('input', function () { field.value = el.value; });
    form.addEventListener('submit', function (e) { e.preventDefault(); field.value = el.value; field.enter = true; });
    el.addEventListener('keydown', function (e) {
      if (e.key === 'Escape') { e.preventDefault(); field.escape = true; }
    });
    // A tap on the game while the box is open gives the field its focus back (iOS shows the keyboard only
    // for a focus made during a tap).
    var refocus = function () { if (field.open && document.activeElement !== el) el.focus({preventScroll: true}); };
    var canvas = document.getElementById('canvas');
    if (canvas) {
      canvas.addEventListener('touchend', refocus);
      canvas.addEventListener('mouseup', refocus);
    }
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wire);
  else wire();
})();
