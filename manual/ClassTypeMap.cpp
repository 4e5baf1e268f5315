#include "ClassTypeMap.h"

ClassTypeMap classTypeMap;
