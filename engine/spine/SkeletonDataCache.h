#pragma once

#include "spine/SkeletonData.h"

#include <memory>
#include <string>

namespace spine {

// Skeleton data by (skeleton file, atlas file, scale), shared by every
// skeleton made from them while one lives; loaded again after the last goes.
// A file that does not load gives null after one log line naming the file
// and the reason.
std::shared_ptr<spSkeletonData> loadSkeletonData(const std::string& skeletonDataFile, const std::string& atlasFile,
                                                 float scale);

} // namespace spine
