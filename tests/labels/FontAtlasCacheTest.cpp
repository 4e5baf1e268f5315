// The shared font atlases: held by the labels that draw with them, kept
// spare within a bound once none does, and gone with their GL textures past
// it.
#include "LabelFixture.h"

#include "2d/Label.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "fonts/FontAtlas.h"
#include "fonts/FontAtlasCache.h"
#include "renderer/GLNames.h"
#include "renderer/Texture2D.h"

#include <functional>
#include <vector>

using namespace cocos2d;

namespace {

class FontAtlasCacheTest : public LabelFixture {
protected:
    void SetUp() override {
        LabelFixture::SetUp();
        FontAtlasCache::purge();
        capture();
        textures = GL::liveNames(GL::NameKind::TEXTURE);
    }
    // A drawn label of each size, outlined when asked (an atlas of its own).
    void addLabels(int fromSize, int toSize, bool outlined) {
        for (int size = fromSize; size <= toSize; ++size) {
            labels.emplace_back(Label::createWithSystemFont("Ag", "Arial", static_cast<float>(size)));
            if (outlined) labels.back()->enableOutline(Color4B(255, 0, 0, 255), 1);
            scene->addChild(labels.back().get());
        }
        capture();
    }
    void dropLabels(size_t keep = 0) {
        for (size_t i = keep; i < labels.size(); ++i) labels[i]->removeFromParent();
        labels.resize(keep);
        PoolManager::getInstance()->getCurrentPool()->clear();
        capture();
    }
    // Every label goes, and with the spares let go of, no atlas or page
    // texture is left.
    void expectNoneLeftOnceTheLabelsGo() {
        dropLabels();
        FontAtlasCache::purge();
        EXPECT_EQ(FontAtlasCache::atlasCount(), 0u);
        EXPECT_EQ(texturesMore(), 0u);
    }
    static FontAtlas* atlasOf(int size) { return FontAtlasCache::getByName("Arial", size).get(); }
    size_t texturesMore() const { return GL::liveNames(GL::NameKind::TEXTURE) - textures; }

    size_t textures = 0;
    std::vector<RefPtr<Label>> labels;
};

TTFConfig trueType(int size, GlyphCollection glyphs = GlyphCollection::DYNAMIC) {
    TTFConfig config;
    config.fontFilePath = "DejaVu Sans";
    config.fontSize = size;
    config.glyphs = glyphs;
    return config;
}

// A character map of white cells 8 pixels a side, from character 0 to 127.
bool useCharMap(Label* label) {
    const std::vector<uint8_t> white(128 * 8 * 8 * 4, 255);
    RefPtr<Texture2D> map(new Texture2D());
    map->release(); // the holder keeps the one reference
    map->initWithData(white.data(), white.size(), Texture2D::PixelFormat::RGBA8888, 128 * 8, 8, Size(128 * 8, 8));
    return label->setCharMap(map.get(), 8, 8, 0);
}

// A label made one way, drawn, then changed (or not); it then holds the
// atlases of what it draws now only, and a new font lays it out anew.
struct LabelStory {
    const char* name;
    std::function<Label*()> make;
    std::function<void(Label*)> change;
    size_t atlasesAfter;
    bool newFont = false;
};

const LabelStory labelStories[] = {
    {"a system font label", [] { return Label::createWithSystemFont("Ag", "Arial", 20); }, nullptr, 1},
    {"a TrueType label", [] { return Label::createWithTTF(trueType(20), "Ag"); }, nullptr, 1},
    {"a TrueType label whose glyphs are drawn at once",
     [] { return Label::createWithTTF(trueType(20, GlyphCollection::NEHE), "Ag"); }, nullptr, 1},
    {"an empty label given a system font",
     [] {
         Label* label = Label::create();
         label->setSystemFontName("Arial");
         label->setSystemFontSize(20);
         label->setString("Ag");
         return label;
     },
     nullptr, 1},
    {"a system font label whose size changes", [] { return Label::createWithSystemFont("Ag", "Arial", 20); },
     [](Label* label) { label->setSystemFontSize(26); }, 1, true},
    {"a system font label whose face changes", [] { return Label::createWithSystemFont("Ag", "Arial", 20); },
     [](Label* label) { label->setSystemFontName("DejaVu Sans Mono"); }, 1, true},
    {"a system font label turned TrueType", [] { return Label::createWithSystemFont("Ag", "Arial", 20); },
     [](Label* label) { label->setTTFConfig(trueType(24)); }, 1, true},
    {"an outlined TrueType label turned into a character map",
     [] {
         TTFConfig config = trueType(20);
         config.outlineSize = 2;
         return Label::createWithTTF(config, "Ag");
     },
     [](Label* label) { ASSERT_TRUE(useCharMap(label)); }, 0, true},
    {"an outlined label whose outline goes",
     [] {
         Label* label = Label::createWithSystemFont("Ag", "Arial", 20);
         label->enableOutline(Color4B(255, 0, 0, 255), 2);
         return label;
     },
     [](Label* label) { label->disableEffect(LabelEffect::OUTLINE); }, 1},
    {"an outlined label whose outline grows",
     [] {
         Label* label = Label::createWithSystemFont("Ag", "Arial", 20);
         label->enableOutline(Color4B(255, 0, 0, 255), 1);
         return label;
     },
     [](Label* label) { label->enableOutline(Color4B(0, 0, 255, 255), 3); }, 2},
    // The text, the outline, the shadow (outlined, and plain for colour
    // glyphs) and the glow.
    {"a label whose every effect comes on", [] { return Label::createWithSystemFont("Ag", "Arial", 20); },
     [](Label* label) {
         label->enableOutline(Color4B(255, 0, 0, 255), 2);
         label->enableShadow(Color4B(0, 0, 255, 255), Size(2, -2), 1);
         label->enableGlow(Color4B(0, 255, 0, 255));
     },
     5},
};

TEST_F(FontAtlasCacheTest, AnAtlasNoLabelHoldsGoesWithItsPageTextures) {
    addLabels(10, 15, true);
    EXPECT_EQ(FontAtlasCache::atlasCount(), 12u) << "each size plain and outlined";
    EXPECT_EQ(FontAtlasCache::spareCount(), 0u);
    EXPECT_EQ(texturesMore(), 12u) << "one page each";

    // The first label stays and keeps its two; the others are spare until
    // let go of.
    dropLabels(1);
    EXPECT_EQ(FontAtlasCache::spareCount(), 10u);
    FontAtlasCache::purge();
    EXPECT_EQ(FontAtlasCache::atlasCount(), 2u);
    EXPECT_EQ(texturesMore(), 2u);
    capture();
    EXPECT_GT(inkWhere(anyInk).count, 0) << "the label left draws";
    expectNoneLeftOnceTheLabelsGo();
}

// Whichever way a label was made and changed, it draws, keeps the atlases
// of what it draws now, and none once it goes.
TEST_F(FontAtlasCacheTest, ALabelHoldsTheAtlasesOfWhatItDrawsNowWhicheverWayItWasMade) {
    for (const LabelStory& story : labelStories) {
        SCOPED_TRACE(story.name);
        labels.emplace_back(story.make());
        ASSERT_NE(labels.back().get(), nullptr);
        labels.back()->setPosition(Vec2(frameWidth / 2, frameHeight / 2));
        scene->addChild(labels.back().get());
        capture();
        EXPECT_GT(inkWhere(anyInk).count, 0) << "as made";
        const Size madeSize = labels.back()->getContentSize();
        if (story.change) story.change(labels.back().get());
        capture();
        EXPECT_GT(inkWhere(anyInk).count, 0) << "as changed";
        if (story.newFont) EXPECT_NE(labels.back()->getContentSize(), madeSize);
        FontAtlasCache::purge();
        EXPECT_EQ(FontAtlasCache::atlasCount(), story.atlasesAfter);
        capture();
        EXPECT_GT(inkWhere(anyInk).count, 0) << "with the spare atlases gone";
        expectNoneLeftOnceTheLabelsGo();
    }
}

// A label kept over a restart of the context draws in the new one, and its
// atlases go with it there.
TEST_F(FontAtlasCacheTest, ALabelKeptOverARestartOfTheContextDrawsAndLetsGoThere) {
    addLabels(20, 20, true);
    labels.front()->removeFromParent();
    TearDown();
    SetUp();
    EXPECT_EQ(FontAtlasCache::atlasCount(), 2u) << "the label holds its two";
    scene->addChild(labels.front().get());
    capture();
    EXPECT_GT(inkWhere(reddish).count, 0) << "the outline";
    EXPECT_EQ(texturesMore(), 2u) << "the pages again";
    expectNoneLeftOnceTheLabelsGo();
}

// Sizes whose atlases take a page of the same side each, more than fit
// among the spares: those let go of last stay.
TEST_F(FontAtlasCacheTest, SpareAtlasesStayWithinTheirBoundTheLastLetGoOfFirst) {
    addLabels(40, 59, false);
    FontAtlas* last = atlasOf(59);
    const size_t pageBytes = last->pageBytes();
    ASSERT_EQ(atlasOf(40)->pageBytes(), pageBytes);
    dropLabels();
    const size_t kept = FontAtlasCache::keptSparePageBytes / pageBytes;
    EXPECT_EQ(FontAtlasCache::spareCount(), kept);
    EXPECT_EQ(FontAtlasCache::atlasCount(), kept);
    EXPECT_GT(kept, 1u);
    EXPECT_EQ(texturesMore(), kept);
    EXPECT_EQ(atlasOf(59), last);
}

// A label whose outline changes lets go of the atlas of the outline before.
TEST_F(FontAtlasCacheTest, ALabelHoldsTheAtlasesOfItsPresentEffectsOnly) {
    addLabels(20, 20, false);
    for (int outline = 1; outline <= 5; ++outline) {
        labels.front()->enableOutline(Color4B(255, 0, 0, 255), outline);
        capture();
    }
    labels.front()->enableShadow(Color4B::BLACK, Size(2, -2), 1);
    capture();
    EXPECT_GE(FontAtlasCache::atlasCount(), 7u);
    FontAtlasCache::purge();
    // The text, its outline, and its shadow (outlined, and its colour glyphs
    // plain).
    EXPECT_EQ(FontAtlasCache::atlasCount(), 4u);
    labels.front()->disableEffect();
    capture();
    FontAtlasCache::purge();
    EXPECT_EQ(FontAtlasCache::atlasCount(), 1u);
}

} // namespace
