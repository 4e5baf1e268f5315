#pragma once

#include "ScriptingCore.h"

// Remembers which script context a native holder of script values was made
// in. Once the script environment restarts, the holder is stale: its cells
// point into a heap that is gone, so it leaves them alone (forgetHeapCell)
// and calls nothing.
class ScriptContextStamp {
public:
    ScriptContextStamp() : generation_(ScriptingCore::getInstance()->getContextGeneration()) {}

    bool isStale() const {
        ScriptingCore* host = ScriptingCore::getInstance();
        return !host->getContext() || host->getContextGeneration() != generation_;
    }

private:
    unsigned int generation_;
};
