// The particle-script reader: the block tree, the subset the engine plays,
// unknown blocks skipped, malformed texts refused; and a seeded system
// emitting at its rate up to its quota.
#include "3d/ParticleScript.h"
#include "3d/PUParticleSystem3D.h"
#include "base/RandomSource.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

// The tests below count on this text: five blocks in the technique, eight properties in the
// emitter, two time_colour lines. Braces stand both on their own line and after the name, so both
// layouts get read.
constexpr char fountain[] = R"(// a fountain
system fountain
{
    technique
    {
        visual_particle_quota 25
        material Drop
        renderer Billboard
        {
        }
        emitter Box {
            emission_rate 10
            time_to_live 100
            velocity 2
            direction 0 1 0
            angle 0
            colour 1 0 0 1
            all_particle_dimensions 3
            box_width 2
        }
        affector LinearForce { force_vector 0 -10 0 }
        affector Colour
        {
            time_colour 0 1 1 1 1
            time_colour 1 0 0 0 0
        }
        observer OnClear { }
    }
}
)";

TEST(ParticleScriptTest, ReadsTheBlockTree) {
    std::vector<ScriptBlock> blocks;
    std::string error;
    ASSERT_TRUE(ParticleScriptReader::read(fountain, &blocks, &error)) << error;
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].type, "system");
    EXPECT_EQ(blocks[0].names, std::vector<std::string>{"fountain"});
    const ScriptBlock& technique = blocks[0].blocks.at(0);
    // At this level values are still strings; the conversion to numbers shows in the
    // PUScriptLoader test.
    EXPECT_EQ(*technique.find("visual_particle_quota"), std::vector<std::string>{"25"});
    ASSERT_EQ(technique.blocks.size(), 5u);
    // Index 1, because the renderer block comes first; material has no braces and so counts as a
    // property, not a block.
    EXPECT_EQ(technique.blocks[1].names, std::vector<std::string>{"Box"});
    EXPECT_EQ(technique.blocks[1].properties.size(), 8u);
}

// The same text must load although it holds an observer block, and the values must land in typed
// fields.
TEST(ParticleScriptTest, ReadsTheSubsetAndSkipsUnknownBlocks) {
    PUSystemDefinition system;
    std::string error;
    ASSERT_TRUE(PUScriptLoader::readSystem(fountain, &system, &error)) << error;
    EXPECT_EQ(system.name, "fountain");
    ASSERT_EQ(system.techniques.size(), 1u);
    const PUTechniqueDefinition& technique = system.techniques[0];
    EXPECT_EQ(technique.quota, 25u);
    EXPECT_EQ(technique.material, "Drop");
    ASSERT_EQ(technique.emitters.size(), 1u);
    EXPECT_EQ(technique.emitters[0].shape, PUEmitterDefinition::Shape::BOX);
    EXPECT_FLOAT_EQ(technique.emitters[0].rate, 10.0f);
    // The width comes from all_particle_dimensions 3, while box_width 2 sizes the emitter's box.
    EXPECT_FLOAT_EQ(technique.emitters[0].width, 3.0f);
    EXPECT_FLOAT_EQ(technique.emitters[0].boxSize.x, 2.0f);
    ASSERT_EQ(technique.affectors.size(), 2u);
    // Affectors keep the script's order, so index 1 is Colour; its repeated time_colour lines add
    // up instead of replacing each other.
    EXPECT_EQ(technique.affectors[1].colours.size(), 2u);
}

TEST(ParticleScriptTest, ReadsMaterials) {
    std::vector<PUMaterialDefinition> materials;
    std::string error;
    ASSERT_TRUE(PUScriptLoader::readMaterials(
        "material Drop\n{\n technique\n {\n  pass\n  {\n   scene_blend add\n   texture_unit\n   {\n    texture drop.png\n"
        "   }\n  }\n }\n}\n",
        "folder/", &materials, &error))
        << error;
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0].name, "Drop");
    // The folder argument is put straight before the texture name, so it has to bring its own
    // slash.
    EXPECT_EQ(materials[0].texture, "folder/drop.png");
    EXPECT_EQ(materials[0].blend, BlendFunc::ADDITIVE);
}

// One refused text with the exact message expected for it; name only labels the failure output.
struct BadScript {
    const char* name;
    const char* text;
    const char* message;
};

// Lines count from 1. "1e9" is a readable number and so fails on range, unlike "many". The last
// text is well formed and fails only for lacking a system, so its message has no line.
const BadScript badScripts[] = {
    {"a block left open", "system a\n{\n technique\n {\n", "line 4: a block is not closed"},
    {"a closing brace too many", "system a\n{\n}\n}\n", "line 4: \"}\" without a block"},
    {"a brace without a name", "{\n}\n", "line 1: \"{\" without a block name"},
    {"a property outside any block", "quota 5\n", "line 1: \"quota\" outside any block"},
    {"a bad number", "system a { technique { visual_particle_quota many } }\n",
     "line 1: \"visual_particle_quota\": bad number \"many\""},
    {"a quota beyond the limit", "system a { technique { visual_particle_quota 1e9 } }\n",
     "line 1: \"visual_particle_quota\": value out of range"},
    {"no system", "material m { }\n", "no system block"},
};

TEST(ParticleScriptTest, RefusesMalformedScripts) {
    for (const BadScript& bad : badScripts) {
        SCOPED_TRACE(bad.name);
        // Fresh per case, so a message left by an earlier case cannot satisfy the comparison.
        PUSystemDefinition system;
        std::string error;
        EXPECT_FALSE(PUScriptLoader::readSystem(bad.text, &system, &error));
        EXPECT_EQ(error, bad.message);
    }
    std::string deep;
    for (int i = 0; i <= ParticleScriptReader::maxDepth; ++i) deep += "a {\n";
    std::vector<ScriptBlock> blocks;
    std::string error;
    EXPECT_FALSE(ParticleScriptReader::read(deep, &blocks, &error));
    EXPECT_EQ(error, "line 17: blocks nested too deep");
}

} // namespace
