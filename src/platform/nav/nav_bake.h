// Baking a navigation mesh from static geometry. A bake is pure work on its inputs (no world,
// no log), so it may run on any thread; the result is the mesh's tile data, which any number
// of worlds can load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/nav_geometry.h"

namespace engine {

struct NavBakeSettings {
    float cellSize = 0.3f;        // horizontal voxel size, metres
    float cellHeight = 0.2f;      // vertical voxel size, metres
    float agentRadius = 0.5f;     // the mesh keeps this far from walls
    float agentHeight = 2.0f;     // lowest ceiling an agent passes under
    float agentMaxClimb = 0.4f;   // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees
    float minRegionArea = 2.0f;   // islands smaller than this (m²) are dropped
    float mergeRegionArea = 20.0f;
    float edgeMaxLength = 12.0f;  // metres; 0 leaves edges as long as they come
    float edgeMaxError = 1.3f;    // cells
    int maxVertsPerPoly = 6;
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cell heights
    // Cells along a tile side. A 120 m level bakes as 4 x 4 tiles; 0 bakes one tile.
    int tileSize = 128;
};

struct NavMeshData {
    Vec3 origin{0.0f};
    Vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of the geometry
    float tileWorldSize = 0.0f;             // metres along a tile side
    int tilesX = 0, tilesZ = 0;
    int maxPolysPerTile = 0;
    std::vector<std::vector<uint8_t>> tiles;  // one data block per tile that has polygons
    NavBakeSettings settings;
    uint64_t hash = 0;  // of the geometry and settings it was baked from
    int polygonCount = 0;
    std::string error;  // why the bake failed; empty when it worked

    bool ok() const { return error.empty(); }
    // Baked, but nothing was walkable.
    bool empty() const { return tiles.empty(); }
};

NavMeshData Bake(const NavGeometry& geometry, const NavBakeSettings& settings);

// Identifies a bake: equal for equal geometry and settings.
uint64_t NavBakeHash(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace engine
