#include "platform/sdl/network_connection.h"

#include <emscripten.h>

namespace platform {

namespace {

EM_JS(int, online, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

// A browser lists no network interfaces: its online state is what it knows of the connection.
bool networkConnected() { return online() != 0; }

}  // namespace platform
