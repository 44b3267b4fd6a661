// The journal's page mesh on the recording device: its buffers and their
// failures, the rest shapes at both ends, the turn's stepping by drag and by
// itself, the strips, the draw order and the textures after a device reset.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/PageCurlMesh.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

// RestX and RestY repeat the first four numbers: x from 0 over a width of 320, y from -160 over a
// height of 400. The drag test also divides by that 320, so a change here has to be made in those
// places as well.
constexpr float kParams[kPageCurlParams] = {0,    -160, 320,  400, 0, 0, 0.5f, 1,
                                            0.5f, 0,    0.5f, 1,   0, 0, 0.5f, 0.5f};

class PageCurlMeshTest : public testing_support::RenderTest {
protected:
    // The unique_ptr destroys the mesh at the end of the scope, which the count of live device
    // objects relies on.
    std::unique_ptr<PageCurlMesh> Make() {
        return std::unique_ptr<PageCurlMesh>(PageCurlMesh::Create(kParams));
    }
    // Vertices run row by row, 11 to a row, so i % 11 is the column and i / 11, an integer
    // division, the row. Vertex 60 is column 5 of row 5 and rests at (160, 40); row 0 is the top
    // edge at y 240.
    static float RestX(int i) { return 320.0f * static_cast<float>(i % 11) / 10.0f; }
    static float RestY(int i) { return -160 + 400.0f * (1 - static_cast<float>(i / 11) / 10.0f); }
};

TEST_F(PageCurlMeshTest, CreatesFiveBuffersAndAFailureIsFatal) {
    const int before = device().LiveObjects();
    {
        auto mesh = Make();
        // Three vertex buffers (front, back, shadow) and two index buffers (front, back).
        EXPECT_EQ(device().LiveObjects(), before + 5);
        // 121 vertices of 20 bytes. The 458 bytes below are 229 indices of 2 bytes: ten rows of 22
        // plus nine joining indices.
        EXPECT_EQ(device().buffers.at(mesh->frontVertices).size(), 2420u);
        EXPECT_EQ(device().buffers.at(mesh->frontIndices).size(), 458u);
        EXPECT_EQ(mesh->progress, 0);
        EXPECT_EQ(mesh->canTurnFromClosed, 1);
        EXPECT_EQ(mesh->canTurnFromOpen, 1);
    }
    EXPECT_EQ(device().LiveObjects(), before);
    struct Case {
        // Which vertex buffer of the new mesh fails, counted from 0; -1 lets them succeed so that
        // the index buffer is reached.
        int failVertexAt;
        bool failIndex;
        const char* message;
    };
    const Case cases[] = {{0, false, "Failed to create vertex buffer"},
                          {2, false, "Failed to create vertex buffer"},
                          {-1, true, "Failed to create index buffer"}};
    int made = 6 + 3;  // vertex buffers so far: the scene's six and the first mesh's three
    for (const Case& c : cases) {
        // The device numbers vertex buffers over its whole life, so the offset within the mesh is
        // added to those already made. The first case fails number 9.
        device().failVertexBufferAt = c.failVertexAt < 0 ? -1 : made + c.failVertexAt;
        // The failed attempt is counted too, hence the + 1: made goes from 9 to 10, and the second
        // case then fails number 10 + 2 = 12.
        made += c.failVertexAt < 0 ? 3 : c.failVertexAt + 1;
        device().failIndexBuffer = c.failIndex;
        try {
            Make();
            // Reached only if Make did not throw.
            ADD_FAILURE() << c.message;
        } catch (const FatalErrorException& e) {
            EXPECT_EQ(e.message, c.message);
        }
        device().failVertexBufferAt = -1;
        device().failIndexBuffer = false;
        // A constructor that fails halfway must give back what it had made: in the second case two
        // vertex buffers exist before the third fails.
        EXPECT_EQ(device().LiveObjects(), before) << c.message;
    }
}

TEST_F(PageCurlMeshTest, StripsCoverTheRowsBackAndForth) {
    auto mesh = Make();
    EXPECT_EQ(mesh->frontStrip[0], 11);
    EXPECT_EQ(mesh->frontStrip[1], 0);
    EXPECT_EQ(mesh->frontStrip[21], 10);
    EXPECT_EQ(mesh->frontStrip[22], 21);  // the joining index after row 0
    EXPECT_EQ(mesh->frontStrip[23], 32);  // row 1 runs back from column 10
    // The last index. Row 9 is odd and so runs back to column 0, ending on its upper vertex, 9 *
    // 11 = 99.
    EXPECT_EQ(mesh->frontStrip[228], 99);
    // The back strip mirrors the front one in its columns (11 becomes 21, 0 becomes 10), which
    // turns the winding of its triangles round.
    EXPECT_EQ(mesh->backStrip[0], 21);
    EXPECT_EQ(mesh->backStrip[1], 10);
    EXPECT_EQ(mesh->backStrip[22], 11);
    const auto* uploaded = reinterpret_cast<const uint16_t*>(device().buffers.at(mesh->backIndices).data());
    for (int i = 0; i < kPageCurlIndices; ++i) ASSERT_EQ(uploaded[i], mesh->backStrip[i]) << i;
}

TEST_F(PageCurlMeshTest, RestShapesAreFlatAndMirrored) {
    auto mesh = Make();
    float rho, theta, apex;
    // CurlShape returns its results through rho, theta and apex. The apex scales with the page
    // width, here 320, and rho goes from 0 to pi as the page turns over.
    PageCurlMesh::CurlShape(0, 320, rho, theta, apex);
    EXPECT_FLOAT_EQ(rho, 0);
    EXPECT_NEAR(theta, 1.5707963f, 1e-5);
    EXPECT_FLOAT_EQ(apex, -6.5f * 320);
    PageCurlMesh::CurlShape(1, 320, rho, theta, apex);
    EXPECT_NEAR(rho, 3.14159265f, 1e-5);
    EXPECT_NEAR(theta, 1.5707963f, 1e-5);
    EXPECT_NEAR(apex, -10 * 320.0f, 1e-2);
    for (float p : {0.0f, 1.0f}) {
        mesh->SetProgress(p);
        for (int i = 0; i < kPageCurlVertices; ++i) {
            // A turned page lies mirrored about x 0, so a vertex resting at 320 ends at -320 with
            // the same y.
            EXPECT_NEAR(mesh->front[i].x, p == 0 ? RestX(i) : -RestX(i), 0.05f) << p << " " << i;
            EXPECT_NEAR(mesh->front[i].y, RestY(i), 0.05f) << p << " " << i;
            EXPECT_NEAR(mesh->front[i].z, 0, 0.05f) << p << " " << i;
            EXPECT_FLOAT_EQ(mesh->back[i].x, mesh->front[i].x);
        }
    }
    // Past the ends the shape stays that of the end (no zero cone angle).
    mesh->SetProgress(1.5f);
    for (int i = 0; i < kPageCurlVertices; ++i) ASSERT_TRUE(std::isfinite(mesh->front[i].x)) << i;
}

TEST_F(PageCurlMeshTest, PhasesMeetWhereTheyJoin) {
    // The formula changes at these two values. Sampling on the border and just past it shows a
    // jump, which would make the page snap in the middle of a turn.
    for (float p : {0.15f, 0.4f}) {
        float r0, t0, a0, r1, t1, a1;
        PageCurlMesh::CurlShape(p, 100, r0, t0, a0);
        PageCurlMesh::CurlShape(p + 1e-5f, 100, r1, t1, a1);
        EXPECT_NEAR(t0, t1, 1e-3) << p;
        EXPECT_NEAR(a0, a1, 0.1) << p;
    }
}

TEST_F(PageCurlMeshTest, ATurnRunsThirtyStepsAndStartTurnKeepsItsPermissions) {
    auto mesh = Make();
    mesh->StartTurn();
    EXPECT_FLOAT_EQ(mesh->progress, 0.01f);
    int steps = 0;
    // The bound of 100 ends the loop if progress ever stalls.
    while (mesh->progress < 1 && steps < 100) {
        mesh->Step();
        ++steps;
    }
    EXPECT_FLOAT_EQ(mesh->progress, 1);
    EXPECT_EQ(steps, 30);
    // Each end has its own permission: with this one cleared, an open page stays at 1.
    mesh->canTurnFromOpen = 0;
    mesh->StartTurn();
    EXPECT_FLOAT_EQ(mesh->progress, 1);
    mesh->canTurnFromOpen = 1;
    mesh->StartTurn();
    EXPECT_FLOAT_EQ(mesh->progress, 0.99f);
    // A positive velocity runs toward progress 0, the same sign as in a drag.
    EXPECT_FLOAT_EQ(mesh->velocity, 100);
    mesh->Step();
    EXPECT_LT(mesh->progress, 0.99f);
    // Ignored while turning.
    const float p = mesh->progress;
    mesh->StartTurn();
    mesh->SetOpen(true);
    EXPECT_FLOAT_EQ(mesh->progress, p);
}

TEST_F(PageCurlMeshTest, DragsMoveThePageAndAReleaseGoesOnByItsSpeed) {
    struct Case {
        float start;
        float lastDelta;  // the drag of the step before the release
        float after;      // where the turn ends up
    };
    const Case cases[] = {
        {0.3f, -0.1f, 0.0f},  // slow, nearer the start: back to 0
        {0.7f, 0.1f, 1.0f},   // slow, nearer the end: on to 1
        {0.7f, 2.0f, 0.0f},   // fast toward the start
        {0.3f, -2.0f, 1.0f},  // fast toward the end
    };
    for (const Case& c : cases) {
        auto mesh = Make();
        mesh->dragging = 1;
        mesh->progress = c.start;
        // While dragging is set, Step moves the page only by dragDelta, so a step without a drag
        // must leave it alone.
        mesh->dragDelta = 0;
        mesh->Step();  // no drag this step: the page stays
        EXPECT_FLOAT_EQ(mesh->progress, c.start);
        mesh->dragDelta = c.lastDelta;
        mesh->Step();
        // A drag counts as a share of the page width: 2 pixels at 0.7 give 0.7 - 2 / 320 =
        // 0.69375. That is still nearer the end, yet the release runs to 0, so speed outweighs
        // position.
        EXPECT_NEAR(mesh->progress, c.start - c.lastDelta / 320, 1e-6);
        // Step uses up the drag; otherwise the next step would apply it again.
        EXPECT_FLOAT_EQ(mesh->dragDelta, 0);
        mesh->dragging = 0;
        for (int i = 0; i < 40; ++i) mesh->Step();
        EXPECT_FLOAT_EQ(mesh->progress, c.after) << c.start << " " << c.lastDelta;
    }
}

TEST_F(PageCurlMeshTest, DrawsFrontShadowBackAndGetsTheNewTexturesAfterAReset) {
    auto mesh = Make();
    // Both sides show the page target, whose id changes with a device reset, so the mesh has to
    // pick up the new one.
    mesh->frontTexture = mesh->backTexture = RenderState::pageTarget;
    mesh->shadowTexture = 0;
    // Brings the page into mid-turn, so that the vertices compared after the reset are not those
    // of a flat page.
    mesh->StartTurn();
    mesh->Step();
    device().ClearLog();
    BeginFrame();
    BeginEffectPass(kPassOverlay);
    mesh->Draw();
    EndEffectPass();
    ASSERT_EQ(device().draws.size(), 3u);
    EXPECT_EQ(device().draws[0].stream, mesh->frontVertices);
    EXPECT_EQ(device().draws[1].stream, mesh->shadowVertices);
    EXPECT_EQ(device().draws[2].stream, mesh->backVertices);
    // A strip of 229 indices gives 229 - 2 triangles.
    for (const auto& d : device().draws) EXPECT_EQ(d.primitiveCount, 227);

    const platform::TextureId oldPage = RenderState::pageTarget;
    const auto before = mesh->front[60];
    ResetDevice();
    EXPECT_NE(RenderState::pageTarget, oldPage);
    EXPECT_EQ(mesh->frontTexture, RenderState::pageTarget);
    EXPECT_EQ(mesh->backTexture, RenderState::pageTarget);
    EXPECT_EQ(device().buffers.count(mesh->frontVertices), 1u);
    // The recreated buffer must hold the current shape again, not merely exist; vertex 60 in the
    // middle of the page stands for it.
    const auto* uploaded =
        reinterpret_cast<const BatchVertex*>(device().buffers.at(mesh->frontVertices).data());
    EXPECT_FLOAT_EQ(uploaded[60].x, before.x);
    EXPECT_FLOAT_EQ(uploaded[60].z, before.z);
}

}  // namespace
