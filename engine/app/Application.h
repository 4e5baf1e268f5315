#pragma once

#include <string>

namespace cocos2d {

enum class LanguageType { ENGLISH = 0, CHINESE, FRENCH, ITALIAN, GERMAN, SPANISH, DUTCH, RUSSIAN, KOREAN,
                          JAPANESE, HUNGARIAN, PORTUGUESE, ARABIC, NORWEGIAN, POLISH, TURKISH, UKRAINIAN,
                          ROMANIAN, BULGARIAN };

// The application: its delegate answers the launch and background callbacks,
// and run() drives the director once per frame until the window closes, the
// director ends, or ENGINE_FRAME_LIMIT frames have run.
class Application {
public:
    // The platform values scripts compare against; this program reports the
    // Windows desktop.
    enum class Platform { OS_WINDOWS = 0, OS_LINUX, OS_MAC, OS_ANDROID, OS_IPHONE, OS_IPAD, OS_BLACKBERRY,
                          OS_NACL, OS_EMSCRIPTEN, OS_TIZEN, OS_WINRT, OS_WP8 };

    Application();
    virtual ~Application();

    static Application* getInstance();

    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onHide() {}
    virtual void onShow() {}
    virtual void onEnterForeground() = 0;
    virtual void setAnimationInterval(double interval);
    virtual void configureGLContext() {}
    virtual LanguageType getCurrentLanguage();
    virtual const char* getCurrentLanguageCode();
    virtual Platform getTargetPlatform() { return Platform::OS_WINDOWS; }
    virtual bool openURL(const std::string& url);

    // Runs the main loop; returns the process exit code.
    int run();

    double getAnimationInterval() const { return animationInterval_; }

private:
    double animationInterval_ = 1.0 / 60.0;
};

} // namespace cocos2d
