// "BuilderAnimationManager": the sequences of a loaded builder file, what
// its document connects, and running its animations.
#include "auto/builder/BuilderClasses.h"

#include "2d/Node.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "studio/builder/CCBAnimationManager.h"

using cocosbuilder::CCBAnimationManager;
using namespace jsb;

// Binds the manager that plays a builder file's sequences and records its outlets and callbacks.
// The row macro turns a member name into a script function, the list collects the rows, and the
// last two macros define the constructor and then the class that uses both. Scripts see the class
// as BuilderAnimationManager, while the C++ symbols and this root name keep CCBAnimationManager.
// The constructor macro is not handed this constant, so its name has to keep the pattern of unit
// prefix, class and _rootName.
constexpr char js_cocos2dx_builder_CCBAnimationManager_rootName[] = "cocosbuilder::CCBAnimationManager";

// The class is fixed here because all rows share it, and the parentheses around Method pass it to
// F as one argument. For init this gives "init", js_cocos2dx_builder_CCBAnimationManager_init and
// Method<&CCBAnimationManager::init>.
#define JSB_BUILDER_MANAGER_ROW(member, F) \
    F(#member, js_cocos2dx_builder_CCBAnimationManager_##member, (Method<&CCBAnimationManager::member>))

// setDelegate takes a delegate, and the two actionFor...Channel functions take a sequence
// property. BuilderClasses.h gives those pointer types a conversion that never succeeds: an object
// without a native stops the call with the missing-native report, and any other value, null
// included, is a failed conversion. A new row whose parameter is another engine class without a
// script class needs a similar Argument specialisation there.
#define JSB_BUILDER_MANAGER_FUNCTIONS(F)                                         \
    JSB_BUILDER_MANAGER_ROW(moveAnimationsFromNode, F)                           \
    JSB_BUILDER_MANAGER_ROW(setAutoPlaySequenceId, F)                            \
    JSB_BUILDER_MANAGER_ROW(getDocumentCallbackNames, F)                         \
    JSB_BUILDER_MANAGER_ROW(actionForSoundChannel, F)                            \
    JSB_BUILDER_MANAGER_ROW(setBaseValue, F)                                     \
    JSB_BUILDER_MANAGER_ROW(getDocumentOutletNodes, F)                           \
    JSB_BUILDER_MANAGER_ROW(getLastCompletedSequenceName, F)                     \
    JSB_BUILDER_MANAGER_ROW(setRootNode, F)                                      \
    JSB_BUILDER_MANAGER_ROW(runAnimationsForSequenceNamedTweenDuration, F)       \
    JSB_BUILDER_MANAGER_ROW(addDocumentOutletName, F)                            \
    JSB_BUILDER_MANAGER_ROW(getRootContainerSize, F)                             \
    JSB_BUILDER_MANAGER_ROW(setDocumentControllerName, F)                        \
    JSB_BUILDER_MANAGER_ROW(setObject, F)                                        \
    JSB_BUILDER_MANAGER_ROW(getContainerSize, F)                                 \
    JSB_BUILDER_MANAGER_ROW(actionForCallbackChannel, F)                         \
    JSB_BUILDER_MANAGER_ROW(getDocumentOutletNames, F)                           \
    JSB_BUILDER_MANAGER_ROW(addDocumentCallbackControlEvents, F)                 \
    JSB_BUILDER_MANAGER_ROW(init, F)                                             \
    JSB_BUILDER_MANAGER_ROW(getKeyframeCallbacks, F)                             \
    JSB_BUILDER_MANAGER_ROW(getDocumentCallbackControlEvents, F)                 \
    JSB_BUILDER_MANAGER_ROW(setRootContainerSize, F)                             \
    JSB_BUILDER_MANAGER_ROW(runAnimationsForSequenceIdTweenDuration, F)          \
    JSB_BUILDER_MANAGER_ROW(getRunningSequenceName, F)                           \
    JSB_BUILDER_MANAGER_ROW(getAutoPlaySequenceId, F)                            \
    JSB_BUILDER_MANAGER_ROW(addDocumentCallbackName, F)                          \
    JSB_BUILDER_MANAGER_ROW(getRootNode, F)                                      \
    JSB_BUILDER_MANAGER_ROW(addDocumentOutletNode, F)                            \
    JSB_BUILDER_MANAGER_ROW(setDelegate, F)                                      \
    JSB_BUILDER_MANAGER_ROW(getSequenceDuration, F)                              \
    JSB_BUILDER_MANAGER_ROW(addDocumentCallbackNode, F)                          \
    JSB_BUILDER_MANAGER_ROW(runAnimationsForSequenceNamed, F)                    \
    JSB_BUILDER_MANAGER_ROW(getSequenceId, F)                                    \
    JSB_BUILDER_MANAGER_ROW(setCallFunc, F)                                      \
    JSB_BUILDER_MANAGER_ROW(getDocumentCallbackNodes, F)                         \
    JSB_BUILDER_MANAGER_ROW(setSequences, F)                                     \
    JSB_BUILDER_MANAGER_ROW(debug, F)                                            \
    JSB_BUILDER_MANAGER_ROW(getDocumentControllerName, F)

// The constructor comes first because the class definition refers to it by name. CCBReader writes
// its own by hand, since it may copy another reader; the manager has no such form, so the macro is
// enough. With noParent and JSB_NO_FUNCTIONS the class inherits nothing and has no static
// functions.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx_builder, CCBAnimationManager, CCBAnimationManager)
JSB_DEFINE_CLASS(js_cocos2dx_builder, CCBAnimationManager, "BuilderAnimationManager", CCBAnimationManager,
                 "cocosbuilder::CCBAnimationManager", jsb::noParent, js_cocos2dx_builder_CCBAnimationManager_constructor,
                 JSB_BUILDER_MANAGER_FUNCTIONS, JSB_NO_FUNCTIONS)
