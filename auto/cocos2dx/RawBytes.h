#pragma once

// A parameter that no script value converts to (pixel bytes, mipmap
// records): a wrapper with one converts its other arguments and then fails
// with "Error processing arguments", never calling the engine.

#include "BindingArguments.h"

namespace jsb {

struct RawBytes {};

template <>
struct Argument<RawBytes> {
    using Stored = RawBytes;
    static Converted convert(const CallContext&, JS::HandleValue, Stored&) { return Converted::Failed; }
    static RawBytes pass(const Stored& stored) { return stored; }
};

} // namespace jsb
