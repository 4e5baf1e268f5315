#pragma once

#include <jsapi.h>

// Puts the accessor properties of the armature records' fields on the
// prototypes of "BaseData", "AnimationData", "MovementData", "ContourData"
// and "TextureData". Each accessor reads or writes one field of the record
// behind the object it is used on; an object without a record raises
// "js_get_<Class>_<field> : Invalid native object." (or js_set_...).
// Numeric setters take any value through ToNumber and the number stores
// (floats to the nearest float, ints truncated toward zero).
void registerArmatureRecordProperties(JSContext* cx);
