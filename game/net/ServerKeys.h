#pragma once

#include <cstdint>
#include <string>

// The keys that scripts attach to their server requests: a 64-bit fast hash,
// under a seed, of the request's two texts around a key string. The key
// strings and the seed are secrets shared with the servers. They come from
// the environment; the built-in values are for development servers only.
// Nothing here ever prints them.
namespace serverkeys {

constexpr char dispatchKeySetting[] = "XJUTIL_DISPATCH_KEY";
constexpr char loginKeySetting[] = "XJUTIL_LOGIN_KEY";
constexpr char seedSetting[] = "XJUTIL_KEY_SEED";

enum class KeyKind { Dispatch, Login };

struct Settings {
    std::string dispatchKey;
    std::string loginKey;
    uint64_t seed = 0;
    // The name of a setting whose value could not be used (its built-in
    // value stands instead), or null.
    const char* rejectedSetting = nullptr;
};

// The settings from the given texts: a null or empty text keeps the
// built-in value; the seed is an unsigned 64-bit number, decimal or 0x hex.
Settings settingsFrom(const char* dispatchKey, const char* loginKey, const char* seed);
Settings settingsFromEnvironment();

// The decimal text of fasthash64(first + key + second) under the seed.
std::string deriveKey(const Settings& settings, KeyKind kind, const std::string& first, const std::string& second);

} // namespace serverkeys
