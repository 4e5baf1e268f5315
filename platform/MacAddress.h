#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The link-layer address of one network adapter.
struct AdapterAddress {
    unsigned int index = 0;
    bool loopback = false;
    std::vector<uint8_t> bytes;
};

// The adapters of the machine that have a link-layer address.
std::vector<AdapterAddress> listAdapterAddresses();

// The address of the first non-loopback adapter (lowest index first) whose
// address is not all zeros; empty when there is none.
std::vector<uint8_t> chooseMacAddress(const std::vector<AdapterAddress>& adapters);

// Each byte as two upper-case hexadecimal digits, joined by '-'.
std::string formatMacAddress(const std::vector<uint8_t>& bytes);

// The machine's MAC address as text ("00-1A-2B-3C-4D-5E"), or "" when no
// adapter qualifies.
std::string machineMacAddressText();

} // namespace platform
