#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "script/ScriptSupport.h"

#include <cassert>

namespace cocos2d {

Ref::~Ref() {
    if (ScriptEngineProtocol* engine = ScriptEngineManager::installedEngine()) {
        engine->unbindNativeObject(this);
    }
}

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a released object");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace cocos2d
