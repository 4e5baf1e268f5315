// "_Reader": the reader of builder files, the lists of what a file's owner
// connects, and the resolution scale.
#include "auto/builder/BuilderClasses.h"

#include "2d/Node.h"
#include "studio/builder/CCBReader.h"

using cocosbuilder::CCBReader;
using namespace jsb;

constexpr char js_cocos2dx_builder_CCBReader_rootName[] = "cocosbuilder::CCBReader";

#define JSB_BUILDER_READER_ROW(member, F) \
    F(#member, js_cocos2dx_builder_CCBReader_##member, (Method<&CCBReader::member>))

#define JSB_BUILDER_READER_FUNCTIONS(F)                     \
    JSB_BUILDER_READER_ROW(getAnimationManager, F)          \
    JSB_BUILDER_READER_ROW(setAnimationManager, F)          \
    JSB_BUILDER_READER_ROW(addOwnerOutletName, F)           \
    JSB_BUILDER_READER_ROW(getOwnerCallbackNames, F)        \
    JSB_BUILDER_READER_ROW(addDocumentCallbackControlEvents, F) \
    JSB_BUILDER_READER_ROW(setCCBRootPath, F)               \
    JSB_BUILDER_READER_ROW(addOwnerOutletNode, F)           \
    JSB_BUILDER_READER_ROW(getOwnerCallbackNodes, F)        \
    JSB_BUILDER_READER_ROW(readSoundKeyframesForSeq, F)     \
    JSB_BUILDER_READER_ROW(getCCBRootPath, F)               \
    JSB_BUILDER_READER_ROW(getOwnerCallbackControlEvents, F) \
    JSB_BUILDER_READER_ROW(getOwnerOutletNodes, F)          \
    JSB_BUILDER_READER_ROW(readUTF8, F)                     \
    JSB_BUILDER_READER_ROW(addOwnerCallbackControlEvents, F) \
    JSB_BUILDER_READER_ROW(getOwnerOutletNames, F)          \
    JSB_BUILDER_READER_ROW(readCallbackKeyframesForSeq, F)  \
    JSB_BUILDER_READER_ROW(getAnimationManagersForNodes, F) \
    JSB_BUILDER_READER_ROW(getNodesWithAnimationManagers, F)

#define JSB_BUILDER_READER_STATICS(F) \
    F("setResolutionScale", js_cocos2dx_builder_CCBReader_setResolutionScale, (Static<&CCBReader::setResolutionScale>))

// The reader's constructor: without arguments a default reader, with
// another reader's object a copy of its set-up. The forms of two to four
// arguments take a loader library, an assigner, a resolver and a listener,
// which have no script class: no script object converts to them, so those
// forms report the count like any argument that fits no form.
bool js_cocos2dx_builder_CCBReader_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr WrapperSite site{"js_cocos2dx_builder_CCBReader_constructor", unitSourcePath, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc > 4) return reportNoSignature(cx, site);
    for (unsigned i = 0; i < argc; ++i) {
        if (!args[i].isObject()) return reportNoSignature(cx, site);
        ProxyRecord* record = jsb_find_proxy_by_object(&args[i].toObject());
        if (!record || !record->native) {
            jsbReportError(cx, site.unit, site.line, site.name, "Invalid Native Object");
            return false;
        }
    }
    CCBReader* source = argc == 1 ? nativeOfValue<CCBReader>(args[0]) : nullptr;
    if (argc > 1 || (argc == 1 && !source)) return reportNoSignature(cx, site);
    CCBReader* native = source ? new (std::nothrow) CCBReader(source) : new (std::nothrow) CCBReader();
    if (native) native->autorelease();
    JS::RootedObject object(cx, newScriptObjectFor(cx, typeNameOf<CCBReader>()));
    args.rval().set(object ? JS::ObjectValue(*object) : JS::NullValue());
    if (object && native) tieNewNative(cx, native, native, object, js_cocos2dx_builder_CCBReader_rootName, args);
    return true;
}

JSB_DEFINE_CLASS(js_cocos2dx_builder, CCBReader, "_Reader", CCBReader, "cocosbuilder::CCBReader", jsb::noParent,
                 js_cocos2dx_builder_CCBReader_constructor, JSB_BUILDER_READER_FUNCTIONS, JSB_BUILDER_READER_STATICS)
