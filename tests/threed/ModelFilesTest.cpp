// The files of a model as the model cache reads them: through the file
// utilities, names inside the model resolved as the utilities resolve a name
// beside a file, and a library that is there but cannot be read named with
// its cause, at once.
#include "3d/Sprite3DCache.h"
#include "SpecialFiles.h"
#include "TempFolder.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using cocos2d::FileUtils;
using cocos2d::Sprite3DCache;

const char triangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n";

// A library and a texture named through the lookup dictionary and with "\"
// as the folder separator are found where FileUtils finds such names.
TEST(ModelFilesTest, NamesInAModelResolveAsTheFileUtilitiesResolveThem) {
    TempFolder folder;
    folder.write("lib/colours.mtl", "newmtl red\nKd 1 0 0\nmap_Kd pictures\\red.png\n");
    const std::string model = folder.write("model.obj", std::string("mtllib alias.mtl\n") + triangle);
    FileUtils* files = FileUtils::getInstance();
    files->setFilenameLookupDictionary({{"alias.mtl", cocos2d::Value("lib\\colours.mtl")}});
    std::string error;
    const auto read = Sprite3DCache::readModelFile(model, &error);
    files->setFilenameLookupDictionary({});
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->meshes.size(), 1u);
    const cocos2d::ObjMaterial& material = read->meshes[0].material;
    EXPECT_EQ(material.diffuse.g, 0.0f) << "the library named through the dictionary is not read";
    EXPECT_EQ(material.texturePath, folder.pathOf("pictures/red.png"));
}

// A FIFO, a device, /dev/zero and a folder as the library (by its name or
// through "../" components) fail the model at once with the file and the
// cause; a missing library leaves the default materials.
TEST(ModelFilesTest, ALibraryThatCannotBeReadFailsTheModelWithItsCause) {
    TempFolder folder;
    std::vector<std::pair<std::string, SpecialFile>> cases;
    for (const SpecialFile& special : makeSpecialFiles(folder.path(), ".mtl")) {
        cases.push_back({special.path.substr(folder.path().size() + 1), special});
    }
    std::string up;
    for (int i = 0; i < 40; ++i) up += "../";
    cases.push_back({up + "dev/zero", {folder.pathOf(up + "dev/zero"), "it is a device, not a regular file"}});
    for (const auto& [library, special] : cases) {
        const std::string model = folder.write("model.obj", "mtllib " + library + "\n" + triangle);
        std::string error;
        EXPECT_FALSE(Sprite3DCache::readModelFile(model, &error)) << library;
        EXPECT_EQ(error, "line 1: material library \"" + library + "\": can't read " + special.path + ": " +
                             special.cause);
    }
    std::string error;
    const auto read =
        Sprite3DCache::readModelFile(folder.write("model.obj", std::string("mtllib missing.mtl\n") + triangle), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->meshes[0].material.diffuse.g, 1.0f);
}

} // namespace
