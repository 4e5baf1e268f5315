#pragma once

// Headers that nearly every binding unit includes; compiled once per target.
#include <jsapi.h>
#include <jsfriendapi.h>
#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/experimental/TypedData.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <js/experimental/JSStencil.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cocos2d.h"
