#pragma once

// What the fuzz targets that run scripts share: the script host for the
// whole run in a game folder holding main.js (it ends with the run, so the
// engine's memory goes back before the leak check), and the switch that
// turns libFuzzer's per-input leak check off (SpiderMonkey holds pointers in
// forms the leak checker cannot follow; the corpus replay checks for leaks
// when the run ends, after the host has gone).
#include "FuzzGameFolder.h"
#include "ScriptingCore.h"

#include <cstring>
#include <initializer_list>
#include <vector>

struct FuzzScriptHost {
    FuzzScriptHost(const char* mainSource, std::initializer_list<RegistrationFunction> registrations) {
        game.write("main.js", reinterpret_cast<const uint8_t*>(mainSource), std::strlen(mainSource));
        for (auto registration : registrations) host->addRegisterFunction(registration);
        host->startHost();
    }
    ~FuzzScriptHost() { delete host; }

    FuzzGameFolder game;
    ScriptingCore* host = ScriptingCore::getInstance();
};

#define FUZZ_WITHOUT_LEAK_CHECK_PER_INPUT                                                                 \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {                                      \
        static char noLeakCheck[] = "-detect_leaks=0";                                                   \
        static std::vector<char*> arguments(*argv, *argv + *argc);                                       \
        arguments.insert(arguments.begin() + 1, noLeakCheck);                                            \
        arguments.push_back(nullptr);                                                                    \
        *argc = int(arguments.size() - 1);                                                               \
        *argv = arguments.data();                                                                        \
        return 0;                                                                                        \
    }
