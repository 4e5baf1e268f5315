// The Wavefront reader: faces fanned into triangles, shared corners, the
// attribute layouts, material groups and libraries, and malformed files
// refused with the line that is wrong.
#include "3d/ObjReader.h"

#include <gtest/gtest.h>

#include <map>

using cocos2d::ObjModel;
using cocos2d::ObjReader;

namespace {

// Material libraries by name, as the files beside a model.
ObjReader::MaterialSource libraries(std::map<std::string, std::string> files) {
    return [files](const std::string& name, std::string* text) {
        auto found = files.find(name);
        if (found == files.end()) return false;
        *text = found->second;
        return true;
    };
}

struct GoodModel {
    const char* name;
    const char* text;
    size_t meshes;
    size_t firstIndices;
    size_t firstVertices;
    unsigned int floatsPerVertex;
};

const GoodModel goodModels[] = {
    {"a triangle", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 1, 3, 3, 3},
    {"a quad is two triangles over four corners", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", 1, 6, 4, 3},
    {"negative indices count back", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", 1, 3, 3, 3},
    {"normals and texture coordinates", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                                         "f 1/1/1 2/2/1 3/3/1\n", 1, 3, 3, 8},
    {"normals without texture coordinates", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n", 1, 3, 3, 6},
    {"CR LF lines and comments", "# a model\r\nv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3 # last\r\n", 1, 3, 3, 3},
    {"a corner used twice is one vertex", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 3 2 4\n", 1, 6, 4, 3},
    {"two materials are two meshes", "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n"
                                     "usemtl blue\nf 3 2 1\nusemtl red\nf 1 3 2\n", 2, 6, 3, 3},
    {"a missing material library leaves white", "mtllib gone.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl x\nf 1 2 3\n",
     1, 3, 3, 3},
};

TEST(ObjReaderTest, ReadsGoodModels) {
    const auto materials = libraries({{"m.mtl", "newmtl red\nKd 1 0 0\nd 0.5\nmap_Kd red.png\nnewmtl blue\nKd 0 0 1\n"}});
    for (const GoodModel& good : goodModels) {
        SCOPED_TRACE(good.name);
        ObjModel model;
        std::string error;
        ASSERT_TRUE(ObjReader::read(good.text, materials, &model, &error)) << error;
        ASSERT_EQ(model.meshes.size(), good.meshes);
        const auto& first = model.meshes[0];
        EXPECT_EQ(first.indices.size(), good.firstIndices);
        EXPECT_EQ(first.floatsPerVertex(), good.floatsPerVertex);
        EXPECT_EQ(first.vertices.size(), good.firstVertices * good.floatsPerVertex);
        for (uint32_t index : first.indices) EXPECT_LT(index, good.firstVertices);
    }
}

TEST(ObjReaderTest, FansFacesAndKeepsTheirCorners) {
    ObjModel model;
    std::string error;
    ASSERT_TRUE(ObjReader::read("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv -1 1 0\nf 1 2 3 4 5\n", nullptr, &model, &error));
    EXPECT_EQ(model.meshes[0].indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    EXPECT_FLOAT_EQ(model.meshes[0].vertices[12], -1.0f); // the fifth corner's x
}

TEST(ObjReaderTest, MaterialsGiveColourOpacityAndTexture) {
    ObjModel model;
    std::string error;
    const auto materials = libraries({{"m.mtl", "newmtl red\nKd 1 0 0\nd 0.5\nmap_Kd red.png\n"}});
    ASSERT_TRUE(ObjReader::read("mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n", materials, &model,
                                &error));
    const auto& material = model.meshes[0].material;
    EXPECT_EQ(model.meshes[0].name, "red");
    EXPECT_FLOAT_EQ(material.diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(material.diffuse.g, 0.0f);
    EXPECT_FLOAT_EQ(material.diffuse.a, 0.5f);
    EXPECT_EQ(material.texturePath, "red.png");
}

TEST(ObjReaderTest, TextureRowsRunTopFirst) {
    ObjModel model;
    std::string error;
    ASSERT_TRUE(ObjReader::read("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0.25\nf 1/1 2/1 3/1\n", nullptr, &model, &error));
    EXPECT_FLOAT_EQ(model.meshes[0].vertices[4], 0.75f);
}

struct BadModel {
    const char* name;
    const char* text;
    const char* message;
};

const BadModel badModels[] = {
    {"index past the positions", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: bad face index \"4\""},
    {"index zero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "line 4: bad face index \"0\""},
    {"negative index before the first", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n", "line 4: bad face index \"-4\""},
    {"texture index past the list", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/2 2/1 3/1\n",
     "line 5: bad face index \"1/2\""},
    {"normal index without normals", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n", "line 4: bad face index \"1//1\""},
    {"index that is no number", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n", "line 4: bad face index \"x\""},
    {"huge index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99999999999999999999\n",
     "line 4: bad face index \"99999999999999999999\""},
    {"two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs 3 to 256 corners"},
    {"position that is no number", "v 0 zero 0\n", "line 1: bad number \"zero\""},
    {"position that is not finite", "v 0 1e999 0\n", "line 1: bad number \"1e999\""},
    {"too few numbers", "v 0 0\n", "line 1: too few numbers"},
    {"no faces", "v 0 0 0\n", "no faces"},
    {"bad material colour", "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
     "line 1: material library \"m.mtl\": line 2: bad number"},
};

TEST(ObjReaderTest, RefusesMalformedModels) {
    const auto materials = libraries({{"m.mtl", "newmtl red\nKd 1 nope 0\n"}});
    for (const BadModel& bad : badModels) {
        SCOPED_TRACE(bad.name);
        ObjModel model;
        model.meshes.emplace_back(); // untouched on failure
        std::string error;
        EXPECT_FALSE(ObjReader::read(bad.text, materials, &model, &error));
        EXPECT_EQ(error, bad.message);
        EXPECT_EQ(model.meshes.size(), 1u);
    }
}

} // namespace
