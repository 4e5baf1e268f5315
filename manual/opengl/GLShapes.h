#pragma once

// The shape of every "gl" native, instantiated with what a row of its table
// names:
//
//   Plain<glBlendColor>                   the GL function itself
//   Adapted<glBufferData, &bufferData>    a function over the GL function,
//                                         taking the script's arguments
//   Adapted<glGetUniformfv, &uniform, Named>  ... whose messages carry the
//                                         native's name
//
// The declared length is the GL function's parameter count; the native
// accepts exactly as many arguments as its callable has. A call converts
// every argument (all of them, even after one failed), takes the views'
// data, calls on the GL context and gives the result back; the GL state
// cache is then forgotten, since the call may have changed what the engine
// set. Failures are two log lines and a raised message: "Invalid number of
// arguments", "Error processing arguments". A callable answering Checked
// may refuse arguments whose sizes do not fit (a short view): the call then
// fails as its arguments did, and GL is not called. Without a GL context
// nothing is called and the result is the zero of its kind.

#include "BindingArguments.h"
#include "FailedCalls.h"
#include "opengl/GLValues.h"
#include "renderer/GLStateCache.h"

#include <js/GCAPI.h>

#include <tuple>
#include <type_traits>
#include <utility>

namespace jsb::gl {

// The source paths the failure lines name, as the original build named them.
constexpr char functionsUnit[] = "..\\manual\\jsb_opengl_functions.cpp";
constexpr char manualUnit[] = "..\\manual\\jsb_opengl_manual.cpp";

constexpr char badCount[] = "Invalid number of arguments";
constexpr char badArguments[] = "Error processing arguments";
constexpr char badObject[] = "Error creating JS Object";

// The two log lines, then the message raised unless one is pending; false.
bool fail(JSContext* cx, const WrapperSite& site, const char* message);

// Messages as they are.
struct Bare {
    static bool fail(JSContext* cx, const WrapperSite& site, const char* message) {
        return gl::fail(cx, site, message);
    }
};
// Messages behind the native's name: "JSB_glGetUniformfv: ...".
struct Named {
    static bool fail(JSContext* cx, const WrapperSite& site, const char* message);
};

// What a callable that checks sizes answers.
enum class Checked { Done, Refused };

template <class F>
struct CallableTraits;
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
    using Result = R;
    using Params = std::tuple<std::remove_cv_t<std::remove_reference_t<A>>...>;
};

// A GL entry point (a pointer libepoxy resolves) as a plain function that
// reads the pointer at each call.
template <auto& F, class Pointer = std::remove_reference_t<decltype(F)>>
struct Entry;
template <auto& F, class R, class... A>
struct Entry<F, R (*)(A...)> {
    static constexpr unsigned parameterCount = sizeof...(A);
    static R call(A... arguments) { return F(arguments...); }
};

// Results of the hand-written natives build script values that may fail;
// GL's own kinds cannot.
template <class R>
bool giveResult(JSContext* cx, const WrapperSite&, const R& result, JS::MutableHandleValue out) {
    out.set(resultValue(cx, result));
    return true;
}

template <unsigned Length, auto Callable, class Messages = Bare>
struct Native {
    using Traits = CallableTraits<decltype(Callable)>;
    using Result = typename Traits::Result;
    using Params = typename Traits::Params;
    static constexpr unsigned count = std::tuple_size<Params>::value;
    static constexpr unsigned length = Length;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (argc != count) return Messages::fail(cx, site, badCount);
        Stored stored{};
        if (!convertAll(cx, args, stored, Indexes())) return Messages::fail(cx, site, badArguments);
        return invoke(cx, args, site, stored, Indexes());
    }

private:
    template <class Tuple>
    struct StorageOf;
    template <class... P>
    struct StorageOf<std::tuple<P...>> {
        using type = std::tuple<typename Argument<P>::Stored...>;
    };
    using Stored = typename StorageOf<Params>::type;
    using Indexes = std::make_index_sequence<count>;

    template <size_t... I>
    static bool convertAll([[maybe_unused]] JSContext* cx, [[maybe_unused]] const JS::CallArgs& args,
                           [[maybe_unused]] Stored& stored, std::index_sequence<I...>) {
        bool converted = true;
        ((converted = Argument<std::tuple_element_t<I, Params>>::convert(cx, args[I], std::get<I>(stored)) &&
                      converted),
         ...);
        return converted;
    }

    // The views' data is taken and used with no collection possible.
    template <size_t... I>
    static Result callGL([[maybe_unused]] JSContext* cx, Stored& stored, std::index_sequence<I...>) {
        JS::AutoCheckCannotGC noCollection;
        return Callable(Argument<std::tuple_element_t<I, Params>>::take(cx, std::get<I>(stored), I + 1 == count)...);
    }

    template <size_t... I>
    static bool invoke(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site, Stored& stored,
                       std::index_sequence<I...> indexes) {
        const bool withContext = cocos2d::GL::isContextAvailable();
        if constexpr (std::is_void<Result>::value) {
            if (withContext) callGL(cx, stored, indexes);
            cocos2d::GL::invalidateStateCache();
            args.rval().setUndefined();
            return true;
        } else if constexpr (std::is_same<Result, Checked>::value) {
            const Checked checked = withContext ? callGL(cx, stored, indexes) : Checked::Done;
            cocos2d::GL::invalidateStateCache();
            if (checked == Checked::Refused) return Messages::fail(cx, site, badArguments);
            args.rval().setUndefined();
            return true;
        } else {
            Result result{};
            if (withContext) result = callGL(cx, stored, indexes);
            cocos2d::GL::invalidateStateCache();
            return giveResult(cx, site, result, args.rval());
        }
    }
};

template <auto& F>
using Plain = Native<Entry<F>::parameterCount, &Entry<F>::call>;

template <auto& F, auto Callable, class Messages = Bare>
using Adapted = Native<Entry<F>::parameterCount, Callable, Messages>;

// One row of a function table, for the registration.
struct FunctionRow {
    const char* scriptName;
    const char* nativeName;
    JSNative native;
    unsigned length;
};

} // namespace jsb::gl

// A row's native, a real function under its name.
#define JSB_GL_NATIVE(scriptName, native, shape, unit)                        \
    bool native(JSContext* cx, unsigned argc, JS::Value* vp) {                \
        static constexpr jsb::WrapperSite site{#native, unit, __LINE__};      \
        if (JSB_GL_UNPAREN shape::call(cx, argc, vp, site)) return jsb::checkSucceededCall(cx, scriptName, vp); \
        return jsb::explainFailedCall(cx, scriptName, vp, argc);              \
    }
#define JSB_GL_ROW(scriptName, native, shape) {scriptName, #native, native, JSB_GL_UNPAREN shape::length},
#define JSB_GL_UNPAREN(...) __VA_ARGS__
