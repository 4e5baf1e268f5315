// Feeds arbitrary bytes to the Wavefront reader: the text before a line
// "%%mtl" is the model, the rest its one material library. Whatever it reads
// must index only vertices it has, in whole vertices of its layout.
#include "3d/ObjReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n%%mtl\n");
    const std::string model = input.substr(0, split);
    const std::string library = split == std::string::npos ? std::string() : input.substr(split + 7);
    auto materials = [&library](const std::string&, std::string* text, std::string*) {
        *text = library;
        return true;
    };
    cocos2d::ObjModel read;
    std::string error;
    if (!cocos2d::ObjReader::read(model, materials, &read, &error)) return 0;
    for (const cocos2d::ObjMesh& mesh : read.meshes) {
        const size_t stride = mesh.floatsPerVertex();
        if (mesh.vertices.size() % stride != 0 || mesh.indices.size() % 3 != 0) std::abort();
        for (uint32_t index : mesh.indices) {
            if (index >= mesh.vertices.size() / stride) std::abort();
        }
    }
    return 0;
}
