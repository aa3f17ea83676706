// Match records, frame matching and the interpolations on small synthetic
// workloads (no GPU).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "renderer/base/matrix_math.h"
#include "renderer/frame/interpolation.h"
#include "renderer/frame/workload_queue.h"
#include "tests/renderer/support/synthetic_workloads.h"

namespace {

using cvtest::SyntheticWorkload;
using cvtest::translation;
using VE64::Matrix4;
using VE64::TransformGroup;
using VE64::TransformInterpolation;

// ---- per-component decisions ----

TEST(TransformDecisions, PositionModeTwoCutsLongJumps) {
    // With s the length of a move, mode 2 blends when s is below 5 or below ten times the previous
    // move. The jump of 20 after 1 fails both, 50 after 50 passes the second, and 2.8 after 0.1
    // passes the first although it is 28 times as long. A first step has no earlier move to
    // compare with and is cut, however short.
    const struct {
        const char* name;
        std::vector<float> positions;  // x per frame
        std::vector<bool> interpolated;  // per step
    } cases[] = {
        {"starts, steadies, then jumps 20", {0, 1, 2, 22}, {false, true, false}},
        {"constant 50", {0, 50, 100, 150}, {false, true, true}},
        {"reversal", {0, 10, 0}, {false, false}},
        {"short steps after the start", {0, 1, 4.9f, 5.0f}, {false, true, true}},
        {"ten times but short", {0, 0.1f, 0.2f, 3.0f}, {false, true, true}},
        {"standing still", {0, 1, 1}, {false, true}},
    };
    for (const auto& c : cases) {
        // One record is carried through all steps of a case, because each update compares its move
        // with the translationDelta that the update before it stored.
        TransformInterpolation r;
        r.reset();
        for (size_t i = 1; i < c.positions.size(); ++i) {
            r.updatePosition(translation(c.positions[i - 1], 0, 0), translation(c.positions[i], 0, 0), 2);
            EXPECT_EQ(r.interpolatePosition, c.interpolated[i - 1]) << c.name << " step " << i;
            EXPECT_FLOAT_EQ(r.translationDelta[0], c.positions[i] - c.positions[i - 1]);
        }
    }
    // Mode 1 blends even a jump of 100 and does not store the move, so translationDelta stays 0;
    // mode 0 turns blending off even for a move of 1.
    TransformInterpolation r;
    r.updatePosition(translation(0, 0, 0), translation(100, 0, 0), 1);
    EXPECT_TRUE(r.interpolatePosition);
    EXPECT_EQ(r.translationDelta[0], 0.0f);
    r.updatePosition(translation(0, 0, 0), translation(1, 0, 0), 0);
    EXPECT_FALSE(r.interpolatePosition);
}

// Mode 2 measures each move by its length over x, y and z (the fourth lane
// aside) and divides it by the cosine of the turn from the previous move.
TEST(TransformDecisions, PositionModeTwoMeasuresMovesAsLengths) {
    // In the first two rows neither 3.3 nor 4.4 reaches 5 by itself, only their length 5.5 does,
    // so a test of single lanes would let them through. In the last row the length 4.8 is below 5,
    // but the cosine of a quarter turn is 0 and the quotient has no bound.
    const struct {
        const char* name;
        float before[4], step[4];  // the previous move (its w lane too), then this one
        bool interpolated;
    } cases[] = {
        // Straight on: s = 5.5 is not below 5, and 5.5 / 0.4 not below 10.
        {"5.5 in y and z after 0.4", {0, 0.24f, 0.32f, 0}, {0, 3.3f, 4.4f, 0}, false},
        {"5.5 in x and z after 0.4", {0.24f, 0, 0.32f, 0}, {3.3f, 0, 4.4f, 0}, false},
        {"5.5 in z after 0.4", {0, 0, 0.4f, 0}, {0, 0, 5.5f, 0}, false},
        {"4.5 in x, y and z after 0.3", {0.2f, 0.1f, 0.2f, 0}, {3, 1.5f, 3, 0}, true},
        // Turned: the cosine 0.8 makes 5 into 6.25, below ten times 1 but not 0.5.
        {"5 turned from 1", {0, 1, 0, 0}, {0, 4, 3, 0}, true},
        {"5 turned from 0.5", {0, 0.5f, 0, 0}, {0, 4, 3, 0}, false},
        // The w lane of the translation row is neither length nor turn.
        {"5 turned from 1, w moving", {0, 1, 0, 30}, {0, 4, 3, 99}, true},
        {"a quarter turn", {1, 0, 0, 0}, {0, 4.8f, 0, 0}, false},
    };
    // Three matrices make two moves: a to b only loads the record with the earlier move, and b to
    // e is the one being judged. The w lane begins at the identity's 1 and moves along with the
    // rest, and its difference is still stored in translationDelta.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransformInterpolation r;
        r.reset();
        Matrix4 a = Matrix4::identity(), b = Matrix4::identity(), e = Matrix4::identity();
        for (int i = 0; i < 4; ++i) {
            b.m[3][i] = a.m[3][i] + c.before[i];
            e.m[3][i] = b.m[3][i] + c.step[i];
        }
        r.updatePosition(a, b, 2);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r.translationDelta[i], c.before[i]) << i;
        r.updatePosition(b, e, 2);
        EXPECT_EQ(r.interpolatePosition, c.interpolated);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r.translationDelta[i], c.step[i]) << i;
    }
}

TEST(TransformDecisions, RotationScaleSkewAndPerspectiveModes) {
    // In these rows mode 0 is off and mode 1 on for each part by itself. Mode 2 for scale and skew
    // hangs on the rotation mode: with rotation mode 2 they are on, while with rotation mode 1
    // they stay off although the rotation itself is blended. Rotation mode 3 counts as off.
    const struct {
        uint8_t rotation, scale, skew;
        bool r, s, k;
    } cases[] = {{1, 2, 2, true, false, false}, {2, 2, 2, true, true, true}, {2, 1, 0, true, true, false},
                 {0, 2, 1, false, false, true}, {1, 1, 1, true, true, true},  {3, 2, 2, false, false, false}};
    for (const auto& c : cases) {
        TransformInterpolation r;
        r.updateRotation(Matrix4::identity(), Matrix4::identity(), c.rotation, c.scale, c.skew);
        EXPECT_EQ(r.interpolateRotation, c.r) << int(c.rotation) << int(c.scale) << int(c.skew);
        EXPECT_EQ(r.interpolateScale, c.s);
        EXPECT_EQ(r.interpolateSkew, c.k);
    }
    // Perspective has no judgement of its own to make: of the two modes tried here, 1 blends and 2
    // does not.
    TransformInterpolation r;
    r.updatePerspective(2);
    EXPECT_FALSE(r.interpolatePerspective);
    r.updatePerspective(1);
    EXPECT_TRUE(r.interpolatePerspective);
}

TEST(TransformDecisions, DecompositionSlotsAlternate) {
    TransformInterpolation r;
    r.reset();
    // The slot is switched before it is written. From slot 0 after the reset, the first matrix
    // goes into slot 1 and the second into slot 0, so the other slot is the previous frame's.
    r.updateDecomposition(translation(1, 0, 0), 1);
    EXPECT_EQ(r.currentSlot, 1);
    EXPECT_TRUE(r.decomposition[1].valid);
    r.updateDecomposition(translation(2, 0, 0), 1);
    EXPECT_EQ(r.currentSlot, 0);
    EXPECT_FLOAT_EQ(r.decomposition[0].translation[0], 2.0f);
    EXPECT_FLOAT_EQ(r.decomposition[1].translation[0], 1.0f);
    // With 0 as the second argument the slot is still switched, but what it held (x = 1) is marked
    // invalid, and decomposing is turned off for the record. An old decomposition can thus not be
    // taken for the current one.
    r.updateDecomposition(translation(3, 0, 0), 0);
    EXPECT_FALSE(r.decomposition[1].valid);
    EXPECT_FALSE(r.decompose);
}

// An object flattened along its model y (a blob shadow, a squashed part), turned
// about x and y and moving between two game frames, has no decomposition, so its
// in-between frames come from the matrix path: at weight 1/4 the first three
// lanes of every row are previous + (current - previous) / 4 and the fourth
// lanes are the current frame's, every element finite (a decomposition of it
// would divide by its zero scale).
TEST(TransformInterpolationPaths, AFlattenedTurnedAndMovingObjectIsBlendedAsAMatrix) {
    // Builds the matrix from its factors, so that the middle scale of 0 makes the whole second row
    // 0 and the determinant with it. The sums rely on a new Matrix4 being all zeros.
    const auto flattened = [](float angle, float tx, float ty, float tz) {
        const float cx = std::cos(angle), sx = std::sin(angle), cy = std::cos(0.5f * angle), sy = std::sin(0.5f * angle);
        // diag(2, 0, 3) x (about x) x (about y), moved by (tx, ty, tz).
        const float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
        const float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
        const float scale[3] = {2, 0, 3};
        Matrix4 m;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) m.m[r][c] += scale[r] * rx[r][k] * ry[k][c];
        m.m[3][0] = tx, m.m[3][1] = ty, m.m[3][2] = tz, m.m[3][3] = 1;
        return m;
    };
    // Angle and place both differ between the frames, so every lane that should be blended has
    // something to blend except the flattened row.
    const Matrix4 previous = flattened(0.4f, 30, -40, 50), current = flattened(0.9f, 50, -20, 10);
    TransformInterpolation r;
    r.reset();
    // Position mode 1 blends without looking at an earlier move, of which this fresh record has
    // none. The decompositions are entered previous first, because the last one entered counts as
    // the current.
    r.updatePosition(previous, current, 1);
    r.updateRotation(previous, current, 1, 1, 1);
    r.updateDecomposition(previous, 1);
    r.updateDecomposition(current, 1);
    Matrix4 out;
    r.interpolate(out, 0.25f, previous, current, true);
    // As an example, the x of the translation goes from 30 to 50 and must come out as 30 + 20 / 4
    // = 35.
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            const float a = previous.m[row][c], b = current.m[row][c];
            EXPECT_FLOAT_EQ(out.m[row][c], c < 3 ? a + (b - a) * 0.25f : b) << row << c;
        }
    }
}

// A reset record starts over: both decompositions, the delta, the slot and the
// flags of a record used before are cleared, and decomposing is on again.
TEST(TransformDecisions, AResetClearsBothSlotsOfAUsedRecord) {
    TransformInterpolation r;
    r.reset();
    // Two updates, because each fills one slot: a reset that cleared just the current slot would
    // otherwise go unnoticed. The ASSERT below makes sure that both really were in use.
    r.updateDecomposition(translation(1, 0, 0), 1);
    r.updateDecomposition(translation(2, 0, 0), 1);
    r.translationDelta[0] = 5.0f;
    r.interpolatePosition = r.interpolateRotation = r.interpolateScale = true;
    r.decompose = false;
    ASSERT_TRUE(r.decomposition[0].valid && r.decomposition[1].valid);
    r.reset();
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_FALSE(r.decomposition[slot].valid) << slot;
        EXPECT_EQ(r.decomposition[slot].translation[0], 0.0f) << slot;
    }
    EXPECT_EQ(r.translationDelta[0], 0.0f);
    EXPECT_EQ(r.currentSlot, 0);
    EXPECT_FALSE(r.interpolatePosition || r.interpolateRotation || r.interpolateScale);
    EXPECT_TRUE(r.decompose);
}

// ---- one pairing ----

class PairTest : public ::testing::Test {
protected:
    // Slot 0 plays the current workload and slot 1 the previous one throughout these tests, and
    // the match data is set up by hand instead of by a frame match.
    std::unique_ptr<VE64::WorkloadQueue> queue = std::make_unique<VE64::WorkloadQueue>();
    VE64::WorkloadMatch match;

    // Call it after the last world() of both workloads: it gives each transform, the default one
    // at index 0 included, its record and its used mark, and pair() indexes these arrays.
    void prepare() {
        match.worldInterpolations.assign(queue->slot(0).drawData.worldTransforms.size(), TransformInterpolation{});
        match.usedPrevWorld.assign(queue->slot(1).drawData.worldTransforms.size(), false);
    }
    // i counts in the current workload and k in the previous one. The changes start out empty on
    // each call, so the flags returned speak for this one pair, while the velocities and records
    // stay from call to call.
    VE64::MatchChanges pair(uint32_t i, uint32_t k) {
        VE64::MatchChanges changes;
        VE64::matchTransformPair(queue->slot(0), queue->slot(1), match, nullptr, i, k, changes);
        return changes;
    }
};

// Each vertex is written as x, y, z, s, t. The three pairs of transforms get the indices 1 to 3,
// since index 0 is the workload's default identity.
TEST_F(PairTest, VelocitiesOnlyWhereTheVerticesChanged) {
    TransformGroup g;
    g.vertexMode = 1;
    g.texcoordMode = 1;
    SyntheticWorkload current(queue->slot(0)), previous(queue->slot(1));
    const uint32_t gc = current.group(g), gp = previous.group(g);
    current.world(translation(0, 0, 0), gc, {{1, 2, 3, 1, 5}, {4, 5, 6, 0, 0}});
    previous.world(translation(0, 0, 0), gp, {{0, 2, 3, 30, 40}, {4, 5, 6, 0, 0}});
    current.workload().texcoordWrapPeriod[0] = current.workload().texcoordWrapPeriod[1] = 32.0f;
    // Different counts: nothing written, no flag.
    current.world(translation(0, 0, 0), gc, {{1, 1, 1}});
    previous.world(translation(0, 0, 0), gp, {{1, 1, 1}, {2, 2, 2}});
    // Identical positions and coordinates.
    current.world(translation(0, 0, 0), gc, {{7, 7, 7}});
    previous.world(translation(0, 0, 0), gp, {{7, 7, 7}});
    prepare();

    const VE64::MatchChanges moved = pair(1, 1);
    EXPECT_TRUE(moved.velocitiesWritten);
    EXPECT_TRUE(moved.texcoordVelocitiesWritten);
    // Two vertices, six position floats: the first moved by 1 in x, the second did not move and
    // keeps zeros, although the flag covers the whole transform.
    const VE64::DrawData& d = current.data();
    EXPECT_EQ(std::vector<float>(d.velFloats.begin(), d.velFloats.begin() + 6), (std::vector<float>{1, 0, 0, 0, 0, 0}));
    // s: 1 - 30 = -29 across a wrap period of 32 is 3; t: 5 - 40 = -35 is -3.
    EXPECT_EQ(std::vector<float>(d.tcVelFloats.begin(), d.tcVelFloats.begin() + 4), (std::vector<float>{3, -3, 0, 0}));
    EXPECT_TRUE(match.worldInterpolations[1].matched);
    EXPECT_EQ(match.worldInterpolations[1].prevIndex, 1u);
    EXPECT_TRUE(match.usedPrevWorld[1]);

    // With one vertex against two there is no telling which belongs to which, so the vertices are
    // left alone.
    const VE64::MatchChanges counts = pair(2, 2);
    EXPECT_FALSE(counts.velocitiesWritten);
    EXPECT_FALSE(counts.texcoordVelocitiesWritten);
    EXPECT_TRUE(match.worldInterpolations[2].matched) << "the transform itself still pairs";

    const VE64::MatchChanges same = pair(3, 3);
    EXPECT_FALSE(same.velocitiesWritten);
    EXPECT_TRUE(same.texcoordVelocitiesWritten) << "texcoord mode 1 always sets its flag";
}

TEST_F(PairTest, TexcoordModeTwoWaitsForStillPositions) {
    TransformGroup g;
    g.texcoordMode = 2;
    SyntheticWorkload current(queue->slot(0)), previous(queue->slot(1));
    const uint32_t gc = current.group(g), gp = previous.group(g);
    // Both transforms scroll s from 1 to 5. In the first the vertex moves as well, in the second
    // it stands still.
    current.world(translation(0, 0, 0), gc, {{1, 0, 0, 5, 0}});
    previous.world(translation(0, 0, 0), gp, {{0, 0, 0, 1, 0}});
    current.world(translation(0, 0, 0), gc, {{0, 0, 0, 5, 0}});
    previous.world(translation(0, 0, 0), gp, {{0, 0, 0, 1, 0}});
    prepare();
    // The flag says that the coordinates were dealt with, not that any of them got a velocity: it
    // is set here though the velocity stays 0.
    EXPECT_TRUE(pair(1, 1).texcoordVelocitiesWritten);
    EXPECT_EQ(current.data().tcVelFloats[0], 0.0f) << "moved vertices get no texture-coordinate velocity";
    EXPECT_FALSE(pair(1, 1).velocitiesWritten) << "vertex mode 0 writes no positions";
    pair(2, 2);
    // Index 2 is the s of the second vertex, at two floats a vertex; its velocity is 5 - 1 = 4.
    EXPECT_EQ(current.data().tcVelFloats[2], 4.0f);
}

TEST_F(PairTest, AVertexStartPastTheVerticesPairsNoVertices) {
    TransformGroup g;
    g.vertexMode = 1;
    SyntheticWorkload current(queue->slot(0)), previous(queue->slot(1));
    const uint32_t gc = current.group(g), gp = previous.group(g);
    current.world(translation(0, 0, 0), gc, {{1, 0, 0}});
    previous.world(translation(0, 0, 0), gp, {{0, 0, 0}});
    // The workload has a single vertex, so a start of 1000 lies beyond the array. Pairing has to
    // notice this before it touches a vertex; the vertex moved by 1, so a velocity would have been
    // written otherwise.
    current.data().worldTransformVertexStarts[1] = 1000;
    prepare();
    EXPECT_FALSE(pair(1, 1).velocitiesWritten);
    EXPECT_TRUE(match.worldInterpolations[1].matched);
}

// ---- building and matching records ----

class MatchingTest : public ::testing::Test {
protected:
    std::unique_ptr<VE64::WorkloadQueue> queue = std::make_unique<VE64::WorkloadQueue>();
    // Handed to buildAndMatch, which sets them when tiles or look-ats were matched. A test that
    // wants to know about one frame clears them first.
    bool tiles = false, lookAts = false;

    // Goes through currentMatch each time, because a run can make another record the current one.
    // A reference fetched before run() may therefore be the previous frame's record afterwards.
    VE64::FrameMatch& current() { return queue->frameMatches[queue->currentMatch]; }
    VE64::WorkloadMatch& currentMatch(uint32_t w) { return current().workloadMatches[w]; }
    void run(uint32_t index) { cvtest::buildAndMatch(*queue, index, tiles, lookAts); }
    // Everything not set here stays 0, the last corner too. The -1 in the fourth column makes w
    // follow z, which sets this matrix apart from the identity that the tests use for orthographic
    // projections.
    static Matrix4 perspective() {
        Matrix4 p;
        p.m[0][0] = 1, p.m[1][1] = 1, p.m[2][2] = -1, p.m[2][3] = -1, p.m[3][2] = -2;
        return p;
    }
};

// Equality of the matrices is exact: a view moved by 0.00001 already opens a second perspective
// group. The projections of types 2, 3 and 4 add one orthographic group between them.
TEST_F(MatchingTest, ProjectionsGroupByTypeAndMatrices) {
    SyntheticWorkload w(queue->slot(0));
    w.projection(Matrix4::identity(), perspective());
    w.drawCall(0, 0);
    w.projection(Matrix4::identity(), perspective());
    w.drawCall(0, 0);
    w.projection(translation(0, 0, 1e-5f), perspective());
    w.drawCall(0, 0);
    w.projection(Matrix4::identity(), Matrix4::identity(), 2);
    w.projection(Matrix4::identity(), Matrix4::identity(), 3);
    w.projection(Matrix4::identity(), Matrix4::identity(), 4);
    VE64::LightRecord light;
    light.attenuationRadius = 9;
    w.workload().pointLights.push_back(light);
    const uint32_t index = 0;
    current().build(*queue, &index, 1);
    ASSERT_EQ(current().perspectiveGroups.size(), 2u);
    EXPECT_EQ(current().perspectiveGroups[0].size(), 2u);
    EXPECT_EQ(current().perspectiveGroups[1].size(), 1u);
    EXPECT_EQ(current().orthographicGroups.size(), 1u);
    // One entry for each of the queue's four slots, although a single workload is listed, so that
    // a slot number can be used as the index.
    EXPECT_EQ(current().workloadMatches.size(), 4u);
    // Building only sorts the projections into groups; the mark is set by the matching step, which
    // this test does not run.
    EXPECT_FALSE(current().matched);
    EXPECT_EQ(w.workload().pairs[0].projections[0].pointLights.size(), 1u);
    EXPECT_EQ(w.workload().pairs[0].projections[3].pointLights.size(), 0u) << "orthographic gets none";
    // The same workload can be built more than once, as this test and the id test below do, so the
    // lights must not pile up in its projections.
    current().build(*queue, &index, 1);
    EXPECT_EQ(w.workload().pairs[0].projections[0].pointLights.size(), 1u) << "a re-run adds none again";
}

TEST_F(MatchingTest, PairsOfOtherImagesShareAGroupWhenCompatible) {
    SyntheticWorkload w(queue->slot(0));
    VE64::Workload& workload = w.workload();
    // The first image pair writes depth. As long as the second uses none, their different images
    // are no obstacle and both projections share one group.
    workload.currentPair().depthWrite = true;
    w.projection(Matrix4::identity(), perspective());
    w.drawCall(0, 0);
    workload.addFramebufferPair(0x100000, 0, 2, 320, 0x300000);  // no depth use
    w.projection(Matrix4::identity(), perspective());
    w.drawCall(0, 0);
    const uint32_t index = 0;
    current().build(*queue, &index, 1);
    EXPECT_EQ(current().perspectiveGroups.size(), 1u);
    workload.pairs[1].depthRead = true;  // both use depth, other images
    // The groups are made anew from the pairs' present state; the one shared group is not kept
    // from the build before.
    current().build(*queue, &index, 1);
    EXPECT_EQ(current().perspectiveGroups.size(), 2u);
}

TEST_F(MatchingTest, TheFirstFrameMatchesNothingButIsMatched) {
    SyntheticWorkload w(queue->slot(0));
    w.world(translation(1, 0, 0));
    w.projection(Matrix4::identity(), perspective());
    w.drawCall(1, 1);
    run(0);
    // The two marks differ: the frame has been through matching, while its workload has found no
    // partner. Code that reads worldInterpolations has to expect an empty list in this case.
    EXPECT_TRUE(current().matched);
    EXPECT_FALSE(currentMatch(0).matched) << "no previous workload listed: nothing is paired";
    EXPECT_TRUE(currentMatch(0).worldInterpolations.empty());
}

TEST_F(MatchingTest, IdsPairInOrderAndDefaultTransformsThroughDrawCalls) {
    // Previous frame: id 5 twice, a default-group transform, an id-0 transform.
    SyntheticWorkload p(queue->slot(0));
    // Two kinds of 0 are in play: group index 0 is the default group, and p0 is the index of an
    // added group whose id is 0. Transforms 3 and 4 show that they are treated differently.
    const uint32_t p5 = p.group(SyntheticWorkload::idGroup(5)), p0 = p.group(SyntheticWorkload::idGroup(0));
    p.world(translation(1, 0, 0), p5);
    p.world(translation(2, 0, 0), p5);
    p.world(translation(3, 0, 0), 0);
    p.world(translation(4, 0, 0), p0);
    p.projection(Matrix4::identity(), perspective());
    p.drawCall(3, 3);
    p.drawCall(4, 4, 0x99);
    run(0);
    run(0);  // matched as a current workload once: its id list is filled
    // Current: id 5 three times.
    SyntheticWorkload c(queue->slot(1));
    // With an extra id-5 transform in front, the later ones shift by one: the default-group
    // transform is 4 here and was 3, the id-0 transform is 5 and was 4. Equal indices would
    // therefore give wrong pairs.
    const uint32_t c5 = c.group(SyntheticWorkload::idGroup(5)), c0 = c.group(SyntheticWorkload::idGroup(0));
    c.world(translation(1, 1, 0), c5);
    c.world(translation(2, 1, 0), c5);
    c.world(translation(5, 1, 0), c5);
    c.world(translation(3, 1, 0), 0);
    c.world(translation(4, 1, 0), c0);
    c.projection(Matrix4::identity(), perspective());
    // This call has the same key as the previous frame's call over transform 3, and that is how
    // transform 4 finds its partner. The call below also has a counterpart of equal key 0x99, yet
    // its id-0 transform stays alone.
    c.drawCall(4, 4);
    c.drawCall(5, 5, 0x99);
    run(1);
    const VE64::WorkloadMatch& m = currentMatch(1);
    ASSERT_TRUE(m.matched);
    EXPECT_EQ(m.prevWorkload, 0u);
    ASSERT_EQ(m.worldInterpolations.size(), 6u);
    EXPECT_TRUE(m.worldInterpolations[1].matched);
    EXPECT_EQ(m.worldInterpolations[1].prevIndex, 1u);
    EXPECT_EQ(m.worldInterpolations[2].prevIndex, 2u);
    EXPECT_FALSE(m.worldInterpolations[3].matched) << "the third id-5 transform has no partner";
    EXPECT_TRUE(m.worldInterpolations[4].matched) << "default group through its draw call";
    EXPECT_EQ(m.worldInterpolations[4].prevIndex, 3u);
    EXPECT_FALSE(m.worldInterpolations[5].matched) << "id 0 never pairs";
    // Only the transform with the explicit id 0 is listed; the default-group transform 4 is not.
    // The id list counts all three id-5 transforms, the one without a partner included.
    EXPECT_EQ(queue->slot(1).idlessTransforms, std::vector<uint32_t>{5});
    EXPECT_EQ(queue->slot(1).groupIdTransforms.count(5), 3u);
}

TEST_F(MatchingTest, MatchByDrawCallIdsPairOnlyThroughDrawCallsOfEqualSpan) {
    // Both frames are laid out by the same code. The frame number moves everything by 1 in y and
    // gives the first frame one transform more in its second draw call.
    for (int frame = 0; frame < 2; ++frame) {
        SyntheticWorkload w(queue->slot(frame));
        const uint32_t g7 = w.group(SyntheticWorkload::idGroup(7, 1));
        const float y = float(frame);
        w.world(translation(1, y, 0), g7);  // 1: through draw call A
        w.world(translation(2, y, 0), 0);   // 2-4 (current) or 2-5 (previous): spans differ
        w.world(translation(3, y, 0), 0);
        w.world(translation(4, y, 0), 0);
        if (frame == 0) w.world(translation(5, y, 0), 0);
        w.projection(Matrix4::identity(), perspective());
        w.drawCall(1, 1, 0xA);
        // The key 0xB is the same in both frames, but the call covers four transforms first and
        // three afterwards. There is no one-to-one order between them, so none of them is paired.
        w.drawCall(2, frame == 0 ? 5 : 4, 0xB, 1);
        w.tile(0, 0);
        run(uint32_t(frame));
    }
    const VE64::WorkloadMatch& m = currentMatch(1);
    EXPECT_TRUE(m.worldInterpolations[1].matched);
    EXPECT_EQ(queue->slot(1).groupIdTransforms.count(7), 0u) << "never paired by id";
    for (uint32_t i = 2; i <= 4; ++i) EXPECT_FALSE(m.worldInterpolations[i].matched) << i;
}

TEST_F(MatchingTest, AlikeDrawCallsPairOnlyWithThoseNearTheirOrder) {
    // Twelve draw calls of one key, one transform each, 100 units apart. In the
    // current frame the first one stands where the previous frame's last one
    // stood: it is still not paired with it, twelve places away in the key's
    // order, but with the previous first one.
    for (uint32_t frame = 0; frame < 2; ++frame) {
        // All twelve calls have the same default key, so nothing but the place in the order and
        // the cost can tell them apart.
        SyntheticWorkload w(queue->slot(frame));
        w.projection(Matrix4::identity(), perspective());
        for (uint32_t i = 0; i < 12; ++i) {
            // 1100 is 100 x 11, the exact place of the previous frame's twelfth transform. By cost
            // alone the two would be a perfect pair.
            const float x = frame == 1 && i == 0 ? 1100.0f : 100.0f * float(i);
            const uint32_t t = w.world(translation(x, 0, -10));
            w.drawCall(t, t);
        }
        run(frame);
    }
    const VE64::WorkloadMatch& m = currentMatch(1);
    // Twelve transforms and the default one at index 0, which the loop below leaves out.
    ASSERT_EQ(m.worldInterpolations.size(), 13u);
    for (uint32_t t = 1; t <= 12; ++t) {
        EXPECT_TRUE(m.worldInterpolations[t].matched) << t;
        EXPECT_EQ(m.worldInterpolations[t].prevIndex, t) << t;
    }
}

// Alike draw calls under two moving cameras, the second sharing some of the
// first's transforms, which jump about every frame (turned, scaled, one
// mirrored) so that the cost order decides the pairing. A queue matched frame
// after frame, each match reusing what the last one made of its record, pairs
// exactly as a queue whose matches never follow each other (another queue is
// matched in between).
TEST_F(MatchingTest, FollowingMatchesPairAsMatchesMadeAfresh) {
    constexpr int kFrames = 6;
    constexpr uint32_t kTransforms = 10;
    uint32_t seed = 7;
    std::vector<float> values;
    // Drawn once, before any queue is filled: 5 numbers for each of 10 transforms and 2 for the
    // cameras, 52 a frame. Both queues are then given identical frames, and a difference can only
    // come from the matching.
    for (int i = 0; i < kFrames * (5 * int(kTransforms) + 2); ++i) values.push_back(VE64::randomFloat(seed));
    const auto fill = [&](VE64::WorkloadQueue& q, int frame) {
        SyntheticWorkload w(q.slot(uint32_t(frame & 1)));
        // v walks on by 5 with each transform, so after the loop v[0] and v[1] are the frame's
        // last two numbers, the ones kept for the cameras.
        const float* v = values.data() + frame * (5 * int(kTransforms) + 2);
        for (uint32_t i = 0; i < kTransforms; ++i, v += 5) {
            Matrix4 m = translation(60.0f * v[0], 60.0f * v[1], -20.0f - 10.0f * v[2]);
            const float angle = v[3], scale = (i == 3 ? -1.0f : 1.0f) * (0.5f + v[4]);
            m.m[0][0] = std::cos(angle) * scale, m.m[0][1] = std::sin(angle) * scale;
            m.m[1][0] = -std::sin(angle), m.m[1][1] = std::cos(angle);
            w.world(m);
        }
        Matrix4 wide = translation(4.0f * v[0], 0, 0);  // a camera magnifying 30 times
        wide.m[0][0] = wide.m[1][1] = 30.0f;
        w.projection(wide, perspective());
        // The first camera draws transforms 1 to 6 and the second 4 to 10, all under one key, so 4
        // to 6 are reached through both.
        for (uint32_t t = 1; t <= 6; ++t) w.drawCall(t, t, 0x77);
        w.projection(translation(0, 5.0f + 4.0f * v[1], 0), perspective());
        for (uint32_t t = 4; t <= kTransforms; ++t) w.drawCall(t, t, 0x77);
    };
    std::vector<std::vector<TransformInterpolation>> following;
    for (int frame = 0; frame < kFrames; ++frame) {
        fill(*queue, frame);
        run(uint32_t(frame & 1));
        // Copied, because the record is written over by a later match while the comparison comes
        // after all six frames.
        following.push_back(currentMatch(uint32_t(frame & 1)).worldInterpolations);
    }
    std::unique_ptr<VE64::WorkloadQueue> fresh = std::make_unique<VE64::WorkloadQueue>();
    std::unique_ptr<VE64::WorkloadQueue> other = std::make_unique<VE64::WorkloadQueue>();
    uint32_t repaired = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        SyntheticWorkload o(other->slot(0));
        o.world(translation(1, 0, 0));
        o.projection(Matrix4::identity(), perspective());
        o.drawCall(1, 1, 0x77);
        // This unrelated match is what keeps the one on the fresh queue below from directly
        // following the last match on that queue.
        cvtest::buildAndMatch(*other, 0, tiles, lookAts);
        fill(*fresh, frame);
        cvtest::buildAndMatch(*fresh, uint32_t(frame & 1), tiles, lookAts);

        const auto& a = following[size_t(frame)];
        const auto& b = fresh->frameMatches[fresh->currentMatch].workloadMatches[frame & 1].worldInterpolations;
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            const TransformInterpolation& x = a[i];
            const TransformInterpolation& y = b[i];
            ASSERT_EQ(x.matched, y.matched) << frame << " " << i;
            // Only the mark is compared for a transform without a partner; the other fields of its
            // record carry no result.
            if (!x.matched) continue;
            EXPECT_EQ(x.prevIndex, y.prevIndex) << frame << " " << i;
            EXPECT_EQ(x.interpolatePosition, y.interpolatePosition) << frame << " " << i;
            // Compared bit by bit, not within a tolerance: reused work has to give the very
            // numbers that fresh work gives.
            EXPECT_EQ(std::memcmp(x.translationDelta, y.translationDelta, sizeof(x.translationDelta)), 0);
            // Each record is read at its own current slot, so the comparison does not depend on
            // the two having switched slots equally often.
            EXPECT_EQ(std::memcmp(x.decomposition[x.currentSlot & 1].rotation,
                                  y.decomposition[y.currentSlot & 1].rotation, sizeof(x.decomposition[0].rotation)),
                      0);
            // Counts the pairs that join different indices. Were there none, both queues could
            // agree simply by pairing every transform with its own number, and the test would
            // prove little.
            if (x.prevIndex != i) ++repaired;
        }
    }
    EXPECT_GT(repaired, 0u) << "the cost order decides some pairs";
}

TEST_F(MatchingTest, AProjectionGroupOfThreeCopiesItsFirstRecord) {
    for (int frame = 0; frame < 2; ++frame) {
        SyntheticWorkload w(queue->slot(frame));
        // Within a frame the three views are equal, which puts them into one group; between the
        // frames the camera moves by 1.
        const Matrix4 view = translation(float(frame), 0, 0);
        for (int i = 0; i < 3; ++i) {
            w.projection(view, perspective());
            w.drawCall(0, 0);
        }
        run(uint32_t(frame));
    }
    ASSERT_EQ(current().perspectiveGroups.size(), 1u);
    ASSERT_EQ(current().perspectiveGroups[0].size(), 3u);
    const auto& r = currentMatch(1).projectionInterpolations;
    // Index 0 is the default projection, 1 to 3 are the three added. All three name previous index
    // 1, not 1, 2 and 3, so they move as one camera.
    ASSERT_EQ(r.size(), 4u);
    for (int t = 1; t <= 3; ++t) {
        EXPECT_TRUE(r[t].matched) << t;
        EXPECT_EQ(r[t].prevIndex, 1u) << "copies of the first projection's record";
    }
}

TEST_F(MatchingTest, TheCheaperOfTwoGroupsPairsWithTheOnlyPreviousGroup) {
    SyntheticWorkload p(queue->slot(0));
    p.projection(translation(0, 0, 0), perspective());
    p.drawCall(0, 0);
    run(0);
    SyntheticWorkload c(queue->slot(1));
    // The dearer candidate, 10 away, is added first and the one 1 away second. Pairing in the
    // order of the list would give the previous group to the wrong one.
    c.projection(translation(10, 0, 0), perspective());
    c.drawCall(0, 0);
    c.projection(translation(1, 0, 0), perspective());
    c.drawCall(0, 0);
    run(1);
    const auto& r = currentMatch(1).projectionInterpolations;
    // The group that loses stays unmatched, since a previous group already taken is not given out
    // twice.
    EXPECT_FALSE(r[1].matched);
    EXPECT_TRUE(r[2].matched);
}

TEST_F(MatchingTest, ATileKeepsItsStepAcrossAWrap) {
    // masks 32: a wrap period of 128 quarter texels; 4 a frame.
    const float s[] = {118, 122, 126, 2, 6};
    // Five frames go round four slots, so the last one uses slot 0 again. The wrap comes at frame
    // 3: 126 + 4 = 130 is 2 after taking off the period of 128.
    for (int frame = 0; frame < 5; ++frame) {
        SyntheticWorkload w(queue->slot(uint32_t(frame) & 3));
        w.projection(Matrix4::identity(), perspective());
        w.drawCall(0, 0, 0x1, 1);
        w.tile(s[frame], 0);
        run(uint32_t(frame) & 3);
        if (frame == 0) continue;
        const VE64::TileMatch& t = currentMatch(uint32_t(frame) & 3).tileMatches.at(0);
        ASSERT_TRUE(t.matched) << frame;
        // The step must stay 4 at the wrap too, where the plain difference would be 2 - 126 =
        // -124. The previous position is counted back from the present one, 2 - 4 = -2 there, so
        // that a blend runs on smoothly instead of sweeping back over the texture.
        EXPECT_EQ(t.step[0], 4.0f) << frame;
        EXPECT_EQ(t.step[1], 0.0f);
        // The step before this update: 0 on the first matched frame.
        EXPECT_EQ(t.previous[0], s[frame] - (frame == 1 ? 0.0f : 4.0f)) << frame;
        EXPECT_TRUE(tiles);
    }
}

// A tile move shorter than two mask periods (here 64 quarter texels) that its
// step does not explain becomes the new step; a longer one keeps the step.
TEST_F(MatchingTest, ATileMoveOfTwoMasksOrMoreKeepsItsStep) {
    // The first move, 60, is under 64 and becomes the step. The second, 70, is not, and the 60 is
    // kept although it does not explain the move.
    const float s[] = {0, 60, 130};
    for (int frame = 0; frame < 3; ++frame) {
        SyntheticWorkload w(queue->slot(uint32_t(frame)));
        w.projection(Matrix4::identity(), perspective());
        w.drawCall(0, 0, 0x1, 1);
        w.tile(s[frame], 0);
        run(uint32_t(frame));
        if (frame == 0) continue;
        const VE64::TileMatch& t = currentMatch(uint32_t(frame)).tileMatches.at(0);
        ASSERT_TRUE(t.matched) << frame;
        EXPECT_EQ(t.step[0], 60.0f) << frame;
    }
}

// Only an axis that wraps (mode 0) can judge a move consistent with its step:
// there a move that rounds to the same place keeps the step, while a clamped or
// mirrored axis takes every move under two masks as its new step. A tile moves
// 4, 4.3 and 4.3 quarter texels a frame on one axis (the other stands still);
// each axis is judged by its own mode.
TEST_F(MatchingTest, EachAxisOfAScrollIsJudgedByItsOwnMode) {
    // For the wrapping axis at frame 2, the old step leads to 4 + 4 = 8 and the tile is at 8.3:
    // both round to 8, so the step stays 4. At frame 3 it leads to 8.3 + 4 = 12.3 and the tile is
    // at 12.6, which round to 12 and 13, so 4.3 becomes the step.
    const float moving[] = {0, 4, 8.3f, 12.6f};
    // step and previous after frames 1-3 (the step before each update is the previous's offset)
    const float wrapStep[] = {4, 4, 4.3f}, wrapPrevious[] = {4, 4.3f, 8.6f};
    // A clamped or mirrored axis takes over 4.3 at frame 2 already. This shows in the previous
    // position of frame 3: 12.6 - 4.3 = 8.3, against 12.6 - 4 = 8.6 on the wrapping axis.
    const float clampStep[] = {4, 4.3f, 4.3f}, clampPrevious[] = {4, 4.3f, 8.3f};
    const struct {
        const char* name;
        int32_t cms, cmt;
        bool sMoves;
    } cases[] = {
        {"S wraps and moves, T clamps", 0, 2, true},  {"S clamps and moves, T wraps", 2, 0, true},
        {"S mirrors and moves, T wraps", 1, 0, true}, {"T wraps and moves, S clamps", 2, 0, false},
        {"T clamps and moves, S wraps", 0, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new queue for each case: its first frame then has no predecessor, and no step is left
        // over from the case before.
        queue = std::make_unique<VE64::WorkloadQueue>();
        const int32_t movingMode = c.sMoves ? c.cms : c.cmt;
        for (uint32_t frame = 0; frame < 4; ++frame) {
            SyntheticWorkload w(queue->slot(frame));
            w.projection(Matrix4::identity(), perspective());
            w.drawCall(0, 0, 0x1, 1);
            w.tile(c.sMoves ? moving[frame] : 0, c.sMoves ? 0 : moving[frame]);
            // The modes are put on the tile that the line above has just added, and before run(),
            // which judges by them.
            w.data().rdpTiles.back().cms = c.cms;
            w.data().rdpTiles.back().cmt = c.cmt;
            // Cleared in every frame, so that the check below speaks for this match and not for an
            // earlier one.
            tiles = false;
            run(frame);
            if (frame == 0) continue;
            const VE64::TileMatch& t = currentMatch(frame).tileMatches.at(0);
            ASSERT_TRUE(t.matched) << frame;
            EXPECT_TRUE(tiles) << frame;
            const float step = movingMode == 0 ? wrapStep[frame - 1] : clampStep[frame - 1];
            const float previous = movingMode == 0 ? wrapPrevious[frame - 1] : clampPrevious[frame - 1];
            for (int i = 0; i < 4; ++i) {  // uls, ult, lrs, lrt; the lower-right lies 124 on
                // Even components belong to S and odd ones to T. Those of the resting axis must
                // show a step of 0 and their own corner as the previous position.
                const bool moves = (i % 2 == 0) == c.sMoves;
                const float corner = i < 2 ? 0.0f : 124.0f;
                EXPECT_NEAR(t.step[i], moves ? step : 0.0f, 1e-4f) << "frame " << frame << " component " << i;
                EXPECT_NEAR(t.previous[i], corner + (moves ? previous : 0.0f), 1e-4f)
                    << "frame " << frame << " component " << i;
            }
        }
    }
}

// The cost of pairing two transforms: the screen term is the distance between
// their screen positions.
TEST(TransformCost, TheScreenTermIsTheDistanceOnTheScreen) {
    VE64::TransformCostTerms c{}, p{};
    // Equal determinants and unit rows on both sides leave no difference in shape, so that
    // position and rotation cost nothing and the screen term stands alone: 9 + 16 + 144 = 169,
    // whose root is 13.
    c.determinant = p.determinant = 1;
    for (int i = 0; i < 3; ++i) c.rows[i][i] = p.rows[i][i] = 1;
    c.screen[0] = 3, c.screen[1] = 4, c.screen[2] = 12;
    p.screen[0] = 0, p.screen[1] = 0, p.screen[2] = 0;
    const VE64::TransformMatchCost cost = VE64::transformMatchCost(c, p, nullptr);
    ASSERT_TRUE(cost.valid);
    EXPECT_FLOAT_EQ(cost.screen, 13.0f);
    EXPECT_FLOAT_EQ(cost.position, 0.0f);
    EXPECT_FLOAT_EQ(cost.rotation, 0.0f);
}

TEST_F(MatchingTest, LookAtVectorsPairOnlyWithTextureGeneration) {
    // The two modes differ in the bit 0x40000 alone. lookAts is not cleared between them in this
    // test, so the mode that should leave it false has to come first.
    for (uint32_t mode : {0x20000u, 0x60000u}) {
        for (int frame = 0; frame < 2; ++frame) {
            SyntheticWorkload w(queue->slot(uint32_t(frame)));
            w.data().rspLookAts.push_back({});
            w.data().rspLookAts.back().x[0] = float(frame);
            w.world(Matrix4::identity(), 0, {{0, 0, 0}});  // vertex 0, look-at 0
            w.projection(Matrix4::identity(), perspective());
            w.drawCall(0, 0, 0x5, 0, mode);
            run(uint32_t(frame));
        }
        const VE64::WorkloadMatch& m = currentMatch(1);
        // The record is there in both cases; whether it may be used is told by its mark, not by
        // the size of the list. The delta is current minus previous, 1 - 0.
        ASSERT_EQ(m.lookAtMatches.size(), 1u);
        EXPECT_EQ(m.lookAtMatches[0].matched, mode == 0x60000u) << std::hex << mode;
        EXPECT_EQ(lookAts, mode == 0x60000u);
        if (mode == 0x60000u) {
            EXPECT_EQ(m.lookAtMatches[0].deltaX[0], 1.0f);
        }
    }
}

// ---- interpolation ----

class InterpolationTest : public MatchingTest {
protected:
    // The context points into the queue's records, so it is made after the last run() and used
    // before the next. The first weight places the interpolated arrays between the previous frame
    // (0) and the current one (1), the second does the same for the arrays named prev.
    VE64::InterpolationContext context(float cur, float prev, float aspect = 1.0f) {
        VE64::InterpolationContext c;
        c.queue = queue.get();
        c.current = &current();
        c.previous = &queue->frameMatches[queue->previousMatch];
        c.curFrameWeight = cur;
        c.prevFrameWeight = prev;
        c.aspectRatioScale = aspect;
        return c;
    }
    // Frame 0 and 1 of a transform moving from x 0 to x 2 (a step under 5 after a first one).
    void twoFrames(const TransformGroup& g = TransformGroup{}) {
        // Three frames are needed: the step from 0 to 1 has no earlier move and is cut, and only
        // the step from 1 to 3 is blended. The tests therefore look at slot 2, between x = 1 and x
        // = 3, while the view goes from z = -1 to -2.
        const float x[] = {0, 1, 3};
        for (int frame = 0; frame < 3; ++frame) {
            SyntheticWorkload w(queue->slot(uint32_t(frame)));
            const uint32_t group = w.group(g);
            w.world(translation(x[frame], 0, 0), group);
            w.projection(translation(0, 0, -float(frame)), perspective());
            w.drawCall(1, 1);
            run(uint32_t(frame));
        }
    }
};

TEST_F(InterpolationTest, WeightsOneAndZeroGiveTheTwoFrames) {
    twoFrames();
    VE64::interpolateWorldTransforms(context(1.0f, 0.0f));
    // A reference, not a copy, so the checks after each later call see the arrays that call has
    // rewritten.
    const VE64::DrawData& d = queue->slot(2).drawData;
    ASSERT_EQ(d.interpWorldTransforms.size(), 2u);
    EXPECT_NEAR(d.interpWorldTransforms[1].m[3][0], 3.0f, 1e-5f);
    EXPECT_NEAR(d.prevWorldTransforms[1].m[3][0], 1.0f, 1e-5f);
    // From 1 to 3, weight 0.5 gives 2 and weight 0.25 gives 1.5: the two arrays are filled by one
    // call but each by its own weight.
    VE64::interpolateWorldTransforms(context(0.5f, 0.25f));
    EXPECT_NEAR(d.interpWorldTransforms[1].m[3][0], 2.0f, 1e-5f);
    EXPECT_NEAR(d.prevWorldTransforms[1].m[3][0], 1.5f, 1e-5f);
    EXPECT_EQ(d.invTWorldTransforms.size(), 2u);

    VE64::interpolateViewProjections(context(0.5f, 0.0f));
    EXPECT_NEAR(d.interpViewTransforms[1].m[3][2], -1.5f, 1e-5f);
    EXPECT_NEAR(d.prevViewTransforms[1].m[3][2], -1.0f, 1e-5f);
    // The product is taken of the blended view and the blended projection, not blended itself, and
    // has to agree with them exactly.
    const Matrix4 expected = d.interpViewTransforms[1] * d.interpProjTransforms[1];
    EXPECT_EQ(d.interpViewProjTransforms[1], expected);
}

TEST_F(InterpolationTest, AllFlagsOffGiveTheCurrentMatrix) {
    TransformGroup g;
    g.decompose = 0;
    g.positionMode = g.rotationMode = g.scaleMode = g.skewMode = g.perspectiveMode = 0;
    twoFrames(g);
    // The comparison is exact for every weight, which holds only if the current matrix is passed
    // through without any arithmetic that could round.
    for (float w : {0.0f, 0.3f, 1.0f}) {
        VE64::interpolateWorldTransforms(context(w, w));
        EXPECT_EQ(queue->slot(2).drawData.interpWorldTransforms[1], translation(3, 0, 0)) << w;
        EXPECT_EQ(queue->slot(2).drawData.prevWorldTransforms[1], translation(3, 0, 0)) << w;
    }
}

// Without a decomposition the matrix's own elements are blended: rotation the
// first three lanes of the first three rows, position the first three of the
// fourth, perspective the fourth lane of every row; every other element is the
// current matrix's. Checked in every row and column for every set of flags.
TEST(MatrixPath, BlendsEachFlagsElementsInEveryRowAndColumn) {
    // All 16 elements get different values and different distances between the frames, so an
    // element taken from the wrong place or with the wrong flag cannot come out right by chance.
    Matrix4 previous, current;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            previous.m[i][j] = float(4 * i + j + 1);
            current.m[i][j] = 100.0f + 3.0f * float(4 * i + j);
        }
    for (int flags = 0; flags < 8; ++flags) {
        const bool position = flags & 1, rotation = flags & 2, perspective = flags & 4;
        TransformInterpolation r;
        r.reset();
        r.decompose = false;
        r.interpolatePosition = position;
        r.interpolateRotation = rotation;
        r.interpolatePerspective = perspective;
        r.interpolateScale = r.interpolateSkew = true;  // the matrix path has no scale or skew of its own
        Matrix4 out;
        r.interpolate(out, 0.25f, previous, current, true);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                // The fourth column is asked first, so the corner at row 3, column 3 follows the
                // perspective flag and not the position flag. With position on, the element at row
                // 3, column 0 goes from 13 to 136 and must be 13 + 123 / 4 = 43.75.
                const bool blended = j == 3 ? perspective : i == 3 ? position : rotation;
                const float expected =
                    blended ? previous.m[i][j] + (current.m[i][j] - previous.m[i][j]) * 0.25f : current.m[i][j];
                EXPECT_FLOAT_EQ(out.m[i][j], expected)
                    << "row " << i << " column " << j << " position " << position << " rotation " << rotation
                    << " perspective " << perspective;
            }
    }
}

TEST_F(InterpolationTest, MirrorChangeTurnsThePreviousRotationInsteadOfSpinning) {
    TransformInterpolation r;
    r.reset();
    r.interpolateRotation = r.interpolateScale = true;
    // A mirror in y decomposes as a half turn about y with scale (-1, -1, -1);
    // the identity is not mirrored. The previous rotation turned about y is
    // the nearest: the identity again, with scale (1, -1, 1).
    Matrix4 mirrored = Matrix4::identity();
    mirrored.m[1][1] = -1;
    const Matrix4 plain = Matrix4::identity();
    // Entered in frame order, so the mirrored matrix is in the other slot as the previous one and
    // the plain matrix in the current slot.
    r.updateDecomposition(mirrored, 1);
    r.updateDecomposition(plain, 1);
    ASSERT_NE(r.decomposition[0].mirrored, r.decomposition[1].mirrored);
    Matrix4 out;
    // Only y may change: -1 at weight 0, -0.5 at 0.25, 0 at 0.5 and 1 at the end. Blending through
    // the half turn would show in the x and z entries, which have to stay 1.
    for (float w : {0.0f, 0.25f, 0.5f, 1.0f}) {
        r.interpolate(out, w, mirrored, plain, true);
        EXPECT_NEAR(out.m[0][0], 1.0f, 1e-5f) << "no spin about y at " << w;
        EXPECT_NEAR(out.m[2][2], 1.0f, 1e-5f) << w;
        EXPECT_NEAR(out.m[1][1], -1.0f + 2.0f * w, 1e-5f) << w;
        EXPECT_NEAR(out.m[0][2], 0.0f, 1e-5f) << w;
    }
}

// The same for a transform turned a quarter about x: the previous frame mirrors
// it in x, y or z. Every frame between is the turn with that axis's scale going
// from -1 to 1; the turn's own axis mirrored too.
TEST_F(InterpolationTest, AMirrorChangeOfATurnedTransformKeepsTheTurn) {
    Matrix4 turn = Matrix4::identity();  // a quarter turn about x: y to z, z to -y
    // The first row stays that of the identity, so x is the axis of the turn, and the loop's first
    // case mirrors along it.
    turn.m[1][1] = turn.m[2][2] = 0;
    turn.m[1][2] = 1;
    turn.m[2][1] = -1;
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        TransformInterpolation r;
        r.reset();
        r.interpolateRotation = r.interpolateScale = true;
        Matrix4 mirror = Matrix4::identity();
        mirror.m[axis][axis] = -1;
        // The mirror stands on the left and so acts on the model's own axes before the turn. The
        // expected matrix is built in the same order; with the factors exchanged, the scale would
        // hit another row for y and z.
        const Matrix4 mirrored = mirror * turn;
        r.updateDecomposition(mirrored, 1);
        r.updateDecomposition(turn, 1);
        ASSERT_NE(r.decomposition[0].mirrored, r.decomposition[1].mirrored);
        Matrix4 out;
        for (float w : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            r.interpolate(out, w, mirrored, turn, true);
            // At weight 0.5 the scale is 0 and the whole row vanishes: the object is flat for that
            // moment, but still turned the same way.
            Matrix4 scale = Matrix4::identity();
            scale.m[axis][axis] = -1.0f + 2.0f * w;
            const Matrix4 expected = scale * turn;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) EXPECT_NEAR(out.m[i][j], expected.m[i][j], 1e-5f) << w << " " << i << j;
        }
    }
}

TEST_F(InterpolationTest, AspectModeTwoScalesTheFirstColumnAlsoUnmatched) {
    TransformGroup g;
    g.aspectMode = 2;
    SyntheticWorkload w(queue->slot(0));
    const uint32_t group = w.group(g);
    Matrix4 p = perspective();
    // An entry further down the first column, to show that the whole column is scaled and not just
    // its top: 8 / (4/3) = 6, as 1 becomes 0.75.
    p.m[3][0] = 8;
    w.projection(Matrix4::identity(), p, 1, group);
    w.drawCall(0, 0);
    run(0);
    // Just one frame has been run, so nothing is paired, and the correction must reach the
    // interpolated and the previous projection all the same.
    VE64::interpolateViewProjections(context(1.0f, 0.0f, 4.0f / 3.0f));
    const VE64::DrawData& d = queue->slot(0).drawData;
    EXPECT_FLOAT_EQ(d.interpProjTransforms[1].m[0][0], 0.75f);
    EXPECT_FLOAT_EQ(d.interpProjTransforms[1].m[3][0], 6.0f);
    EXPECT_FLOAT_EQ(d.prevProjTransforms[1].m[0][0], 0.75f);
    EXPECT_FLOAT_EQ(d.interpProjTransforms[1].m[1][1], 1.0f);
    // Automatic: the viewport covers the scissor, is wider than tall and has no origin.
    g.aspectMode = 0;
    // Changed in the workload's draw data without another run: the aspect mode is read when the
    // projections are interpolated, not when the frame is matched.
    queue->slot(0).drawData.transformGroups[group] = g;
    VE64::interpolateViewProjections(context(1.0f, 0.0f, 4.0f / 3.0f));
    EXPECT_FLOAT_EQ(d.interpProjTransforms[1].m[0][0], 0.75f);
    // The value 0 counts as an origin here, so the automatic mode now leaves the projection at its
    // full width of 1.
    queue->slot(0).drawData.viewportOrigins[1] = 0;
    VE64::interpolateViewProjections(context(1.0f, 0.0f, 4.0f / 3.0f));
    EXPECT_FLOAT_EQ(d.interpProjTransforms[1].m[0][0], 1.0f) << "an origin turns the automatic correction off";
}

TEST_F(InterpolationTest, TheCameraOverrideReplacesOnePerspectiveGroup) {
    // Two perspective groups and two orthographic ones, so that group number 1 exists among both
    // kinds and the test can show which one is meant.
    SyntheticWorkload w(queue->slot(0));
    w.projection(translation(0, 0, 1), perspective());
    w.drawCall(0, 0);
    w.projection(translation(0, 0, 2), perspective());
    w.drawCall(0, 0);
    w.projection(translation(0, 0, 3), Matrix4::identity(), 2);
    w.drawCall(0, 0);
    w.projection(translation(0, 0, 4), Matrix4::identity(), 2);
    w.drawCall(0, 0);
    VE64::CameraOverride& o = w.workload().cameraOverride;
    o.enabled = true;
    o.group = 1;
    // Element 12 of the flat array is row 3, column 0, the x of the translation. It is set before
    // run(), and the override is applied when the view-projections are interpolated.
    o.view[12] = 99;
    run(0);
    EXPECT_TRUE(current().hasCameraOverride(*queue));
    VE64::interpolateViewProjections(context(1.0f, 0.0f));
    const VE64::DrawData& d = queue->slot(0).drawData;
    EXPECT_EQ(d.interpViewTransforms[1], translation(0, 0, 1));
    EXPECT_EQ(d.interpViewTransforms[2].m[3][0], 99.0f);
    EXPECT_EQ(d.interpViewTransforms[3], translation(0, 0, 3));
    EXPECT_EQ(d.interpViewTransforms[4], translation(0, 0, 4)) << "orthographic group 1 keeps its own";
}

TEST_F(InterpolationTest, AnEmptyScissorKeepsTheCopies) {
    TransformGroup g;
    g.aspectMode = 2;
    SyntheticWorkload w(queue->slot(0));
    const uint32_t group = w.group(g);
    w.projection(Matrix4::identity(), perspective(), 1, group);
    VE64::DrawCall& call = w.drawCall(0, 0);
    (void)call;
    // The right edge 5 lies left of the left edge 10, which makes the rectangle empty. It is set
    // after the draw call has been added, so that it is what run() and the interpolation find.
    w.workload().pairs[0].projections[0].scissor = VE64::FixedRect(10, 10, 5, 5);
    run(0);
    // Aspect mode 2 with a scale of 2 would halve the first column; the unchanged matrix shows
    // that the projection was passed over.
    VE64::interpolateViewProjections(context(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(queue->slot(0).drawData.interpProjTransforms[1], perspective());
}

TEST_F(InterpolationTest, TilesAndLookAtsAtTheCurrentWeight) {
    const float s[] = {0, 4, 8};
    for (int frame = 0; frame < 3; ++frame) {
        SyntheticWorkload w(queue->slot(uint32_t(frame)));
        w.data().rspLookAts.push_back({});
        w.data().rspLookAts.back().x[0] = 2.0f * float(frame);
        w.world(Matrix4::identity(), 0, {{0, 0, 0}});
        w.projection(Matrix4::identity(), perspective());
        w.drawCall(0, 0, 0x1, 1, 0x60000);
        w.tile(s[frame], 0);
        run(uint32_t(frame));
    }
    // At weight 0.25 a value lies three quarters of a step behind the current frame: the tile at 8
    // - 0.75 x 4 = 5, the look-at at 4 - 0.75 x 2 = 2.5.
    VE64::interpolateTiles(context(0.25f, 0.0f));
    VE64::interpolateLookAts(context(0.25f, 0.0f));
    const VE64::DrawData& d = queue->slot(2).drawData;
    EXPECT_FLOAT_EQ(d.interpRdpTiles[0].uls, 5.0f);
    EXPECT_FLOAT_EQ(d.interpRspLookAts[0].x[0], 4.0f - 0.75f * 2.0f);
    VE64::InterpolationContext none = context(0.25f, 0.0f);
    // Without a previous record the function writes nothing at all. The array is emptied first,
    // because the call above had filled it.
    none.previous = nullptr;
    queue->slot(2).drawData.interpRdpTiles.clear();
    VE64::interpolateTiles(none);
    EXPECT_TRUE(queue->slot(2).drawData.interpRdpTiles.empty());
}

TEST(InverseTranspose, SingularTransformsKeepIdentityNormals) {
    // The counter runs on over the whole process, so other tests may have added to it. Only the
    // difference is checked.
    const uint64_t before = VE64::singularInverseCount();
    Matrix4 zero = translation(1, 2, 3);
    zero.m[0][0] = zero.m[1][1] = zero.m[2][2] = 0;
    EXPECT_EQ(VE64::inverseTranspose(zero), Matrix4::identity());
    // A NaN fails every ordinary comparison, so a check for a determinant near 0 does not catch it
    // by itself. It has to end in the identity as well and be counted like the matrix of zeros.
    Matrix4 nan = Matrix4::identity();
    nan.m[1][2] = std::nanf("");
    EXPECT_EQ(VE64::inverseTranspose(nan), Matrix4::identity());
    EXPECT_EQ(VE64::singularInverseCount(), before + 2);
    Matrix4 scale = Matrix4::identity();
    scale.m[0][0] = 2;
    EXPECT_FLOAT_EQ(VE64::inverseTranspose(scale).m[0][0], 0.5f);
}

// Affine transforms (fourth column 0, 0, 0, 1) and projective ones: the
// transpose of the general inverse, within rounding.
TEST(InverseTranspose, MatchesTheTransposedInverse) {
    // Scale, turn, skew and a translation together: with a plain rotation the inverse transpose
    // equals the matrix itself, and a result left unchanged would pass.
    Matrix4 turned = translation(30, -4, 7);  // scaled, turned about z, skewed
    turned.m[0][0] = 2.0f * 0.8f, turned.m[0][1] = 2.0f * 0.6f;
    turned.m[1][0] = -0.6f, turned.m[1][1] = 0.8f, turned.m[1][2] = 0.25f;
    turned.m[2][2] = -3.0f;
    Matrix4 projective = turned;
    // Only the fourth column is changed, which is what separates a projective matrix from an
    // affine one; both kinds must agree with the general inverse.
    projective.m[2][3] = -1.0f, projective.m[3][3] = 0.5f;
    for (const Matrix4& m : {turned, projective, translation(1, 2, 3)}) {
        const Matrix4 inverse = m.inverse();
        const Matrix4 r = VE64::inverseTranspose(m);
        // The indices are exchanged on one side: element i, j of the result is element j, i of the
        // inverse.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(r.m[i][j], inverse.m[j][i], 1e-5f) << i << ", " << j;
    }
}

TEST_F(InterpolationTest, UploadRequestsOfEachKind) {
    twoFrames();
    VE64::WorkloadInterpolator tilesI(VE64::WorkloadInterpolator::Kind::tiles);
    VE64::WorkloadInterpolator world(VE64::WorkloadInterpolator::Kind::world);
    VE64::InterpolationContext c = context(0.5f, 0.0f);
    // Fills the arrays before the requests are built, since a request holds a pointer to an array
    // and its length.
    VE64::interpolateWorldTransforms(c);
    const auto& requests = world.buildRequests(c);
    ASSERT_EQ(requests.size(), 3u);
    VE64::Workload& w = queue->slot(2);
    EXPECT_EQ(requests[0].data, w.drawData.interpWorldTransforms.data());
    EXPECT_EQ(requests[0].target, &w.drawBuffers[VE64::DrawBufferIndex::worldTransforms]);
    EXPECT_EQ(requests[2].target, &w.drawBuffers[VE64::DrawBufferIndex::invTWorldTransforms]);
    // The end is 2: the default identity and the one transform that twoFrames adds, at 64 bytes a
    // matrix.
    EXPECT_EQ(requests[2].end, 2u);
    EXPECT_EQ(requests[2].stride, 64u);
    // An unmatched workload sends its own transforms into 23 and 25.
    current().workloadMatches[2].matched = false;
    // The list comes back by reference from the same interpolator, so from here on the earlier
    // requests are not read any more.
    const auto& unmatched = world.buildRequests(c);
    EXPECT_EQ(unmatched[0].data, w.drawData.worldTransforms.data());
    EXPECT_EQ(unmatched[1].data, w.drawData.worldTransforms.data());
    EXPECT_EQ(unmatched[1].target, &w.drawBuffers[VE64::DrawBufferIndex::prevWorldTransforms]);
    // No previous record: no tiles.
    c.previous = nullptr;
    // The tile interpolator has nothing to send without a previous record and returns an empty
    // list, not a request of length 0.
    EXPECT_TRUE(tilesI.buildRequests(c).empty());
}

// Each interpolation upload sends its whole array, from its first element to its
// element count: the interpolated tiles into the tile buffer, the interpolated
// look-ats into theirs, the interpolated and previous world transforms and
// their inverse transposes, and the interpolated view-projections.
TEST_F(InterpolationTest, EveryUploadSendsItsArrayFromTheFirstElement) {
    // The arrays get two tiles, two look-ats, three world transforms and two view-projections, the
    // default entries included. With more than one element in each, an upload that sent just the
    // first would be noticed.
    const float s[] = {0, 4, 8};
    for (int frame = 0; frame < 3; ++frame) {
        SyntheticWorkload w(queue->slot(uint32_t(frame)));
        for (int k = 0; k < 2; ++k) w.data().rspLookAts.push_back({});
        w.data().rspLookAts.back().x[0] = 2.0f * float(frame);
        w.world(Matrix4::identity(), 0, {{0, 0, 0}});
        w.world(translation(s[frame], 0, 0), 0, {{0, 0, 0}});
        w.projection(Matrix4::identity(), perspective());
        w.drawCall(0, 1, 0x1, 2, 0x60000);
        w.tile(s[frame], 0);
        w.tile(s[frame], 4);
        run(uint32_t(frame));
    }
    VE64::InterpolationContext c = context(0.25f, 0.0f);
    // All four interpolations run before the table below is built, because it notes the arrays'
    // addresses, and an array that grew afterwards could have moved.
    VE64::interpolateTiles(c);
    VE64::interpolateLookAts(c);
    VE64::interpolateWorldTransforms(c);
    VE64::interpolateViewProjections(c);
    using Kind = VE64::WorkloadInterpolator::Kind;
    const VE64::DrawData& d = queue->slot(2).drawData;
    struct Expected {
        const void* data;
        size_t count;
    };
    struct Case {
        const char* name;
        Kind kind;
        std::vector<Expected> uploads;
    };
    // The world kind sends three arrays, in this order; the other kinds send one each.
    const Case cases[] = {
        {"tiles", Kind::tiles, {{d.interpRdpTiles.data(), 2}}},
        {"look-ats", Kind::lookAts, {{d.interpRspLookAts.data(), 2}}},
        {"world transforms",
         Kind::world,
         {{d.interpWorldTransforms.data(), 3}, {d.prevWorldTransforms.data(), 3}, {d.invTWorldTransforms.data(), 3}}},
        {"view-projections", Kind::viewProj, {{d.interpViewProjTransforms.data(), 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        VE64::WorkloadInterpolator interpolator(k.kind);
        const std::vector<VE64::BufferUpload>& requests = interpolator.buildRequests(c);
        ASSERT_EQ(requests.size(), k.uploads.size());
        for (size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].data, k.uploads[i].data) << i;
            // The start is 0 each time, unlike the uploads of appended draw data: interpolated
            // arrays are rewritten as a whole for every weight, so there is no part already sent
            // that could be left out.
            EXPECT_EQ(requests[i].start, 0u) << i;
            EXPECT_EQ(requests[i].end, k.uploads[i].count) << i;
        }
    }
}

}  // namespace
