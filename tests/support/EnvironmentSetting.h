#pragma once

#include <cstdlib>

// An environment setting for one test, removed when it goes; what reads it
// reads it while it lives.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~EnvironmentSetting() { ::unsetenv(name_); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* name_;
};
