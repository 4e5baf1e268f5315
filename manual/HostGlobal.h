#pragma once

#include <jsapi.h>

// The class of the host's global objects.
extern const JSClass hostGlobalClass;

// Trusted principals and the security callbacks (eval and the Function
// constructor always allowed) for a new context.
void installHostSecurity(JSContext* cx);
