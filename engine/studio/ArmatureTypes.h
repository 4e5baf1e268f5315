#pragma once

// The classes of the armature module, for code that reaches all of them.

#include "studio/armature/Armature.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/ArmatureDataManager.h"
#include "studio/armature/ArmatureRecords.h"
#include "studio/armature/BatchNode.h"
#include "studio/armature/Bone.h"
#include "studio/armature/ColliderDetector.h"
#include "studio/armature/DisplayManager.h"
#include "studio/armature/ProcessBase.h"
#include "studio/armature/Skin.h"
#include "studio/armature/Tween.h"
