/*
 * Reads OBJ text into one mesh per material, and material text into a list. eachObjLine() cuts the
 * text into words and ObjParser takes them line by line: vectors pile up in flat arrays, and each
 * face is resolved against what has been read so far, triangulated and added to the group of the
 * current material. Once all lines are in, finish() turns the groups into interleaved vertices and
 * indices. The first error stops the reading with its line number, and the caller's output is
 * written only on success.
 */
#include "3d/ObjReader.h"

#include "3d/FaceTriangulator.h"
#include "base/Log.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

namespace cocos2d {

namespace {

// The words of a line, one more than the largest face at most (a longer
// line is refused by its kind's count check).
std::vector<std::string> objTokens(const std::string& line) {
    // The key takes one word and the other extra one lets face() see that a line has too many
    // corners.
    constexpr size_t mostTokens = ObjReader::maxFaceCorners + 2;
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (tokens.size() < mostTokens && in >> token) tokens.push_back(token);
    return tokens;
}

// The whole token must be a number, so "1.5x" fails. The limit of 3.0e38 lies just under the
// largest float, so the cast can't overflow to infinity.
bool objNumber(const std::string& token, float* out) {
    if (token.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size() || !std::isfinite(value) || std::fabs(value) > 3.0e38) return false;
    *out = static_cast<float>(value);
    return true;
}

// A whole decimal number, signed.
bool objInteger(const std::string& token, long* out) {
    if (token.empty() || token.size() > 12) return false;
    char* end = nullptr;
    const long value = std::strtol(token.c_str(), &end, 10);
    if (end != token.c_str() + token.size()) return false;
    *out = value;
    return true;
}

// The lines of a text, CR LF or LF, with comments cut.
template <class Visit>
bool eachObjLine(const std::string& text, Visit&& visit) {
    // Line numbers start at 1, and empty lines are visited and counted too, so the errors name the
    // right line. A CR before the LF needs no handling, as objTokens() splits at white space. A
    // visitor that returns false ends the walk.
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        if (!visit(objTokens(line), number)) return false;
        if (end == text.size()) break;
        start = end + 1;
    }
    return true;
}

std::string lineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// A corner "v", "v/vt", "v//vn" or "v/vt/vn" as zero-based indices (-1: none).
struct ObjCorner {
    long v = -1;
    long vt = -1;
    long vn = -1;
    // Ordering by all three indices lets a corner be a map key: "1/1" and "1/2" share a position
    // but become two vertices.
    bool operator<(const ObjCorner& o) const { return std::tie(v, vt, vn) < std::tie(o.v, o.vt, o.vn); }
};

// An OBJ index (1-based, or negative from the end) checked against a count.
bool resolveIndex(const std::string& token, size_t count, long* out) {
    long raw = 0;
    if (!objInteger(token, &raw) || raw == 0) return false;
    // With 8 elements, "1" gives 0 and "-1" gives 7, while "9" and "-9" fall outside and are
    // refused. Zero is no valid OBJ index.
    const long resolved = raw > 0 ? raw - 1 : static_cast<long>(count) + raw;
    if (resolved < 0 || static_cast<size_t>(resolved) >= count) return false;
    *out = resolved;
    return true;
}

// Takes the lines in file order through line(), then one call of finish(), which moves the indices
// out of the groups. It holds the material source by reference and writes to the model by pointer,
// so both must outlive it.
class ObjParser {
public:
    ObjParser(const ObjReader::MaterialSource& materials, ObjModel* model)
        : materialSource_(materials), model_(model), triangulator_(ObjReader::maxClippingWork) {}

    bool line(const std::vector<std::string>& t, int number, std::string* error) {
        if (t.empty()) return true;
        const std::string& key = t[0];
        if (key == "v") return vector(t, 3, positions_, number, error);
        if (key == "vn") return vector(t, 3, normals_, number, error);
        if (key == "vt") return vector(t, 2, texCoords_, number, error);
        if (key == "f") return face(t, number, error);
        if (key == "usemtl") {
            // Only the name is noted here. The group is made by the first face that uses it, so a
            // material without faces yields no mesh.
            current_ = t.size() > 1 ? t[1] : std::string();
            return true;
        }
        if (key == "mtllib") return library(t, number, error);
        return true; // o, g, s and anything else
    }

    bool finish(std::string* error) {
        const bool anyNormals = !normals_.empty();
        const bool anyTexCoords = !texCoords_.empty();
        // groups_ sorts by name; order_ keeps the order in which faces first used the materials,
        // and the meshes follow it.
        for (const std::string& name : order_) {
            Group& group = groups_[name];
            ObjMesh mesh;
            mesh.name = name.empty() ? "default" : name;
            mesh.material.name = mesh.name;
            // No break: if several materials share the name, the last one read wins. Without a
            // match the mesh keeps a default material under its own name. Searching only now lets
            // a library come after the faces that use it.
            for (const ObjMaterial& material : materials_) {
                if (material.name == name) mesh.material = material;
            }
            // The flags cover the whole text, so all meshes share one layout even if some of their
            // corners have no normal or texture coordinate.
            mesh.hasNormals = anyNormals;
            mesh.hasTexCoords = anyTexCoords;
            mesh.indices = std::move(group.indices);
            mesh.vertices.reserve(group.corners.size() * mesh.floatsPerVertex());
            for (const ObjCorner& corner : group.corners) appendVertex(corner, &mesh);
            model_->meshes.push_back(std::move(mesh));
        }
        if (model_->meshes.empty()) {
            *error = "no faces";
            return false;
        }
        return true;
    }

private:
    // The vertices and triangles of one material. corners holds each distinct corner once,
    // cornerIndex finds its place there, and indices refers to those places, three for each
    // triangle.
    struct Group {
        std::vector<ObjCorner> corners;
        std::map<ObjCorner, uint32_t> cornerIndex;
        std::vector<uint32_t> indices;
    };

    bool vector(const std::vector<std::string>& t, size_t size, std::vector<float>& out, int number,
                std::string* error) {
        // Extra numbers are ignored: "v 1 2 3 1" keeps the first three.
        if (t.size() < size + 1) {
            *error = lineError(number, "too few numbers");
            return false;
        }
        // The array is flat, so dividing by the size gives the count of elements: 12 floats are 4
        // positions.
        if (out.size() / size >= ObjReader::maxElements) {
            *error = lineError(number, "too many elements");
            return false;
        }
        for (size_t i = 1; i <= size; ++i) {
            float value = 0;
            if (!objNumber(t[i], &value)) {
                *error = lineError(number, "bad number \"" + t[i] + "\"");
                return false;
            }
            out.push_back(value);
        }
        return true;
    }

    // Splits at up to two slashes. For "3//2" the middle part is empty, so vt stays -1, and "2"
    // becomes vn 1. Only the position is required; the other parts may be empty. Each index is
    // checked against the elements read so far, so a face can't refer to a later line.
    bool corner(const std::string& token, ObjCorner* out) const {
        const size_t first = token.find('/');
        const std::string v = token.substr(0, first);
        if (!resolveIndex(v, positions_.size() / 3, &out->v)) return false;
        if (first == std::string::npos) return true;
        const size_t second = token.find('/', first + 1);
        const std::string vt = token.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (!vt.empty() && !resolveIndex(vt, texCoords_.size() / 2, &out->vt)) return false;
        if (second == std::string::npos) return true;
        const std::string vn = token.substr(second + 1);
        return vn.empty() || resolveIndex(vn, normals_.size() / 3, &out->vn);
    }

    bool face(const std::vector<std::string>& t, int number, std::string* error) {
        const size_t count = t.size() - 1;
        if (count == 0) {
            log("ObjReader: line %d: a face without corners skipped", number);
            return true;
        }
        if (count < 3 || count > ObjReader::maxFaceCorners) {
            *error = lineError(number, "a face needs 3 to " + std::to_string(ObjReader::maxFaceCorners) + " corners");
            return false;
        }
        // A face of n corners gives n - 2 triangles of 3 indices, so a quad adds 6. Checking
        // before the face is added keeps the total over all materials within the limit.
        if (totalCorners_ + (count - 2) * 3 > ObjReader::maxElements) {
            *error = lineError(number, "too many faces");
            return false;
        }
        std::vector<ObjCorner> corners(count);
        for (size_t i = 0; i < count; ++i) {
            if (!corner(t[i + 1], &corners[i])) {
                *error = lineError(number, "bad face index \"" + t[i + 1] + "\"");
                return false;
            }
        }
        addFace(corners, number);
        totalCorners_ += (count - 2) * 3;
        return true;
    }

    // The face's triangles into its material's group, over the group's
    // shared vertices.
    void addFace(const std::vector<ObjCorner>& corners, int number) {
        // Must run before groups_[current_], which creates the group; after that the name would
        // never look new and would be missing from order_.
        if (groups_.find(current_) == groups_.end()) order_.push_back(current_);
        Group& group = groups_[current_];
        std::vector<uint32_t> vertices;
        std::vector<Vec3> places;
        vertices.reserve(corners.size());
        places.reserve(corners.size());
        for (const ObjCorner& c : corners) {
            // A corner already known to the group reuses its vertex; a new one takes the next
            // number, which is the size of the list before it is added.
            auto found = group.cornerIndex.find(c);
            if (found == group.cornerIndex.end()) {
                found = group.cornerIndex.emplace(c, static_cast<uint32_t>(group.corners.size())).first;
                group.corners.push_back(c);
            }
            vertices.push_back(found->second);
            // c.v is in range here, since corner() refuses a token without a valid position.
            const float* p = &positions_[static_cast<size_t>(c.v) * 3];
            places.emplace_back(p[0], p[1], p[2]);
        }
        std::vector<uint32_t> triangles;
        // False isn't an error: the face still has all its triangles, some of them fanned. The
        // work limit is shared by all the faces of the text, because one triangulator serves them
        // all.
        if (!triangulator_.triangulate(places, &triangles))
            log("ObjReader: line %d: a face of %zu corners partly fanned (clipping work limit)", number,
                corners.size());
        // The triangulator numbers corners within the face, so they are mapped to the group's
        // vertices: with vertices 4, 5, 6, 7, the triangle 0, 2, 3 becomes 4, 6, 7.
        for (uint32_t cornerNumber : triangles) group.indices.push_back(vertices[cornerNumber]);
    }

    bool library(const std::vector<std::string>& t, int number, std::string* error) {
        if (t.size() < 2) return true;
        std::string text;
        std::string materialError;
        // The source reports in two ways: false with an empty error means there is no such library
        // and reading goes on; false with a message fails the whole read.
        if (!materialSource_ || !materialSource_(t[1], &text, &materialError)) {
            if (materialError.empty()) return true; // a missing library: default materials
            *error = lineError(number, "material library \"" + t[1] + "\": " + materialError);
            return false;
        }
        // Each library adds to materials_, so a text may name several.
        if (!ObjReader::readMaterials(text, &materials_, &materialError)) {
            *error = lineError(number, "material library \"" + t[1] + "\": " + materialError);
            return false;
        }
        return true;
    }

    void appendVertex(const ObjCorner& c, ObjMesh* mesh) const {
        // An index of -1 reads as zeros, which keeps every vertex at the full length of the
        // layout.
        const auto at = [](const std::vector<float>& values, long index, size_t size, size_t i) {
            return index < 0 ? 0.0f : values[static_cast<size_t>(index) * size + i];
        };
        for (size_t i = 0; i < 3; ++i) mesh->vertices.push_back(at(positions_, c.v, 3, i));
        if (mesh->hasNormals) {
            for (size_t i = 0; i < 3; ++i) mesh->vertices.push_back(at(normals_, c.vn, 3, i));
        }
        if (mesh->hasTexCoords) {
            mesh->vertices.push_back(at(texCoords_, c.vt, 2, 0));
            // Image rows run top first; OBJ's t runs upwards.
            mesh->vertices.push_back(1.0f - at(texCoords_, c.vt, 2, 1));
        }
    }

    const ObjReader::MaterialSource& materialSource_;
    ObjModel* model_;
    std::vector<float> positions_;
    std::vector<float> normals_;
    std::vector<float> texCoords_;
    std::vector<ObjMaterial> materials_;
    std::map<std::string, Group> groups_;
    std::vector<std::string> order_;
    std::string current_;
    size_t totalCorners_ = 0;
    FaceTriangulator triangulator_;
};

// May leave some channels changed when a later number is bad; readMaterials() then drops its whole
// list.
bool materialColour(const std::vector<std::string>& t, ObjMaterial* material) {
    if (t.size() < 4) return false;
    return objNumber(t[1], &material->diffuse.r) && objNumber(t[2], &material->diffuse.g) &&
           objNumber(t[3], &material->diffuse.b);
}

} // namespace

bool ObjReader::read(const std::string& text, const MaterialSource& materials, ObjModel* model, std::string* error) {
    // Parsing fills a local model, so a failure leaves the caller's model as it was. error must
    // point to a string, since failures write through it unchecked.
    ObjModel parsed;
    ObjParser parser(materials, &parsed);
    const bool ok = eachObjLine(text, [&](const std::vector<std::string>& tokens, int number) {
        return parser.line(tokens, number, error);
    });
    if (!ok || !parser.finish(error)) return false;
    *model = std::move(parsed);
    return true;
}

bool ObjReader::readMaterials(const std::string& text, std::vector<ObjMaterial>* materials, std::string* error) {
    // Collected apart and appended only at the end, so a bad line adds none of the materials
    // before it to the caller's list.
    std::vector<ObjMaterial> read;
    const bool ok = eachObjLine(text, [&](const std::vector<std::string>& t, int number) {
        if (t.empty()) return true;
        if (t[0] == "newmtl") {
            read.emplace_back();
            read.back().name = t.size() > 1 ? t[1] : std::string();
            return true;
        }
        // Each property goes to the latest newmtl, so one that comes before the first has no owner
        // and is ignored.
        if (read.empty()) return true; // properties before any material
        ObjMaterial& material = read.back();
        bool good = true;
        if (t[0] == "Kd") good = materialColour(t, &material);
        if (t[0] == "d") good = t.size() > 1 && objNumber(t[1], &material.diffuse.a);
        // The path is the last word, which passes over any options before it: "map_Kd -s 1 1 1
        // wood.png" gives "wood.png".
        if (t[0] == "map_Kd" && t.size() > 1) material.texturePath = t.back();
        if (!good) *error = lineError(number, "bad number");
        return good;
    });
    if (!ok) return false;
    materials->insert(materials->end(), read.begin(), read.end());
    return true;
}

} // namespace cocos2d
