#pragma once

#include "PythonPeer.h"
#include "ScriptHostFixture.h"
#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/HttpClient.h"
#include "network/SocketIO.h"
#include "network/WebSocket.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <network/XMLHTTPRequest.h>
#include <network/jsb_socketio.h>
#include <network/jsb_websocket.h>
#include <thread>

// Ends the network clients after the last test, before the script host.
class NetworkShutdown : public ::testing::Environment {
public:
    void TearDown() override {
        cocos2d::network::SocketIO::destroyInstance();
        cocos2d::network::WebSocket::shutdownService();
        cocos2d::network::HttpClient::destroyInstance();
    }
};
inline const bool networkShutdownRegistered = (::testing::AddGlobalTestEnvironment(new NetworkShutdown), true);

// A fresh scheduler in the director's place while it lives, as a script's
// director.setScheduler(new cc.Scheduler()) puts one; the old one back after.
class ReplacedScheduler {
public:
    ReplacedScheduler() : original_(cocos2d::Director::getInstance()->getScheduler()) {
        original_->retain();
        auto* replacement = new cocos2d::Scheduler();
        cocos2d::Director::getInstance()->setScheduler(replacement);
        replacement->release();
    }
    ~ReplacedScheduler() {
        cocos2d::Director::getInstance()->setScheduler(original_);
        original_->release();
    }
    ReplacedScheduler(const ReplacedScheduler&) = delete;
    ReplacedScheduler& operator=(const ReplacedScheduler&) = delete;

private:
    cocos2d::Scheduler* original_;
};

// The script host with the web classes; scripts note what happens in `seen`.
class WebScriptTest : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptingCore* core = ScriptingCore::getInstance();
        for (RegistrationFunction unit : {XMLHttpRequest_registerAll, jsb_websocket_registerAll, jsb_socketio_registerAll}) {
            const auto& list = core->getRegistrationList();
            if (std::find(list.begin(), list.end(), unit) == list.end()) core->addRegisterFunction(unit);
        }
        ScriptHostFixture::SetUp();
        eval("var seen = []; var note = function (text) { seen.push(text); };");
    }

    static void runFrame() { cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60); }

    // Runs frames until the script condition holds; false after the time.
    bool runUntil(const std::string& condition, std::chrono::milliseconds within = kPeerPatience) {
        return runUntil([this, &condition] { return eval(condition) == "true"; }, within);
    }

    // Runs frames until the condition holds; false after the time.
    bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds within = kPeerPatience) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Runs frames for a while.
    void runFor(std::chrono::milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline) {
            runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string seen() { return eval("seen.join('|')"); }

    std::string thrownMessage(const std::string& source) {
        return eval("(function () { try { " + source + "; return 'no exception'; } catch (e) { return '' + e.message; } })()");
    }
};
