/*
 * Makes a callback proxy for each node asked for and gives it the reader's owner before returning
 * it, so the owner is set before the node is handed back.
 */
#include "JSLayerLoader.h"

#include "CCBScriptCallbackProxy.h"

#include "studio/builder/CCBReader.h"

#include <new>

JSLayerLoader* JSLayerLoader::createLoader() {
    auto* loader = new (std::nothrow) JSLayerLoader();
    if (loader) loader->autorelease();
    return loader;
}

cocos2d::Node* JSLayerLoader::createNode(cocos2d::Node*, cocosbuilder::CCBReader* reader) {
    CCBScriptCallbackProxy* proxy = CCBScriptCallbackProxy::createProxy();
    if (proxy && reader) proxy->setScriptOwnerOf(reader->getOwner());
    return proxy;
}
