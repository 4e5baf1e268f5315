#include "3d/TerrainChunkIndices.h"

#include <algorithm>
#include <cstdlib>

namespace cocos2d {

namespace {

using ChunkSample = TerrainChunkIndices::Sample;
using SampleLine = TerrainChunkIndices::SampleLine;

class ChunkTriangles {
public:
    ChunkTriangles(int samplesWide, std::vector<uint32_t>& indices) : samplesWide_(samplesWide), indices_(indices) {}

    // One triangle, wound to face up; a degenerate one is dropped.
    void add(const ChunkSample& a, const ChunkSample& b, const ChunkSample& c) {
        const long long turn = static_cast<long long>(b.y - a.y) * (c.x - a.x) -
                               static_cast<long long>(b.x - a.x) * (c.y - a.y);
        if (turn == 0) return;
        indices_.insert(indices_.end(), {vertex(a), turn > 0 ? vertex(b) : vertex(c), turn > 0 ? vertex(c) : vertex(b)});
    }

    // Triangles filling the strip between two lines that run the same way
    // across a convex piece of the chunk: a merge of the two by how far along
    // its own line each vertex lies.
    void zip(const SampleLine& a, const SampleLine& b) {
        size_t i = 0;
        size_t j = 0;
        while (i + 1 < a.size() || j + 1 < b.size()) {
            const bool alongA = j + 1 >= b.size() || (i + 1 < a.size() && fraction(a, i + 1) <= fraction(b, j + 1));
            if (alongA) {
                add(a[i], b[j], a[i + 1]);
                ++i;
            } else {
                add(a[i], b[j], b[j + 1]);
                ++j;
            }
        }
    }

private:
    uint32_t vertex(const ChunkSample& s) const {
        return static_cast<uint32_t>(static_cast<size_t>(s.y) * static_cast<size_t>(samplesWide_) +
                                     static_cast<size_t>(s.x));
    }

    static int distance(const ChunkSample& a, const ChunkSample& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

    static double fraction(const SampleLine& line, size_t at) {
        const int length = distance(line.front(), line.back());
        return length == 0 ? 0.0 : static_cast<double>(distance(line.front(), line[at])) / length;
    }

    int samplesWide_;
    std::vector<uint32_t>& indices_;
};

// Samples at the positions `along` on a line of constant x (or y).
SampleLine lineAtX(int x, const std::vector<int>& along) {
    SampleLine line;
    for (int y : along) line.push_back({x, y});
    return line;
}

SampleLine lineAtY(int y, const std::vector<int>& along) {
    SampleLine line;
    for (int x : along) line.push_back({x, y});
    return line;
}

// The positions of `points` without its first and last.
std::vector<int> innerPositions(const std::vector<int>& points) {
    return std::vector<int>(points.begin() + 1, points.end() - 1);
}

} // namespace

TerrainChunkIndices::SampleLine TerrainChunkIndices::sideLine(const Span& span, Side side, int step) {
    switch (side) {
    case LOW_Y: return lineAtY(span.y0, steppedRange(span.x0, span.x1, step));
    case HIGH_Y: return lineAtY(span.y1, steppedRange(span.x0, span.x1, step));
    case LOW_X: return lineAtX(span.x0, steppedRange(span.y0, span.y1, step));
    case HIGH_X: return lineAtX(span.x1, steppedRange(span.y0, span.y1, step));
    }
    return {};
}

std::vector<int> TerrainChunkIndices::steppedRange(int from, int to, int step) {
    std::vector<int> points;
    for (int at = from; at < to; at += std::max(step, 1)) points.push_back(at);
    points.push_back(to);
    return points;
}

// Inside a ring of cells, the chunk's grid as quads; the ring is four
// trapezoids (cut by the corners' diagonals), each zipped between its side's
// vertices and the inside's edge. A chunk one cell thick is a single strip
// between its two long sides.
std::vector<uint32_t> TerrainChunkIndices::build(const Span& span, int samplesWide, int step,
                                                 const std::array<int, 4>& sideSteps) {
    std::vector<uint32_t> indices;
    ChunkTriangles triangles(samplesWide, indices);
    const std::vector<int> xs = steppedRange(span.x0, span.x1, step);
    const std::vector<int> ys = steppedRange(span.y0, span.y1, step);
    auto side = [&](Side which) { return sideLine(span, which, std::max(sideSteps[which], step)); };
    if (ys.size() == 2) {
        triangles.zip(side(LOW_Y), side(HIGH_Y));
        return indices;
    }
    if (xs.size() == 2) {
        triangles.zip(side(LOW_X), side(HIGH_X));
        return indices;
    }
    for (size_t j = 1; j + 2 < ys.size(); ++j) {
        for (size_t i = 1; i + 2 < xs.size(); ++i) {
            triangles.add({xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j]});
            triangles.add({xs[i + 1], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]});
        }
    }
    const std::vector<int> insideXs = innerPositions(xs);
    const std::vector<int> insideYs = innerPositions(ys);
    triangles.zip(side(LOW_Y), lineAtY(ys[1], insideXs));
    triangles.zip(side(HIGH_Y), lineAtY(ys[ys.size() - 2], insideXs));
    triangles.zip(side(LOW_X), lineAtX(xs[1], insideYs));
    triangles.zip(side(HIGH_X), lineAtX(xs[xs.size() - 2], insideYs));
    return indices;
}

void TerrainChunkIndices::appendSkirts(const Span& span, int samplesWide, int step, uint32_t skirtBase,
                                       std::vector<uint32_t>& indices) {
    auto grid = [samplesWide](int x, int y) {
        return static_cast<uint32_t>(static_cast<size_t>(y) * static_cast<size_t>(samplesWide) + static_cast<size_t>(x));
    };
    auto wall = [&](int xA, int yA, int xB, int yB) {
        const uint32_t p = grid(xA, yA);
        const uint32_t q = grid(xB, yB);
        const uint32_t ps = skirtBase + p;
        const uint32_t qs = skirtBase + q;
        indices.insert(indices.end(), {p, ps, q, q, ps, qs, p, q, ps, q, qs, ps});
    };
    const std::vector<int> xs = steppedRange(span.x0, span.x1, step);
    const std::vector<int> ys = steppedRange(span.y0, span.y1, step);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        wall(xs[i], span.y0, xs[i + 1], span.y0);
        wall(xs[i], span.y1, xs[i + 1], span.y1);
    }
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        wall(span.x0, ys[j], span.x0, ys[j + 1]);
        wall(span.x1, ys[j], span.x1, ys[j + 1]);
    }
}

} // namespace cocos2d
