/*
 * Drives the program's frame loop and answers language queries from the environment. run()
 * configures the GL context, lets onLaunch set things up, and then repeats input replay, one
 * director pass, event polling and a wait for the next frame time. The most recently constructed
 * Application is the one getInstance returns.
 */
#include "app/Application.h"
#include "app/UrlOpener.h"

#include "app/Director.h"
#include "app/FrameTimeReport.h"
#include "app/GLView.h"
#include "app/InputReplay.h"
#include "base/EnvironmentCount.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace cocos2d {

namespace {

Application* sharedApplication = nullptr;

std::string languageFromEnvironment() {
    // The order follows the POSIX precedence of the locale variables; an empty value counts as
    // unset and the next name is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string(value);
    }
    return std::string();
}

} // namespace

Application::Application() { sharedApplication = this; }

Application::~Application() {
    // Clears the pointer only if it still refers to this object, so destroying an older instance
    // does not drop a newer one.
    if (sharedApplication == this) sharedApplication = nullptr;
}

Application* Application::getInstance() { return sharedApplication; }

// Only stores the value; run() paces its frames by the director's interval.
void Application::setAnimationInterval(double interval) { animationInterval_ = interval; }

LanguageType Application::getCurrentLanguage() {
    const std::string language = languageFromEnvironment();
    static const struct {
        const char* prefix;
        LanguageType type;
    } table[] = {{"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},     {"it", LanguageType::ITALIAN},
                 {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},    {"nl", LanguageType::DUTCH},
                 {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},     {"ja", LanguageType::JAPANESE},
                 {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE}, {"ar", LanguageType::ARABIC},
                 {"nb", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},     {"tr", LanguageType::TURKISH},
                 {"uk", LanguageType::UKRAINIAN}, {"ro", LanguageType::ROMANIAN},   {"bg", LanguageType::BULGARIAN}};
    for (const auto& entry : table) {
        // Two letters decide, so "de_DE.UTF-8" matches "de". An empty language matches no entry
        // and ends at English.
        if (language.compare(0, 2, entry.prefix) == 0) return entry.type;
    }
    return LanguageType::ENGLISH;
}

const char* Application::getCurrentLanguageCode() {
    // Static, so the returned pointer outlives the call; the next call overwrites the text behind
    // it.
    static std::string code;
    const std::string language = languageFromEnvironment();
    code = language.size() >= 2 && language != "C" && language != "POSIX" ? language.substr(0, 2) : "en";
    return code.c_str();
}

bool Application::openURL(const std::string& url) { return openUrlWithSystemHandler(url); }

int Application::run() {
    configureGLContext();
    if (!onLaunch()) return 1;

    Director* director = Director::getInstance();
    const long frameLimit = positiveCountFromEnvironment("ENGINE_FRAME_LIMIT");
    director->getFrameCapture().reportBeyondFrameLimit(frameLimit);
    const InputReplay replay = InputReplay::fromEnvironment();
    FrameTimeReport frameTimes;
    long frames = 0;
    auto nextFrame = std::chrono::steady_clock::now();
    for (;;) {
        // The view is fetched anew in each round and again after mainLoop, because a frame may end
        // the director and leave none.
        GLView* view = director->getOpenGLView();
        if (!view || view->windowShouldClose()) break;
        if (frameLimit > 0 && frames >= frameLimit) break;
        // Input is fed in before the frame that should see it. The count starts at 0 here, while
        // endFrame gets it already raised, so the first frame is 0 for the replay and 1 for the
        // report.
        replay.play(frames, view->getInput());
        frameTimes.beginFrame();
        director->mainLoop();
        ++frames;
        if (GLView* current = director->getOpenGLView()) current->pollEvents();
        frameTimes.endFrame(frames);

        const auto interval = std::chrono::duration<double>(director->getAnimationInterval());
        // Adding to the planned time instead of the current one keeps small oversleeps from piling
        // up.
        nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
        const auto now = std::chrono::steady_clock::now();
        if (nextFrame > now) {
            std::this_thread::sleep_until(nextFrame);
        } else {
            nextFrame = now; // late: do not try to catch up with a burst of frames
        }
    }

    // A closed window or the frame limit leaves the loop with the view still there, so the
    // director is told to end and gets one more pass. If the view is already gone, both calls are
    // skipped.
    if (director->getOpenGLView()) {
        director->end();
        director->mainLoop();
    }
    return 0;
}

} // namespace cocos2d
