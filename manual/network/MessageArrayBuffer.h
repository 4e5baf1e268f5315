#pragma once

#include "base/MallocBuffer.h"

#include <jsapi.h>

// An ArrayBuffer holding a received message's bytes in their own memory,
// without a copy; the buffer is empty after (null, with the memory freed,
// when the ArrayBuffer cannot be made). Memory of a long message is lent:
// it goes back to the network client for a later message once the
// ArrayBuffer is collected.
JSObject* newMessageArrayBuffer(JSContext* cx, cocos2d::MallocBuffer& bytes);
