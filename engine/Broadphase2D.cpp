#include "engine/Broadphase2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
// Cells far from the origin are clamped: a runaway object shares cells, it never overflows.
constexpr double CELL_LIMIT = 1 << 29;

// Fibonacci hashing of the packed cell: neighbouring cells land in different buckets.
uint32_t HashCell(int32_t x, int32_t y) {
    uint64_t k = (uint64_t(uint32_t(x)) << 32) | uint32_t(y);
    return static_cast<uint32_t>((k * 0x9E3779B97F4A7C15ull) >> 32);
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
                             std::vector<Pair>& out, std::span<const uint8_t> layers,
                             const uint32_t* collides) {
    out.clear();
    const size_t n = bounds.size();
    const bool layered = collides && layers.size() >= n;
    auto layerOf = [&](size_t i) -> uint32_t { return layered ? layers[i] & 31u : 0u; };
    // The boxes in order of layer (a counting sort): scattered in this order, every bucket
    // lists its entries layer by layer.
    _layerStart.fill(0);
    for (size_t i = 0; i < n; ++i)
        ++_layerStart[layerOf(i) + 1];
    for (size_t l = 0; l < 32; ++l)
        _layerStart[l + 1] += _layerStart[l];
    _order.resize(n);
    for (size_t i = 0; i < n; ++i)
        _order[_layerStart[layerOf(i)]++] = static_cast<uint32_t>(i);
    _ranges.resize(n);
    _large.clear();
    size_t entries = 0;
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
            r = {1, 1, 0, 0}; // kept out of the grid
            continue;
        }
        entries += static_cast<size_t>(cells);
    }

    // Counting sort of the (box, cell) entries straight into hash buckets.
    const size_t buckets = std::bit_ceil(std::max<size_t>(entries, 16));
    const uint32_t mask = static_cast<uint32_t>(buckets - 1);
    _bucketStart.assign(buckets + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const Range& r = _ranges[i];
        for (int32_t y = r.Y0; y <= r.Y1; ++y)
            for (int32_t x = r.X0; x <= r.X1; ++x)
                ++_bucketStart[(HashCell(x, y) & mask) + 1];
    }
    for (size_t b = 0; b < buckets; ++b)
        _bucketStart[b + 1] += _bucketStart[b];
    if (_sorted.size() < entries) _sorted.resize(entries + entries / 4);
    // Scatter with a moving cursor per bucket; _bucketStart[b] ends up as the end of b.
    for (const uint32_t i : _order) {
        const Range& r = _ranges[i];
        for (int32_t y = r.Y0; y <= r.Y1; ++y)
            for (int32_t x = r.X0; x <= r.X1; ++x) {
                Entry& e = _sorted[_bucketStart[HashCell(x, y) & mask]++];
                e.X = x;
                e.Y = y;
                e.Box = static_cast<uint32_t>(i);
                e.X0 = r.X0;
                e.Y0 = r.Y0;
                e.Bounds = bounds[i];
                e.Layer = layerOf(i);
            }
    }
    // Where each run of one layer ends within its bucket.
    for (size_t b = 0, begin = 0; b < buckets; begin = _bucketStart[b], ++b) {
        const size_t end = _bucketStart[b];
        for (size_t i = end; i > begin; --i) {
            Entry& e = _sorted[i - 1];
            e.RunEnd = i < end && _sorted[i].Layer == e.Layer ? _sorted[i].RunEnd : static_cast<uint32_t>(i);
        }
    }

    // Within a bucket: two boxes meet in a shared cell. Each overlapping pair shares several
    // cells, so it is reported only from the cell at the low corner of their common range.
    // The tests are combined without branches (the outcome is a coin toss for the processor);
    // every candidate is written and only the hits advance the cursor.
    size_t room = 0;
    for (size_t b = 0, begin = 0; b < buckets; begin = _bucketStart[b], ++b) {
        size_t count = _bucketStart[b] - begin;
        room += count * (count - 1) / 2;
    }
    if (_pairBuffer.size() < room) _pairBuffer.resize(room + room / 4);
    Pair* cursor = _pairBuffer.data();
    uint32_t begin = 0;
    for (size_t b = 0; b < buckets; ++b) {
        uint32_t end = _bucketStart[b];
        for (uint32_t i = begin; i + 1 < end; ++i) {
            const Entry ei = _sorted[i];
            const uint32_t meets = layered ? collides[ei.Layer] : ~0u;
            for (uint32_t j = i + 1; j < end; ++j) {
                const Entry& ej = _sorted[j];
                if (!((meets >> ej.Layer) & 1u)) { // a whole run of a layer it never meets
                    j = ej.RunEnd - 1;
                    continue;
                }
                bool hit = (ej.X == ei.X) & (ej.Y == ei.Y) & (ej.Box != ei.Box) &
                           (std::max(ei.X0, ej.X0) == ei.X) & (std::max(ei.Y0, ej.Y0) == ei.Y) &
                           (ei.Bounds.Min.x <= ej.Bounds.Max.x) & (ej.Bounds.Min.x <= ei.Bounds.Max.x) &
                           (ei.Bounds.Min.y <= ej.Bounds.Max.y) & (ej.Bounds.Min.y <= ei.Bounds.Max.y);
                *cursor = {std::min(ei.Box, ej.Box), std::max(ei.Box, ej.Box)};
                cursor += hit;
            }
        }
        begin = end;
    }
    out.assign(_pairBuffer.data(), cursor);

    // Large boxes against everything; two large ones meet once.
    for (size_t k = 0; k < _large.size(); ++k) {
        uint32_t a = _large[k];
        for (uint32_t i = 0; i < n; ++i) {
            if (i == a || !live[i] || !Finite(bounds[i])) continue;
            bool otherLarge = std::binary_search(_large.begin(), _large.end(), i);
            if (otherLarge && i < a) continue;
            if (!bounds[a].Overlaps(bounds[i])) continue;
            out.push_back({std::min(a, i), std::max(a, i)});
        }
    }
}

} // namespace engine
