// The list of every enumeration that scripts pass as numbers: to a wrapper's
// parameter, a hand-written native's or a record's field. numberToEnum reads
// a type's bounds from its entry here, so a conversion into a type this list
// lacks does not link; the conversions' check walks the list, the same in
// every build (shared or static libraries), whichever objects a program
// links. A new enumeration parameter adds its type to the list below.
#include "EnumArguments.h"

#include "2d/Light.h"
#include "2d/ParticleSystem.h"
#include "2d/ProgressTimer.h"
#include "2d/TMXTilesetInfo.h"
#include "2d/TransitionScene.h"
#include "3d/Animation3D.h"
#include "3d/BillBoard.h"
#include "3d/Terrain.h"
#include "app/Director.h"
#include "app/GLView.h"
#include "base/AsyncTaskPool.h"
#include "base/FontDefinition.h"
#include "cocostudio/StudioEnumValues.h"
#include "events/Event.h"
#include "events/EventKeyboard.h"
#include "events/EventListener.h"
#include "events/EventMouse.h"
#include "events/EventTouch.h"
#include "extension/Control.h"
#include "extension/EventAssetsManagerEx.h"
#include "extension/ScrollView.h"
#include "extension/TableView.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"
#include "studio/StudioEnumerations.h"
#include "ui/UIEnumerations.h"

#include <typeinfo>

// Each type once.
#define JSB_ENUM_PARAMETER_TYPES(X)                                                                               \
    X(cocos2d::Animate3DQuality)                                                                                  \
    X(cocos2d::AsyncTaskPool::TaskType)                                                                           \
    X(cocos2d::BillBoard::Mode)                                                                                   \
    X(cocos2d::Director::Projection)                                                                              \
    X(cocos2d::Event::Type)                                                                                       \
    X(cocos2d::EventKeyboard::KeyCode)                                                                            \
    X(cocos2d::EventListener::Type)                                                                               \
    X(cocos2d::EventMouse::MouseEventType)                                                                        \
    X(cocos2d::EventTouch::EventCode)                                                                             \
    X(cocos2d::GlyphCollection)                                                                                   \
    X(cocos2d::Image::Format)                                                                                     \
    X(cocos2d::LabelEffect)                                                                                       \
    X(cocos2d::LightFlag)                                                                                         \
    X(cocos2d::MATRIX_STACK_TYPE)                                                                                 \
    X(cocos2d::ParticleSystem::Mode)                                                                              \
    X(cocos2d::ParticleSystem::PositionType)                                                                      \
    X(cocos2d::ProgressTimer::Type)                                                                               \
    X(cocos2d::ResolutionPolicy)                                                                                  \
    X(cocos2d::TMXTileFlags)                                                                                      \
    X(cocos2d::Terrain::CrackFixedType)                                                                           \
    X(cocos2d::TextHAlignment)                                                                                    \
    X(cocos2d::TextVAlignment)                                                                                    \
    X(cocos2d::Texture2D::PixelFormat)                                                                            \
    X(cocos2d::TransitionScene::Orientation)                                                                      \
    X(cocos2d::extension::Control::EventType)                                                                     \
    X(cocos2d::extension::Control::State)                                                                         \
    X(cocos2d::extension::EventAssetsManagerEx::EventCode)                                                        \
    X(cocos2d::extension::ScrollView::Direction)                                                                  \
    X(cocos2d::extension::TableView::VerticalFillOrder)                                                           \
    X(cocos2d::tweenfunc::TweenType)                                                                              \
    X(cocos2d::ui::BackGroundColorType)                                                                           \
    X(cocos2d::ui::BrightStyle)                                                                                   \
    X(cocos2d::ui::ClippingType)                                                                                  \
    X(cocos2d::ui::EditBoxInputFlag)                                                                              \
    X(cocos2d::ui::EditBoxInputMode)                                                                              \
    X(cocos2d::ui::FocusDirection)                                                                                \
    X(cocos2d::ui::HorizontalEdge)                                                                                \
    X(cocos2d::ui::KeyboardReturnType)                                                                            \
    X(cocos2d::ui::LayoutType)                                                                                    \
    X(cocos2d::ui::LinearGravity)                                                                                 \
    X(cocos2d::ui::ListViewGravity)                                                                               \
    X(cocos2d::ui::LoadingBarDirection)                                                                           \
    X(cocos2d::ui::PositionType)                                                                                  \
    X(cocos2d::ui::RelativeAlign)                                                                                 \
    X(cocos2d::ui::Scale9State)                                                                                   \
    X(cocos2d::ui::ScrollDirection)                                                                               \
    X(cocos2d::ui::SizeType)                                                                                      \
    X(cocos2d::ui::TextureResType)                                                                                \
    X(cocos2d::ui::TouchEventType)                                                                                \
    X(cocos2d::ui::VerticalEdge)                                                                                  \
    X(cocostudio::TouchDispatchMode)                                                                              \
    X(cocostudio::timeline::InnerActionType)

namespace jsb {

// Gives each enumeration type one entry of its own, kept in a static of the function. Other units
// see just the declaration, so numberToEnum<T> there emits a reference that the explicit
// instantiations below must satisfy; moving this definition into the header would let an unlisted
// type convert unnoticed by the check that walks the list. The definition has to stand before
// those instantiations, because each needs the body in view to emit code.
template <class T>
const EnumParameterType& listedEnumParameterType() {
    // The bounds are fixed at compile time. A type with a fixed underlying type takes its limits,
    // so one on uint8_t holds 0 to 255. Another type needs its EnumValues visible through the
    // includes above, or this does not compile: for EnumRange<0, 2> the high bound grows 0, 1, 3
    // until it covers 2, giving 0 to 3, so 3.9 converts as 3 and 4 is refused.
    // convertStoredEnum<T> comes back to this function for the bounds, so its address may be
    // stored here, but calling it while the entry is being initialized would re-enter the static.
    static const EnumParameterType type{typeid(T).name(), EnumBounds<T>::low, EnumBounds<T>::high,
                                        &convertStoredEnum<T>};
    // The entry is not copied: conversions and the list share this object. It has no destructor to
    // run, so the reference stays usable until the program ends, even while other statics are
    // being destroyed.
    return type;
}

// Without extern this is an instantiation definition, which emits the function into this object
// file. The semicolon belongs to the macro, as the list puts nothing between its items:
// X(cocos2d::ui::SizeType) becomes template const EnumParameterType&
// listedEnumParameterType<cocos2d::ui::SizeType>(); and the next item follows directly.
#define JSB_LIST_ENUM_PARAMETER_TYPE(T) template const EnumParameterType& listedEnumParameterType<T>();
// A program may hold one explicit instantiation definition per type, which is why a type must not
// be listed twice, under an alias either. The expansion has to stay inside namespace jsb, where
// the template is declared, because the macro names it unqualified.
JSB_ENUM_PARAMETER_TYPES(JSB_LIST_ENUM_PARAMETER_TYPE)
#undef JSB_LIST_ENUM_PARAMETER_TYPE

const std::vector<const EnumParameterType*>& enumParameterTypes() {
// The comma ends each item, and the one left after the last is allowed in a braced list. The
// address is that of the static entry, so the pointers stay valid and are never null.
#define JSB_ENUM_PARAMETER_ENTRY(T) &listedEnumParameterType<T>(),
    // Expanding the same list as the instantiations keeps the two in step: a type whose conversion
    // links is also one that is walked. Building the vector on the first call runs each
    // listedEnumParameterType<T>() in list order, which fills the entries that no conversion has
    // touched yet and depends on no other unit's static initialization.
    static const std::vector<const EnumParameterType*> types{JSB_ENUM_PARAMETER_TYPES(JSB_ENUM_PARAMETER_ENTRY)};
#undef JSB_ENUM_PARAMETER_ENTRY
    // Unlike the entries, the vector has a destructor, so nothing may walk it once the statics are
    // destroyed.
    return types;
}

} // namespace jsb
