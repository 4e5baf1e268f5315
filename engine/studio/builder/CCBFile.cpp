/*
 * Creates the placeholder autoreleased, so whoever wants to keep it must retain it.
 */
#include "studio/builder/CCBFile.h"

namespace cocosbuilder {

CCBFile* CCBFile::create() {
    auto* file = new CCBFile();
    file->autorelease();
    return file;
}

} // namespace cocosbuilder
