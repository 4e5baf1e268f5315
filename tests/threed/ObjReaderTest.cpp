// The Wavefront reader: faces cut into triangles (convex ones fanned,
// concave ones clipped in their plane), shared corners, the attribute
// layouts, material groups and libraries, and malformed files refused with
// the line that is wrong.
#include "3d/ObjReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

using cocos2d::ObjModel;
using cocos2d::ObjReader;

namespace {

// Material libraries by name, as the files beside a model.
ObjReader::MaterialSource libraries(std::map<std::string, std::string> files) {
    // The lambda holds its own copy of the map, so the source stays usable after the argument is
    // gone. For an unknown name it returns false and leaves both strings as they were; the model
    // with gone.mtl is expected to load all the same.
    return [files](const std::string& name, std::string* text, std::string*) {
        auto found = files.find(name);
        if (found == files.end()) return false;
        *text = found->second;
        return true;
    };
}

// The counts after `meshes` describe the first mesh alone, so a model with several meshes is
// checked in detail only for the material used first.
struct GoodModel {
    const char* name;
    const char* text;
    size_t meshes;
    size_t firstIndices;
    size_t firstVertices;
    // A position takes 3 floats, a normal 3 more and texture coordinates 2 more: 3, 6 or 8 in the
    // rows below.
    unsigned int floatsPerVertex;
};

// Indices count triangle corners, vertices count distinct ones: the quad gives 2 triangles, so 6
// indices over 4 vertices. In the row with two materials red comes back after blue; its second
// face joins the first red mesh, which gives 2 meshes and not 3, and 6 indices over the same 3
// vertices.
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
        // The vertices lie in one flat array, so its size is vertices times floats: 3 * 8 = 24 for
        // the row with normals and texture coordinates.
        EXPECT_EQ(first.vertices.size(), good.firstVertices * good.floatsPerVertex);
        for (uint32_t index : first.indices) EXPECT_LT(index, good.firstVertices);
    }
}

// The exact index list pins the fan: each triangle starts at the first corner, and 5 corners give
// 3 triangles. Vertices keep the order of the corners, so the fifth begins at float 4 * 3 = 12.
TEST(ObjReaderTest, FansFacesAndKeepsTheirCorners) {
    ObjModel model;
    std::string error;
    ASSERT_TRUE(ObjReader::read("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv -1 1 0\nf 1 2 3 4 5\n", nullptr, &model, &error));
    EXPECT_EQ(model.meshes[0].indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    EXPECT_FLOAT_EQ(model.meshes[0].vertices[12], -1.0f); // the fifth corner's x
}

// The opacity of the library's `d` line arrives as the alpha of the diffuse colour. The texture
// path is expected just as the library writes it, with no folder put before it.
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

// The second texture coordinate is flipped: 0.25 in the file becomes 1 - 0.25 = 0.75. Without
// normals a vertex is 3 position floats and then 2 texture floats, so index 4 is that coordinate
// of the first vertex.
TEST(ObjReaderTest, TextureRowsRunTopFirst) {
    ObjModel model;
    std::string error;
    ASSERT_TRUE(ObjReader::read("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0.25\nf 1/1 2/1 3/1\n", nullptr, &model, &error));
    EXPECT_FLOAT_EQ(model.meshes[0].vertices[4], 0.75f);
}

// The message is compared whole, so a change of the reader's wording or of its line count shows up
// here.
struct BadModel {
    const char* name;
    const char* text;
    const char* message;
};

// Lines count from 1, and a bad corner is quoted whole, as in "1/2", even if just one of its
// indices is wrong. With 3 positions -3 is the first, so -4 falls before the list. "no faces"
// names no line, since it concerns the file as a whole. An error inside a library carries two
// lines: that of the mtllib statement in the model, then the one in the library.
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
    {"two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs 3 to 65535 corners"},
    {"position that is no number", "v 0 zero 0\n", "line 1: bad number \"zero\""},
    {"position that is not finite", "v 0 1e999 0\n", "line 1: bad number \"1e999\""},
    {"too few numbers", "v 0 0\n", "line 1: too few numbers"},
    {"no faces", "v 0 0 0\n", "no faces"},
    {"only an empty face", "v 0 0 0\nf\n", "no faces"},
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
        // The one mesh put in beforehand must still be the only one: a reader that cleared the
        // model or added to it before it failed would change the count.
        EXPECT_EQ(model.meshes.size(), 1u);
    }
}

} // namespace

namespace {

// ---- faces cut into triangles ----

struct Triangle {
    double a[3], b[3], c[3];
};

// Undoes the indexing, so that the checks below can work on plain corner positions whatever the
// layout of the vertices is.
std::vector<Triangle> trianglesOf(const cocos2d::ObjMesh& mesh) {
    std::vector<Triangle> triangles;
    const size_t stride = mesh.floatsPerVertex();
    auto place = [&](uint32_t index, double* out) {
        // The position comes first in each vertex; floats after it, if there are some, are skipped
        // by the stride.
        for (int i = 0; i < 3; ++i) out[i] = mesh.vertices[index * stride + i];
    };
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Triangle t;
        place(mesh.indices[i], t.a);
        place(mesh.indices[i + 1], t.b);
        place(mesh.indices[i + 2], t.c);
        triangles.push_back(t);
    }
    return triangles;
}

// The cross product of p - o and q - o. Its length is twice the area of the triangle o, p, q, and
// it points to the side from which the three run counter-clockwise: (0,0,0), (1,0,0), (0,1,0) give
// (0,0,1).
void crossOf(const double* o, const double* p, const double* q, double* out) {
    const double u[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    const double v[3] = {q[0] - o[0], q[1] - o[1], q[2] - o[2]};
    out[0] = u[1] * v[2] - u[2] * v[1];
    out[1] = u[2] * v[0] - u[0] * v[2];
    out[2] = u[0] * v[1] - u[1] * v[0];
}

double dot(const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// The area has no sign, so a triangle turned the wrong way or lying over another adds to a sum
// instead of cancelling out.
double areaOf(const Triangle& t) {
    double n[3];
    crossOf(t.a, t.b, t.c, n);
    return std::sqrt(dot(n, n)) / 2.0;
}

// Whether a point of the triangle's plane lies inside it (not on its edges).
bool strictlyInside(const Triangle& t, const double* p) {
    double n[3], e1[3], e2[3], e3[3];
    crossOf(t.a, t.b, t.c, n);
    // A triangle without area has no normal to compare with and holds no point.
    if (dot(n, n) == 0.0) return false;
    crossOf(t.a, t.b, p, e1);
    crossOf(t.b, t.c, p, e2);
    crossOf(t.c, t.a, p, e3);
    // Inside, the point is on the same side of all three edges as the triangle's own normal, which
    // works for either winding. The small margin keeps points on an edge out despite rounding.
    return dot(n, e1) > 1e-9 && dot(n, e2) > 1e-9 && dot(n, e3) > 1e-9;
}

// Faces in the plane z = 0 as OBJ text, one face over all the points.
std::string planarFace(const std::vector<std::pair<double, double>>& points, bool clockwise = false,
                       bool upright = false) {
    std::ostringstream text;
    // 17 significant digits are enough for a double to read back unchanged.
    text.precision(17);
    for (const auto& p : points) {
        if (upright) text << "v " << p.first << " 0 " << p.second << "\n"; // the plane y = 0
        else text << "v " << p.first << " " << p.second << " 0\n";
    }
    text << "f";
    const size_t n = points.size();
    // Face indices start at 1. Clockwise lists the same points backwards: 8 points give 8 7 6 5 4
    // 3 2 1.
    for (size_t i = 0; i < n; ++i) text << " " << (clockwise ? n - i : i + 1);
    text << "\n";
    return text.str();
}

// A notch pulls every odd corner inwards: radius 10 and notch 3 alternate between 10 and 7. With a
// notch the count must be even, or the last corner and the first would both be outer ones.
std::vector<std::pair<double, double>> circle(size_t corners, double radius, double notch = 0.0) {
    std::vector<std::pair<double, double>> points;
    for (size_t i = 0; i < corners; ++i) {
        const double angle = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(corners);
        const double r = i % 2 ? radius - notch : radius;
        points.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return points;
}

// The area of circle(corners, radius, notch): a fan of equal triangles
// around the centre, each between an outer and an inner corner.
double circleArea(size_t corners, double radius, double notch = 0.0) {
    // Each triangle has sides `radius` and `radius - notch` with an angle of 2 pi / corners
    // between them, so its area is half their product times the sine. For 300 corners, radius 10
    // and notch 3 the sum is about 219.9.
    return corners * radius * (radius - notch) * std::sin(2.0 * M_PI / corners) / 2.0;
}

// A square of 3 less a notch 1 wide and 2 high: the area is 9 - 2 = 7.
const std::vector<std::pair<double, double>> uShape = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// A square of 4 with a square hole of 2: the outline goes round, crosses to
// the hole, goes round it the other way and comes back.
const char ringFace[] = "v 0 0 0\nv 4 0 0\nv 4 4 0\nv 0 4 0\nv 1 1 0\nv 1 3 0\nv 3 3 0\nv 3 1 0\n"
                        "f 1 2 3 4 1 5 6 7 8 5\n";

// A simple face of n corners is cut into n - 2 triangles, and `triangles` counts those without
// area too.
struct FaceCase {
    std::string name;
    std::string text;
    size_t triangles;
    double area;
    std::vector<double> uncovered; // a point of the plane no triangle may hold, when given
};

std::vector<FaceCase> faceCases() {
    const auto gear = circle(300, 10.0, 3.0);
    // In this direction the outline is at radius 10 - 3 = 7, so the point at 9.5 below lies in the
    // gap between two teeth.
    const double toothGap = 2.0 * M_PI / 300.0; // the first inner corner's direction
    // The ring has 10 corners, as the crossing to the hole names 1 and 5 twice: 8 triangles, area
    // 16 - 4 = 12. The face with repeated corners names 7, so 5 triangles; its corner at (0.5,
    // 0.5) cuts a triangle of 0.25 out of the unit square and leaves 0.75, with (0.2, 0.5) in the
    // cut.
    return {
        {"a U-shape", planarFace(uShape), 6, 7.0, {1.5, 2.0, 0.0}},
        {"a U-shape clockwise in an upright plane", planarFace(uShape, true, true), 6, 7.0, {1.5, 0.0, 2.0}},
        {"a ring", ringFace, 8, 12.0, {2.0, 2.0, 0.0}},
        {"a disk of 300 corners", planarFace(circle(300, 10.0)), 298, circleArea(300, 10.0), {}},
        {"a gear of 300 corners", planarFace(gear), 298, circleArea(300, 10.0, 3.0),
         {9.5 * std::cos(toothGap), 9.5 * std::sin(toothGap), 0.0}},
        {"collinear and repeated corners",
         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 0 0\nv 0.5 0.5 0\nf 1 5 2 2 3 4 6\n", 5, 0.75, {0.2, 0.5, 0.0}},
        {"every corner on one line", "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 3 0 0\nf 1 2 3 4\n", 2, 0.0, {}},
        {"an empty face beside a triangle", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf\nf 1 2 3\n", 1, 0.5, {}},
    };
}

TEST(ObjReaderTest, CutsFacesInTheirPlane) {
    for (const FaceCase& face : faceCases()) {
        SCOPED_TRACE(face.name);
        ObjModel model;
        std::string error;
        ASSERT_TRUE(ObjReader::read(face.text, nullptr, &model, &error)) << error;
        const std::vector<Triangle> triangles = trianglesOf(model.meshes[0]);
        EXPECT_EQ(triangles.size(), face.triangles);
        double area = 0.0;
        // The number of triangles can't tell a right cut from a plain fan, but the area can:
        // fanned from its first corner, the U-shape also gives 6 triangles, yet they add up to 11
        // instead of 7.
        for (const Triangle& t : triangles) area += areaOf(t);
        EXPECT_NEAR(area, face.area, 1e-6 * (1.0 + face.area)); // no overlap, nothing outside
        if (face.uncovered.empty()) continue;
        for (const Triangle& t : triangles) EXPECT_FALSE(strictlyInside(t, face.uncovered.data()));
    }
}

TEST(ObjReaderTest, TrianglesKeepTheFacesWinding) {
    ObjModel model;
    std::string error;
    ASSERT_TRUE(ObjReader::read(planarFace(uShape), nullptr, &model, &error)) << error;
    for (const Triangle& t : trianglesOf(model.meshes[0])) {
        double n[3];
        crossOf(t.a, t.b, t.c, n);
        // Zero is let through for triangles without area. The sum of areas doesn't see the
        // winding, so it needs this check of its own: a reversed triangle would vanish wherever
        // back faces are culled.
        EXPECT_GE(n[2], 0.0); // counter-clockwise seen from +z, as the face
    }
}

TEST(ObjReaderTest, FacesUpTo65535Corners) {
    std::vector<std::pair<double, double>> corners; // a triangle with 65,532 more corners along its base
    // The base runs from x = 0 to 65533, and with the tip that makes 65535 corners, the most a
    // face may have, hence 65533 triangles.
    for (int i = 0; i < 65534; ++i) corners.emplace_back(i, 0.0);
    corners.emplace_back(0.0, 1.0);
    ObjModel model;
    std::string error;
    ASSERT_TRUE(ObjReader::read(planarFace(corners), nullptr, &model, &error)) << error;
    EXPECT_EQ(model.meshes[0].indices.size(), 65533u * 3u);

    std::string tooMany = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
    // The loop adds 65536 corners and the last " 3" one more. The face is refused for their
    // number, though they name just three positions.
    for (int i = 0; i < 65536; ++i) tooMany += i % 3 ? " 2" : " 1";
    EXPECT_FALSE(ObjReader::read(tooMany + " 3\n", nullptr, &model, &error));
    EXPECT_EQ(error, "line 4: a face needs 3 to 65535 corners");
}

// A face whose clipping would take the square of its corners stops at the
// work limit and is fanned from there, whole.
TEST(ObjReaderTest, ClippingWorkIsBounded) {
    // The corners alternate between radius 100 and 40, so every second one points inwards.
    const auto comb = circle(65534, 100.0, 60.0);
    ObjModel model;
    std::string error;
    // planarFace numbers its corners from 1, so the second face names the points of the first comb
    // again, and those written with it stay unused.
    ASSERT_TRUE(ObjReader::read(planarFace(comb) + planarFace(comb), nullptr, &model, &error)) << error;
    // Clipped or fanned, a face of 65534 corners gives 65532 triangles, so the count shows that
    // none were dropped at the limit.
    EXPECT_EQ(model.meshes[0].indices.size(), 2u * 65532u * 3u);
}

} // namespace
