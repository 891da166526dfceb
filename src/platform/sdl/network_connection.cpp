/*
 * Looks through the system's interface addresses for an IPv4 or IPv6 one, sending nothing over the
 * network.
 */
#include "platform/sdl/network_connection.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

bool networkConnected() {
    bool up = false;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An entry may have no address, so this test must precede reading its family.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace platform
