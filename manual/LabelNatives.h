#pragma once

#include <jsapi.h>

// The hand-written label natives: the static "createWithTTF" of "Label" and
// "setTTFConfig" of its prototype, reading a TrueType configuration object.
void registerLabelNatives(JSContext* cx);
