#pragma once
// Finds the pairs of boxes that may touch, for many small moving triggers: a uniform grid,
// hashed so it has no edges and rebuilt from scratch every step. Rebuilding costs the same
// however far things moved since the last step, so the cost per step stays flat while bullets
// stream across the field (no tree to refit, no order to repair). Boxes that would cover
// many cells (a full-screen touch catcher, a long laser) are kept aside and tested against
// everything directly.
#include "engine/Physics2DShapes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Broadphase2D {
public:
    struct Pair {
        uint32_t A, B; // A < B, indices into the bounds given
    };
    // A box covering more cells than this is tested against all others instead.
    static constexpr int64_t MAX_CELLS_PER_BOX = 32;

    explicit Broadphase2D(float cellSize = 0.5f) {
        SetCellSize(cellSize);
        // A busy match's worth of room up front: no buffer grows during play.
        _ranges.reserve(4096);
        _sorted.reserve(16384);
        _large.reserve(256);
        _pairBuffer.reserve(32768);
    }
    // The grid's cell edge in world units: about the size of the common small collider.
    void SetCellSize(float size);
    float CellSize() const { return _cellSize; }

    // Replaces `out` with every pair of live boxes whose bounds overlap, each pair once. With
    // `layers` (one per box, 0..31) and `collides` (bit b of collides[a]: layer a meets layer b),
    // pairs of layers that do not meet are skipped without being looked at one by one, so a
    // crowd that never meets itself (a swarm of enemy shots) costs in proportion to its size.
    void FindPairs(std::span<const Bounds2D> bounds, std::span<const uint8_t> live, std::vector<Pair>& out,
                   std::span<const uint8_t> layers = {}, const uint32_t* collides = nullptr);

private:
    struct Range {
        int32_t X0, Y0, X1, Y1;
    };
    // One box in one cell, with what the pair test needs kept alongside so the inner loop
    // reads one array front to back.
    struct Entry {
        int32_t X, Y;
        uint32_t Box;
        int32_t X0, Y0; // low corner cell of the box
        Bounds2D Bounds;
        uint32_t Layer;
        uint32_t RunEnd; // end of the run of entries of this layer in its bucket
    };
    int32_t Cell(float v) const;

    float _cellSize = 0.5f;
    float _inverse = 2.0f;
    std::vector<Range> _ranges;
    std::vector<Entry> _sorted;
    std::vector<uint32_t> _bucketStart;
    std::vector<uint32_t> _large;
    std::vector<uint32_t> _order; // boxes by layer, so each bucket holds its layers in runs
    std::array<uint32_t, 33> _layerStart{};
    std::vector<Pair> _pairBuffer;
};

} // namespace engine
