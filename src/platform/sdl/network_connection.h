// Whether the device has a network connection: on the desktop a network interface other than loopback is
// up (network_connection.cpp), in the browser the browser says it is online (web/page_network.cpp).
#pragma once

namespace platform {

bool networkConnected();

}  // namespace platform
