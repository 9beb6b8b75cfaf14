/*
 * Turns a triangle soup into Detour tile data by way of Recast. Bake checks its inputs, has
 * Prepare work out what all tiles share, then runs BakeTile over a grid of tiles. Within a tile
 * each step feeds the next: voxels, compact voxels, regions, contours, polygons, detail mesh,
 * packed bytes. Working state lives in locals, and the shared input is only read once the tiles
 * start. A failing step ends the whole bake with a message, while a tile with nothing walkable is
 * an ordinary empty result.
 */
#include "platform/nav/nav_bake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Recast objects must go back through their own free functions. These deleters let unique_ptr do
// that on each early return of BakeTile.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Must pass before Prepare runs, which divides by the cell sizes and converts the quotients to
// int. Returns an empty string when the settings are usable.
std::string CheckSettings(const NavBakeSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and height must be above 0";
    if (!positive(s.agentRadius) || !positive(s.agentHeight)) return "agent radius and height must be above 0";
    if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f) return "agent climb must not be negative";
    // Written as a negated range so that not-a-number, which fails both comparisons, is refused
    // too. Staying below 90 keeps the cosine in Prepare above 0.
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return "agent slope must be from 0 to below 90 degrees";
    // The upper limit is the polygon size Detour is compiled with.
    if (s.maxVertsPerPoly < 3 || s.maxVertsPerPoly > DT_VERTS_PER_POLYGON)
        return "vertices per polygon must be from 3 to " + std::to_string(DT_VERTS_PER_POLYGON);
    if (s.tileSize < 0) return "tile size must not be negative";
    for (float v : {s.minRegionArea, s.mergeRegionArea, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                    s.detailSampleMaxError})
        if (!std::isfinite(v) || v < 0.0f) return "region, edge and detail settings must not be negative";
    return {};
}

// The smallest number of bits whose power of two reaches v: 1 gives 0, 16 gives 4, 17 gives 5.
int Log2Ceil(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

// What every tile shares: the voxel config, and the triangles with their Recast area ids
// (0 = blocks only) and horizontal bounds, so each tile rasterises only what touches it.
struct BakeInput {
    rcConfig cfg{};
    std::vector<float> verts;
    // Borrowed from the NavGeometry, which must outlive this and keep its indices unchanged during
    // the bake.
    const std::vector<int>* indices = nullptr;
    std::vector<unsigned char> triAreas;
    std::vector<float> triBounds;  // min x, min z, max x, max z per triangle
    float bmin[3], bmax[3];
};

// Fills `in` once for all tiles. It looks up vertices and areas without checking, so the geometry
// must already have passed Validate.
void Prepare(const NavGeometry& g, const NavBakeSettings& s, BakeInput& in) {
    in.verts.reserve(g.vertices.size() * 3);
    for (const Vec3& v : g.vertices) in.verts.insert(in.verts.end(), {v.x, v.y, v.z});
    in.indices = &g.indices;
    // Reads the first vertex unconditionally, so there must be at least one; Bake returns early on
    // geometry without triangles.
    rcCalcBounds(in.verts.data(), static_cast<int>(g.vertices.size()), in.bmin, in.bmax);

    // A surface tilted by some angle has a unit normal whose y is the cosine of that angle. At a
    // 45 degree limit y must exceed about 0.707, so walls (y = 0) and undersides (y below 0) fail
    // as well.
    const float walkableY = std::cos(glm::radians(s.agentMaxSlope));
    size_t n = g.triangleCount();
    in.triAreas.resize(n);
    in.triBounds.resize(n * 4);
    for (size_t t = 0; t < n; ++t) {
        const Vec3& a = g.vertices[g.indices[t * 3]];
        const Vec3& b = g.vertices[g.indices[t * 3 + 1]];
        const Vec3& c = g.vertices[g.indices[t * 3 + 2]];
        Vec3 nrm = glm::cross(b - a, c - a);
        float len = glm::length(nrm);
        // The length test comes before the division so that a triangle without area does not
        // divide by zero. Triangles that fail are kept as blockers, not dropped.
        bool walkable = g.areas[t] != kNavNotWalkable && len > 0.0f && nrm.y / len > walkableY;
        // Recast keeps id 0 for "blocks only"; walkable areas are stored one up.
        in.triAreas[t] = walkable ? static_cast<unsigned char>(g.areas[t] + 1) : RC_NULL_AREA;
        in.triBounds[t * 4 + 0] = std::min({a.x, b.x, c.x});
        in.triBounds[t * 4 + 1] = std::min({a.z, b.z, c.z});
        in.triBounds[t * 4 + 2] = std::max({a.x, b.x, c.x});
        in.triBounds[t * 4 + 3] = std::max({a.z, b.z, c.z});
    }

    rcConfig& cfg = in.cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel grid does not grant an agent
    // more room than its settings allow. The defaults give 10 cells of height, 2 of climb and,
    // from 0.5 / 0.3 = 1.67, a radius of 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Areas go from square metres to a count of cells: 2 / (0.3 * 0.3) = 22.2 becomes 22, and the
    // merge area of 20 becomes 222.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = s.maxVertsPerPoly;
    // Recast takes 0 as no height sampling inside polygons. Otherwise the setting in cells becomes
    // metres: 6 * 0.3 = 1.8.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    cfg.borderSize = cfg.walkableRadius + 3;  // so neighbouring tiles agree along their shared edge
}

// Bakes the tile at (tx, tz), `cells` cells a side. Leaves `out` empty when nothing in the
// tile is walkable; false (with `error`) when a step fails.
bool BakeTile(rcContext& ctx, const BakeInput& in, int tx, int tz, int cells, std::vector<uint8_t>& out, int& polys,
              std::string& error) {
    // A copy, since size and bounds differ per tile while the shared config stays as Prepare left
    // it.
    rcConfig cfg = in.cfg;
    cfg.tileSize = cells;
    // With the defaults the border is 2 + 3 = 5 cells, so a tile of 128 cells is voxelised as 138
    // a side.
    cfg.width = cfg.height = cells + cfg.borderSize * 2;
    const float tileWorld = cells * cfg.cs;
    const float border = cfg.borderSize * cfg.cs;
    // The box is the tile grown by the border on all four sides. Tile 1 along x starts at 38.4 -
    // 1.5 = 36.9 m from the origin. Height is not tiled: each tile spans the full range of the
    // geometry.
    cfg.bmin[0] = in.bmin[0] + tx * tileWorld - border;
    cfg.bmin[1] = in.bmin[1];
    cfg.bmin[2] = in.bmin[2] + tz * tileWorld - border;
    cfg.bmax[0] = in.bmin[0] + (tx + 1) * tileWorld + border;
    cfg.bmax[1] = in.bmax[1];
    cfg.bmax[2] = in.bmin[2] + (tz + 1) * tileWorld + border;

    std::unique_ptr<rcHeightfield, FreeHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the voxel grid";
        return false;
    }
    const float* b = in.triBounds.data();
    const int* idx = in.indices->data();
    bool anyWalkable = false;
    for (size_t t = 0; t < in.triAreas.size(); ++t) {
        // Bounds are stored as min x, min z, max x, max z, while cfg uses index 2 for z. The
        // strict comparisons keep a triangle that merely touches the box.
        if (b[t * 4] > cfg.bmax[0] || b[t * 4 + 2] < cfg.bmin[0] || b[t * 4 + 1] > cfg.bmax[2] ||
            b[t * 4 + 3] < cfg.bmin[2])
            continue;
        anyWalkable |= in.triAreas[t] != RC_NULL_AREA;
        if (!rcRasterizeTriangle(&ctx, &in.verts[idx[t * 3] * 3], &in.verts[idx[t * 3 + 1] * 3],
                                 &in.verts[idx[t * 3 + 2] * 3], in.triAreas[t], *hf, cfg.walkableClimb)) {
            error = "could not rasterise the geometry";
            return false;
        }
    }
    // Blockers alone make no mesh, so the costly steps are skipped and `out` stays empty.
    if (!anyWalkable) return true;

    // The order matters: the first filter can make low obstacles walkable again, and the ledge
    // filter must then judge those spans too.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "could not build the compact heightfield";
        return false;
    }
    // The later steps read only the compact form, so the voxel grid is released now to lower peak
    // memory.
    hf.reset();
    // Erosion comes first so that regions are built from ground already pulled back from walls by
    // the agent's radius. The || chain stops at the first step that fails.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build the walkable regions";
        return false;
    }
    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "could not trace the region contours";
        return false;
    }
    // Erosion and the minimum region size can remove all the ground that was walkable at first.
    // That is an empty tile, not a failure.
    if (cset->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "could not build the polygon mesh";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "could not build the detail mesh";
        return false;
    }
    if (pmesh->npolys == 0) return true;

    // Polygon flags carry the area as one bit, so an area mask filters them directly.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Takes back the one that Prepare added. kNavJump (2) was stored as 3, becomes 2 again and
        // gets the flag 1 << 2 = 4. Validate keeps areas below 16, so the bit fits the 16-bit
        // flags.
        unsigned char area = pmesh->areas[i] == RC_NULL_AREA ? 0 : static_cast<unsigned char>(pmesh->areas[i] - 1);
        pmesh->areas[i] = area;
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Converted back from whole cells, so Detour is told the sizes the bake really used: a radius
    // of 0.5 m is passed on as 2 * 0.3 = 0.6 m.
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = cfg.walkableRadius * cfg.cs;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    params.tileX = tx;
    // Detour's second tile axis is the horizontal one, z here.
    params.tileY = tz;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from cfg, because Recast removes the border again when
    // it traces contours.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "could not pack the tile (too many vertices in one tile; use smaller tiles)";
        return false;
    }
    // The block belongs to Detour's allocator, so its bytes are copied out and it is returned with
    // dtFree.
    out.assign(data, data + size);
    dtFree(data);
    polys = pmesh->npolys;
    return true;
}

// FNV-1a over raw bytes.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the object's memory as it lies, so T must have no padding; otherwise equal values
        // could hash differently.
        Bytes(&v, sizeof(v));
    }
};

}  // namespace

// Each array is preceded by its length, so moving bytes from one array to the next changes the
// input. The order of vertices and triangles counts too. Settings are listed by hand: a new field
// that affects the mesh must be added here, or bakes that differ in it would share a hash.
uint64_t NavBakeHash(const NavGeometry& g, const NavBakeSettings& s) {
    Hasher h;
    h.Value(g.vertices.size());
    if (!g.vertices.empty()) h.Bytes(g.vertices.data(), g.vertices.size() * sizeof(Vec3));
    h.Value(g.indices.size());
    if (!g.indices.empty()) h.Bytes(g.indices.data(), g.indices.size() * sizeof(int));
    h.Value(g.areas.size());
    if (!g.areas.empty()) h.Bytes(g.areas.data(), g.areas.size());
    for (float v :
         {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.minRegionArea,
          s.mergeRegionArea, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        h.Value(v);
    h.Value(s.maxVertsPerPoly);
    h.Value(s.tileSize);
    return h.h;
}

NavMeshData Bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    NavMeshData data;
    data.settings = settings;
    // Set before the checks, so a failed result also carries the settings and hash it came from.
    data.hash = NavBakeHash(geometry, settings);
    if (std::string e = geometry.Validate(); !e.empty()) {
        data.error = "bad geometry: " + e;
        return data;
    }
    if (std::string e = CheckSettings(settings); !e.empty()) {
        data.error = "bad settings: " + e;
        return data;
    }
    if (geometry.empty()) return data;  // nothing to walk on: an empty mesh

    BakeInput in;
    Prepare(geometry, settings, in);
    int gw = 0, gh = 0;
    rcCalcGridSize(in.bmin, in.bmax, settings.cellSize, &gw, &gh);
    // A tile size of 0 makes one square tile as long as the longer side of the grid. The 1 guards
    // against geometry with no horizontal extent, where the divisions below would be by zero.
    const int cells = settings.tileSize > 0 ? settings.tileSize : std::max({gw, gh, 1});
    // Rounds up: a 120 m side is 400 cells, and (400 + 127) / 128 gives 4 tiles.
    data.tilesX = std::max(1, (gw + cells - 1) / cells);
    data.tilesZ = std::max(1, (gh + cells - 1) / cells);
    data.tileWorldSize = cells * settings.cellSize;
    data.origin = Vec3(in.bmin[0], in.bmin[1], in.bmin[2]);
    data.boundsMin = data.origin;
    data.boundsMax = Vec3(in.bmax[0], in.bmax[1], in.bmax[2]);

    // Polygon references share 22 bits between the tile index and the polygon index.
    int tileBits = Log2Ceil(static_cast<unsigned>(data.tilesX * data.tilesZ));
    // At 14 bits, up to 16384 tiles, 8 bits are left, which is 256 polygons per tile.
    if (tileBits > 14) {
        data.error = "the level needs " + std::to_string(data.tilesX * data.tilesZ) + " tiles; use a larger tile size";
        return data;
    }
    // A 4 x 4 level needs 4 bits for its tiles, leaving 18, or 262144 polygons per tile.
    data.maxPolysPerTile = 1 << (22 - tileBits);

    // Recast's logging and timers are off; failures are reported through the error string instead.
    rcContext ctx(false);
    for (int tz = 0; tz < data.tilesZ; ++tz) {
        for (int tx = 0; tx < data.tilesX; ++tx) {
            std::vector<uint8_t> tile;
            int polys = 0;
            if (!BakeTile(ctx, in, tx, tz, cells, tile, polys, data.error)) {
                // Drops the tiles finished so far, so a failed bake does not hand over part of a
                // level.
                data.tiles.clear();
                data.polygonCount = 0;
                return data;
            }
            // Skipped tiles leave no gap, so a position in `tiles` says nothing about the grid.
            // The tile's own Detour header holds its tx and tz.
            if (tile.empty()) continue;
            data.tiles.push_back(std::move(tile));
            data.polygonCount += polys;
        }
    }
    return data;
}

}  // namespace engine
