#include "XMLHTTPRequest.h"

void XMLHttpRequest_registerAll(JSContext* cx, JS::HandleObject global) {}
