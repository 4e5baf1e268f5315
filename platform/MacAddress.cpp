/*
 * Picks one hardware address for the machine and formats it as text. Listing, choosing and
 * formatting are separate steps, so the choice depends only on the list it is given; with no
 * suitable adapter the text is empty.
 */
#include "MacAddress.h"

#include <algorithm>
#include <cstdio>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

namespace platform {

std::vector<AdapterAddress> listAdapterAddresses() {
    std::vector<AdapterAddress> adapters;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return adapters;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // The reported length can exceed the eight bytes the structure holds, as with 20-byte
        // InfiniBand addresses, so it is capped.
        const size_t length = std::min<size_t>(link->sll_halen, sizeof(link->sll_addr));
        AdapterAddress adapter;
        adapter.index = static_cast<unsigned int>(link->sll_ifindex);
        adapter.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        adapter.bytes.assign(link->sll_addr, link->sll_addr + length);
        adapters.push_back(std::move(adapter));
    }
    ::freeifaddrs(list);
    return adapters;
}

std::vector<uint8_t> chooseMacAddress(const std::vector<AdapterAddress>& adapters) {
    const AdapterAddress* chosen = nullptr;
    for (const AdapterAddress& adapter : adapters) {
        // Also true for an adapter with no bytes at all, which is skipped likewise.
        const bool allZero = std::all_of(adapter.bytes.begin(), adapter.bytes.end(), [](uint8_t b) { return b == 0; });
        if (adapter.loopback || allZero) continue;
        // The lowest index wins whatever the list order: of 3 and 2, 2 is taken.
        if (!chosen || adapter.index < chosen->index) chosen = &adapter;
    }
    return chosen ? chosen->bytes : std::vector<uint8_t>{};
}

std::string formatMacAddress(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Two digits and the terminating zero; bytes 2 and 10 become "02-0A".
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02X", bytes[i]);
        if (i > 0) text += '-';
        text += pair;
    }
    return text;
}

std::string machineMacAddressText() { return formatMacAddress(chooseMacAddress(listAdapterAddresses())); }

} // namespace platform
