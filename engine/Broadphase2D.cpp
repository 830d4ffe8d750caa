#include "engine/Broadphase2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
// Cells far from the origin are clamped: a runaway object shares cells, it never overflows.
constexpr double CELL_LIMIT = 1 << 29;

uint32_t HashCell(int32_t x, int32_t y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    return h ^ (h >> 15);
}

bool Finite(const Bounds2D& b) {
    return std::isfinite(b.Min.x) && std::isfinite(b.Min.y) && std::isfinite(b.Max.x) &&
           std::isfinite(b.Max.y);
}
} // namespace

void Broadphase2D::SetCellSize(float size) {
    _cellSize = size > 1e-4f && std::isfinite(size) ? size : 1.0f;
    _inverse = 1.0f / _cellSize;
}

int32_t Broadphase2D::Cell(float v) const {
    double c = std::floor(static_cast<double>(v) * _inverse);
    return static_cast<int32_t>(std::clamp(c, -CELL_LIMIT, CELL_LIMIT));
}

void Broadphase2D::FindPairs(std::span<const Bounds2D> bounds, std::span<const uint8_t> live,
                             std::vector<Pair>& out) {
    out.clear();
    const size_t n = bounds.size();
    _ranges.resize(n);
    _entries.clear();
    _large.clear();
    for (size_t i = 0; i < n; ++i) {
        Range& r = _ranges[i];
        if (!live[i] || !Finite(bounds[i])) {
            r = {1, 1, 0, 0}; // empty: pairs with nothing
            continue;
        }
        r = {Cell(bounds[i].Min.x), Cell(bounds[i].Min.y), Cell(bounds[i].Max.x), Cell(bounds[i].Max.y)};
        int64_t cells = (int64_t(r.X1) - r.X0 + 1) * (int64_t(r.Y1) - r.Y0 + 1);
        if (cells > MAX_CELLS_PER_BOX) {
            _large.push_back(static_cast<uint32_t>(i));
            continue;
        }
        for (int32_t y = r.Y0; y <= r.Y1; ++y)
            for (int32_t x = r.X0; x <= r.X1; ++x)
                _entries.push_back({x, y, static_cast<uint32_t>(i)});
    }

    // Counting sort of the cell entries into hash buckets.
    const size_t buckets = std::bit_ceil(std::max<size_t>(_entries.size(), 16));
    const uint32_t mask = static_cast<uint32_t>(buckets - 1);
    _bucketStart.assign(buckets + 1, 0);
    for (const Entry& e : _entries)
        ++_bucketStart[(HashCell(e.X, e.Y) & mask) + 1];
    for (size_t b = 0; b < buckets; ++b)
        _bucketStart[b + 1] += _bucketStart[b];
    _sorted.resize(_entries.size());
    {
        // Scatter with a moving cursor per bucket; _bucketStart[b] ends up as the end of b.
        for (const Entry& e : _entries)
            _sorted[_bucketStart[HashCell(e.X, e.Y) & mask]++] = e;
    }

    // Within a bucket: two boxes meet in a shared cell. Each overlapping pair shares several
    // cells, so it is reported only from the cell at the low corner of their common range.
    uint32_t begin = 0;
    for (size_t b = 0; b < buckets; ++b) {
        uint32_t end = _bucketStart[b];
        for (uint32_t i = begin; i + 1 < end; ++i) {
            const Entry& ei = _sorted[i];
            const Range& ri = _ranges[ei.Box];
            for (uint32_t j = i + 1; j < end; ++j) {
                const Entry& ej = _sorted[j];
                if (ej.X != ei.X || ej.Y != ei.Y || ej.Box == ei.Box) continue;
                const Range& rj = _ranges[ej.Box];
                if (std::max(ri.X0, rj.X0) != ei.X || std::max(ri.Y0, rj.Y0) != ei.Y) continue;
                if (!bounds[ei.Box].Overlaps(bounds[ej.Box])) continue;
                out.push_back({std::min(ei.Box, ej.Box), std::max(ei.Box, ej.Box)});
            }
        }
        begin = end;
    }

    // Large boxes against everything; two large ones meet once.
    for (size_t k = 0; k < _large.size(); ++k) {
        uint32_t a = _large[k];
        for (uint32_t i = 0; i < n; ++i) {
            if (i == a || !live[i] || _ranges[i].X0 > _ranges[i].X1) continue;
            bool otherLarge = std::binary_search(_large.begin(), _large.end(), i);
            if (otherLarge && i < a) continue;
            if (!bounds[a].Overlaps(bounds[i])) continue;
            out.push_back({std::min(a, i), std::max(a, i)});
        }
    }
}

} // namespace engine
