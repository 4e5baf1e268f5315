/*
 * Creates the object in the host global's realm, then pairs and roots it; a failed creation
 * returns null before either happens.
 */
#include "ScriptProxies.h"

#include "RootRegistry.h"
#include "ScriptingCore.h"

ProxyRecord* makeScriptProxy(JSContext* cx, void* native, cocos2d::Ref* ref, const ClassRecord& cls) {
    JS::RootedObject global(cx, ScriptingCore::getInstance()->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedObject object(cx, newObjectOfClass(cx, cls));
    if (!object) return nullptr;
    ProxyRecord* record = jsb_add_proxy_pair(native, object);
    record->ref = ref;
    addObjectRoot(cx, &record->object);
    return record;
}
