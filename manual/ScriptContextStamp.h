#pragma once

#include "RootRegistry.h"
#include "ScriptingCore.h"

#include <type_traits>

// Remembers which script context a native holder of script values was made
// in. Once the script environment restarts or shuts down, the holder is
// stale: its cells point into a heap that is gone, so it leaves them alone
// (forgetHeapCell) and calls nothing. The host stays until its runtime is
// gone, so a holder freed while the runtime tears down is not stale yet.
class ScriptContextStamp {
public:
    ScriptContextStamp() : generation_(ScriptingCore::getInstance()->getContextGeneration()) {}

    bool isStale() const {
        ScriptingCore* host = ScriptingCore::getInstance();
        return !host->getContext() || host->getContextGeneration() != generation_;
    }

    // Lets go of a cell that a holder of this context rooted. While the
    // context lives, the root goes and the cell is emptied through its
    // barriers: the collector may still list the cell, and must not find it
    // in freed memory once the holder goes. Once the context is gone, its
    // heap went with it, and the cell is emptied without them.
    template <class T>
    void release(JS::Heap<T>& cell) const {
        if (isStale()) {
            forgetHeapCell(cell);
            return;
        }
        JSContext* cx = ScriptingCore::getInstance()->getContext();
        if constexpr (std::is_same_v<T, JSObject*>) {
            removeObjectRoot(cx, &cell);
        } else {
            removeValueRoot(cx, &cell);
        }
        cell = JS::SafelyInitialized<T>::create();
    }

private:
    unsigned int generation_;
};
