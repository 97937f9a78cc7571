/*
 * Checks the geometry that MeshBuilder produces and how a Mesh keeps its version and bounds up to
 * date. One parameterised test runs the same rules over a table of shapes: valid indices, faces
 * turned the right way, unit normals and the expected size. Separate tests cover what the table
 * cannot express, such as the arc of a ring sector, a floor swept along a curve and rejected
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace vt {
namespace {

// Front faces wind counter-clockwise seen from outside: in this left-handed world the outward normal
// is the reversed cross product of the edges.
Vec3 faceNormal(const Mesh& m, std::size_t tri) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    const Vec3 a = v[i[tri * 3]].position, b = v[i[tri * 3 + 1]].position, c = v[i[tri * 3 + 2]].position;
    // Edges along +x and then +y have the cross product +z, so the normal is -z. It points at a
    // viewer on the -z side, who sees x to the right and y up and so sees the corners run
    // counter-clockwise.
    return -glm::cross(b - a, c - a);
}

struct BuilderCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    Vec3 size;    // of the bounds
    bool closed;  // every face looks away from the centre
};

class BuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(BuilderTest, IndicesValidFacesOutwardsBoundsRight) {
    const BuilderCase& c = GetParam();
    const auto mesh = c.build();
    // ASSERT and not EXPECT: an empty mesh would skip the loops below and pass without testing
    // anything.
    ASSERT_FALSE(mesh->empty());
    ASSERT_EQ(mesh->indices().size() % 3, 0u);
    // Must hold before the loop below, which uses these indices to look up vertices.
    for (const std::uint32_t i : mesh->indices()) ASSERT_LT(i, mesh->vertexCount());
    const Vec3 centre = mesh->bounds().center;
    for (std::size_t t = 0; t < mesh->triangleCount(); ++t) {
        const Vec3 n = faceNormal(*mesh, t);
        // A triangle with two corners in one place has no area and no direction, so neither dot
        // product could be above zero.
        if (glm::length(n) < 1e-9f) continue;  // the slivers at a sphere's poles
        const auto& v = mesh->vertices();
        const std::uint32_t i0 = mesh->indices()[t * 3];
        // Winding agrees with the vertex normals...
        EXPECT_GT(glm::dot(n, v[i0].normal), 0.0f) << c.name << " triangle " << t;
        // ...and, on closed convex shapes, points away from the middle.
        if (c.closed) {
            // Holds only for convex shapes around their centre. On a ring the inner wall faces the
            // middle, which is why rings are marked as not closed.
            EXPECT_GT(glm::dot(n, v[i0].position - centre), 0.0f) << c.name << " triangle " << t;
        }
    }
    for (const Vertex& v : mesh->vertices()) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    const Vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
}

// Sizes follow from the arguments: a cylinder of radius 0.5 and height 2 is 1 by 2 by 1. A half
// ring of radius 1 starting at +z covers x from 0 to 1 and z from -1 to 1, hence 1 by 0 by 2.
// Round shapes use segment counts divisible by four, so that vertices land on both axes and the
// bounds reach the full diameter.
INSTANTIATE_TEST_SUITE_P(
    MeshBuilder, BuilderTest,
    ::testing::Values(BuilderCase{"Box", [] { return MeshBuilder::box({2, 3, 4}); }, {2, 3, 4}, true},
                      BuilderCase{"Sphere", [] { return MeshBuilder::sphere(1.5f, 16, 12); }, {3, 3, 3}, true},
                      BuilderCase{"Cylinder", [] { return MeshBuilder::cylinder(0.5f, 2.0f, 20); }, {1, 2, 1}, true},
                      BuilderCase{"Plane", [] { return MeshBuilder::plane(4, 2, 3); }, {4, 0, 2}, false},
                      BuilderCase{"Quad", [] { return MeshBuilder::quad(2, 1); }, {2, 1, 0}, false},
                      BuilderCase{"FullRing", [] { return MeshBuilder::ringSector(360, 1, 2, 0.5f, 32); }, {4, 0.5f, 4}, false},
                      BuilderCase{"QuarterRing", [] { return MeshBuilder::ringSector(90, 1, 2, 0.5f, 8); }, {2, 0.5f, 2}, false},
                      BuilderCase{"FlatRing", [] { return MeshBuilder::ringSector(180, 0, 1, 0, 16); }, {1, 0, 2}, false},
                      BuilderCase{"Rail", [] {
                          ExtrudeOptions o;
                          o.closedProfile = true;
                          o.capEnds = true;
                          // A square outline, clockwise, so its faces look out.
                          return MeshBuilder::extrude({{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}},
                                                      {{0, 0, 0}, {0, 0, 5}}, o);
                      }, {1, 1, 5}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MeshBuilderTest, RingSectorStaysWithinItsArcAndRadii) {
    // A 60 degree sweep that starts at 30 degrees ends at 90, with radii 2 to 3 and a height of 1
    // centred on y = 0.
    const auto ring = MeshBuilder::ringSector(60.0f, 2.0f, 3.0f, 1.0f, 12, 30.0f);
    for (const Vertex& v : ring->vertices()) {
        const float r = std::hypot(v.position.x, v.position.z);
        EXPECT_GE(r, 2.0f - 1e-4f);
        EXPECT_LE(r, 3.0f + 1e-4f);
        // Angles from +z towards +x.
        const float angle = std::atan2(v.position.x, v.position.z) * math::kRad2Deg;
        EXPECT_GE(angle, 30.0f - 1e-3f);
        EXPECT_LE(angle, 90.0f + 1e-3f);
        EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-5f);
    }
    // A flat ring faces up everywhere.
    const auto flat = MeshBuilder::ringSector(90, 1, 2, 0, 4);
    for (const Vertex& v : flat->vertices()) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
}

TEST(MeshBuilderTest, ExtrudedFloorFollowsACurvedPathFacingUp) {
    // A lane floor 2 wide, bending from +z towards +x.
    std::vector<Vec3> path;
    // Eleven points 9 degrees apart trace a quarter circle around (10, 0, 0), from the origin to
    // (10, 0, 10).
    for (int i = 0; i <= 10; ++i) {
        const float a = static_cast<float>(i) * 9.0f * math::kDeg2Rad;
        path.push_back({10.0f - 10.0f * std::cos(a), 0.0f, 10.0f * std::sin(a)});
    }
    ExtrudeOptions o;
    // Half a texture repeat per unit of length. The ten straight pieces are 20 * sin(4.5°) = 1.569
    // long each, 15.69 together, so v ends near 7.85.
    o.vPerUnit = 0.5f;
    const auto floor = MeshBuilder::extrude({{-1, 0}, {1, 0}}, path, o);
    // Two profile points at each of 11 path points give 22 vertices, and 10 segments of two
    // triangles give 20.
    ASSERT_EQ(floor->vertexCount(), path.size() * 2);
    EXPECT_EQ(floor->triangleCount(), (path.size() - 1) * 2);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Vertices are stored one path point after another, in profile order, so the left edge is
        // at even positions and the right at odd ones.
        const Vertex& left = floor->vertices()[i * 2];
        const Vertex& right = floor->vertices()[i * 2 + 1];
        EXPECT_NEAR(glm::length(right.position - left.position), 2.0f, 1e-4f);
        EXPECT_NEAR(glm::length((left.position + right.position) * 0.5f - path[i]), 0.0f, 1e-4f);
        EXPECT_NEAR(left.normal.y, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(left.uv.x, 0.0f);
        EXPECT_FLOAT_EQ(right.uv.x, 1.0f);
    }
    // The path starts along +z, so its right edge starts at +x.
    EXPECT_NEAR(floor->vertices()[1].position.x, 1.0f, 0.01f);
    EXPECT_NEAR(floor->vertices()[0].position.x, -1.0f, 0.01f);
    // v counts path length: a quarter circle of radius 10 is about 15.7 long.
    EXPECT_NEAR(floor->vertices().back().uv.y, 0.5f * 15.69f, 0.05f);
}

TEST(MeshBuilderTest, ExtrudeWithTooFewPointsLogsAndBuildsNothing) {
    Log::clearErrors();
    // One profile point cannot span a surface. The result is an empty mesh and not a null pointer,
    // so it can be dereferenced here.
    EXPECT_TRUE(MeshBuilder::extrude({{0, 0}}, {{0, 0, 0}, {0, 0, 1}})->empty());
    EXPECT_EQ(Log::errors().size(), 1u);
    Log::clearErrors();
}

TEST(MeshTest, VersionAndBoundsFollowEdits) {
    Mesh m;
    const auto v0 = m.version();
    m.addQuad({{0, 0, 0}}, {{1, 0, 0}}, {{1, 1, 0}}, {{0, 1, 0}});
    EXPECT_GT(m.version(), v0);
    EXPECT_EQ(m.bounds().size(), Vec3(1, 1, 0));
    const auto v1 = m.version();
    // Moves the corner at (1, 1, 0). The bounds have to be worked out again after this edit, and
    // the version has to rise so that a holder of the old one can tell.
    m.editVertices()[2].position = {4, 2, 0};
    EXPECT_GT(m.version(), v1);
    EXPECT_EQ(m.bounds().max(), Vec3(4, 2, 0));
    m.clear();
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.bounds().size(), Vec3(0.0f));
}

}  // namespace
}  // namespace vt
