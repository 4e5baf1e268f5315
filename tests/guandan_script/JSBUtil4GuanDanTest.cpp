// The JSBUtil4GuanDan script class through the real script host: the limits
// on what scripts hand over, conversions that throw, and the life of the
// native across a restart. Deals, levels, result shapes and messages are
// checked by the client script test beside this file.
#include "GameRandom.h"
#include "JSBUtil4GuanDan.h"
#include "ProxyTables.h"
#include "ScriptHostFixture.h"

#include <initializer_list>
#include <js/GCAPI.h>
#include <string>

namespace {

class GuanDanScript : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        host->addRegisterFunction(JSBUtil4GuanDan_registerAll);
        startWithObject();
    }
    void TearDown() override {
        host->rebootHost(); // the list again holds the host's natives alone
        ScriptHostFixture::TearDown();
    }

    // A new context and global (the old objects are finalized) with one object "gd".
    void startWithObject() {
        host->startHost();
        ASSERT_EQ(eval("var gd = new JSBUtil4GuanDan(); typeof gd"), "object");
    }

    // Each call throws its message, or "no exception" when it throws none.
    struct Thrown {
        const char* call;
        std::string message;
    };
    void expectThrown(std::initializer_list<Thrown> cases) {
        for (const Thrown& c : cases) {
            EXPECT_EQ(eval("(function () { try { " + std::string(c.call) +
                           "; return 'no exception'; } catch (e) { return '' + (e.message || e); } })()"),
                      c.message)
                << c.call;
        }
    }
};

TEST_F(GuanDanScript, ListsLongerThanTheRulesHoldAreRefusedAtTheirLimit) {
    eval("function cards(n) { var a = []; for (var i = 0; i < n; i++) a.push(0x01 + i % 13); return a; }");
    const std::string tooMuchLead = "two much data invalid call: JSBUtil4GuanDan::PlayCardActive";
    const std::string tooMuchFollow = "two much data invalid call: JSBUtil4GuanDan::PlayCardInActive";
    expectThrown({
        {"gd.PlayCardActive(cards(27), 27, 5, 5, 5)", "no exception"},
        {"gd.PlayCardActive(cards(28), 28, 5, 5, 5)", tooMuchLead},
        {"gd.PlayCardActive(cards(251), 251, 5, 5, 5)", tooMuchLead},
        {"gd.PlayCardInActive(cards(27), 27, 0, cards(28), 28, 1, 5, 5, 5)", "no exception"},
        {"gd.PlayCardInActive(cards(28), 27, 0, [1], 1, 1, 5, 5, 5)", tooMuchFollow},
        {"gd.PlayCardInActive(cards(27), 27, 0, cards(29), 29, 1, 5, 5, 5)", tooMuchFollow},
        // The length is checked before anything is copied, whatever the elements.
        {"gd.PlayCardActive(new Array(4294967295), 0, 5, 5, 5)", tooMuchLead},
        // A proxy is no array to the list conversion: an empty hand.
        {"gd.PlayCardActive(new Proxy(cards(300), {}), 300, 5, 5, 5)", "no exception"},
    });
}

TEST_F(GuanDanScript, CountsAreKeptWithinTheListGiven) {
    const struct {
        const char* call;
        const char* played;
    } cases[] = {
        {"gd.PlayCardActive([0x4F], 200, 5, 5, 5)", "79"},
        {"gd.PlayCardActive([0x4F], 257, 5, 5, 5)", "79"},
        {"gd.PlayCardActive([0x4F], -1, 5, 5, 5)", ""},
        {"gd.PlayCardActive([0x4F], 3e9, 5, 5, 5)", ""},
        {"gd.PlayCardActive([0x4F, 0x4F], 1, 5, 5, 5)", "79"},
        // A play count beyond the play: the joker still meets the single it was given.
        {"gd.PlayCardInActive([0x4F], 1, 0, [0x4E], 255, 1, 1, 5, 5)", "79"},
        {"gd.PlayCardInActive([0x4F], 1, 0, [0x4E], -5, 1, 1, 5, 5)", "79"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eval("'' + " + std::string(c.call) + ".cbResultCard"), c.played) << c.call;
    }
}

TEST_F(GuanDanScript, IntegerConversionsThatThrowEndTheCallWithTheirException) {
    // At level 2 the robot leads its 3 before its 2; with no card of the level it leads the 2.
    const std::string lead = "'' + gd.PlayCardActive([0x03, 0x02], 2, 5, 5, 5).cbResultCard";
    ASSERT_EQ(eval(lead), "3");
    expectThrown({
        {"gd.SetMainValue({ valueOf: function () { throw new Error('no number'); } })", "no number"},
        {"gd.PlayCardActive([0x4F], { valueOf: function () { throw 'no count'; } }, 5, 5, 5)", "no count"},
        {"gd.GetCardList(0, 0, 0, -1, { valueOf: function () { throw 'no seat'; } })", "no seat"},
    });
    EXPECT_EQ(eval(lead), "3") << "the level stays 2";
    EXPECT_EQ(eval("gd.SetMainValue(0x103); " + lead), "2") << "the low byte: level 3";
}

TEST_F(GuanDanScript, CallsOnOtherObjectsNameTheFunction) {
    expectThrown({
        {"JSBUtil4GuanDan.prototype.GetCardList(0, 0, 0, -1, -1)", "Invalid object call for function GetCardList"},
        {"var f = gd.SetMainValue; f(3)", "Invalid object call for function SetMainValue"},
        {"gd.PlayCardActive.call(new Date(), [1], 1, 5, 5, 5)", "Invalid object call for function PlayCardActive"},
        {"gd.PlayCardInActive.call(7)", "Invalid object call for function PlayCardInActive"},
    });
}

// Every draw 0, so that every deal takes its low-card redistribution passes.
class ZeroDraws : public gamerandom::RandomSource {
public:
    int64_t currentTime() override { return 0; }
    void seed(uint32_t) override {}
    int next() override {
        ++draws;
        return 0;
    }
    int randomMax() const override { return 0x7FFFFFFF; }
    long draws = 0;
};

TEST_F(GuanDanScript, RedistributionPassesAreBoundedSoAHugeCountCannotStallTheGame) {
    ZeroDraws source;
    gamerandom::ScopedRandomSource scoped(source);
    const auto drawsFor = [&](const std::string& passes) {
        source.draws = 0;
        EXPECT_EQ(eval("gd.GetCardList(0, 0, " + passes + ", -1, -1).data.length"), "108");
        return source.draws;
    };
    const long none = drawsFor("0");
    const long hundred = drawsFor("100");
    EXPECT_GT(hundred, none);
    EXPECT_EQ(drawsFor("2147483647"), hundred);
    EXPECT_EQ(drawsFor("-5"), none);
}

// The objects stay rooted while their context lives, whether scripts keep
// them or not; its end frees their natives (the leak check at exit would
// report any that stayed).
TEST_F(GuanDanScript, ObjectsLiveUntilTheContextEndsAndNewOnesWorkAfterARestart) {
    const size_t pairs = jsb_proxy_pair_count();
    eval("new JSBUtil4GuanDan(); new JSBUtil4GuanDan();");
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    EXPECT_EQ(jsb_proxy_pair_count(), pairs + 2);
    startWithObject();
    EXPECT_EQ(eval("gd.GetCardList(2, 2, 1, 0, 1).data.length"), "108");
}

} // namespace
