/*
 * Picks the two key strings and the seed, each from its given text or else a built-in value, and
 * hashes request texts with them. Nothing is cached here: settingsFromEnvironment reads the
 * environment on each call, and deriveKey works only from the Settings it is handed.
 */
#include "ServerKeys.h"

#include "FastHash.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace serverkeys {

namespace {

// Development values, of the forms the servers use: 34 letters and digits,
// 32 upper-case hexadecimal digits, any 64-bit number.
constexpr char developmentDispatchKey[] = "DevDispatch7Key0Only4Local9Servers";
constexpr char developmentLoginKey[] = "5D3F0A9C71E24B86A0D9C3E7F1B25A64";
constexpr uint64_t developmentSeed = 0x5EED0D15A7C4E1B2ULL;

static_assert(sizeof(developmentDispatchKey) - 1 == 34, "the dispatch key has 34 characters");
static_assert(sizeof(developmentLoginKey) - 1 == 32, "the login key has 32 characters");

bool given(const char* text) { return text && *text; }

// Digits only (strtoull alone would take a sign or leading blanks).
bool parseSeed(const char* text, uint64_t* seed) {
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    // strtoull leaves errno alone on success, so an older error would otherwise make a good number
    // look out of range.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    // Text after the number is refused: for 12x, end stops at the x instead of the terminator.
    if (errno != 0 || *end != '\0') return false;
    *seed = value;
    return true;
}

} // namespace

Settings settingsFrom(const char* dispatchKey, const char* loginKey, const char* seed) {
    Settings settings;
    settings.dispatchKey = given(dispatchKey) ? dispatchKey : developmentDispatchKey;
    settings.loginKey = given(loginKey) ? loginKey : developmentLoginKey;
    settings.seed = developmentSeed;
    // A null or empty seed is not a rejection; only text that fails to parse is reported, by the
    // setting's name and not its value.
    if (given(seed) && !parseSeed(seed, &settings.seed)) {
        settings.seed = developmentSeed;
        settings.rejectedSetting = seedSetting;
    }
    return settings;
}

Settings settingsFromEnvironment() {
    return settingsFrom(std::getenv(dispatchKeySetting), std::getenv(loginKeySetting), std::getenv(seedSetting));
}

std::string deriveKey(const Settings& settings, KeyKind kind, const std::string& first, const std::string& second) {
    const std::string& key = kind == KeyKind::Dispatch ? settings.dispatchKey : settings.loginKey;
    const std::string text = first + key + second;
    return std::to_string(fasthash::fasthash64(text.data(), text.size(), settings.seed));
}

} // namespace serverkeys
