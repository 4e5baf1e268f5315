#pragma once

#include <cstdlib>
#include <string>

// Trusts the authority in the PEM file (ENGINE_TLS_CA_FILE; none but the
// system's for no file) while it lives.
class TrustedAuthority {
public:
    explicit TrustedAuthority(const std::string& file) {
        if (file.empty()) unsetenv(name);
        else setenv(name, file.c_str(), 1);
    }
    ~TrustedAuthority() { unsetenv(name); }
    TrustedAuthority(const TrustedAuthority&) = delete;
    TrustedAuthority& operator=(const TrustedAuthority&) = delete;

private:
    static constexpr char name[] = "ENGINE_TLS_CA_FILE";
};
