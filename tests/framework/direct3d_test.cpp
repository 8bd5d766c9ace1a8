// The device's start-up steps and their failure texts, and the GPU buffers.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/direct3d.h"
#include "framework/texture.h"
#include "platform/gpu/testing.h"
#include "platform/window.h"
#include "tests/support/device_failures.h"
#include "tests/support/gpu_test.h"

// Drives the shared GqDirect3D instance through failed and successful starts, then checks GqBuffer
// objects on a running device. The start-up tests release the device before each test, so Init
// does its full work, and start it again afterwards because the suites that follow use the same
// instance. The buffer tests cover which sizes are accepted, what a write leaves in memory, and
// how the vertex buffer behind DrawVertices grows.
class Direct3DStartUp : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        GqDirect3D::GetInstance()->Release();  // each test starts from nothing
    }
    void TearDown() override {
        // Cleared before Init, since a failure still armed by the test would make this restart
        // fail too.
        gpu::testing::ClearFailures();
        std::string error;
        GqDirect3D::GetInstance()->Init(window, 1280, 720, false, error);  // for the next suite's tests
    }
};

TEST_F(Direct3DStartUp, EachFailedStepNamesItselfAndLeavesNothing) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    for (const DeviceFailure& c : kDeviceFailures) {
        SCOPED_TRACE(c.text);
        gpu::testing::FailNext(c.point);
        std::string error;
        EXPECT_FALSE(d3d->Init(window, 1280, 720, false, error));
        EXPECT_EQ(error, c.text);
        // Whichever step fails, the objects made by the steps before it must be gone as well, so
        // the same check fits every row.
        EXPECT_FALSE(d3d->device || d3d->context || d3d->factory || d3d->swapChain || d3d->backBufferView ||
                     d3d->depthView || d3d->whiteTexture);
        d3d->Release();  // after a failed start, and twice: nothing to release
        d3d->Release();
    }
}

TEST_F(Direct3DStartUp, SucceedsWithEverythingInPlace) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    std::string error;
    ASSERT_TRUE(d3d->Init(window, 1280, 720, false, error)) << error;
    EXPECT_TRUE(error.empty());
    gpu::Viewport viewport;
    ASSERT_EQ(d3d->context->RSGetViewports(&viewport), 1u);
    EXPECT_EQ(viewport.width, 1280.0f);
    EXPECT_EQ(viewport.height, 720.0f);
    EXPECT_EQ(d3d->context->OMGetRenderTarget(), d3d->backBufferView);
    EXPECT_EQ(d3d->context->OMGetBlendState()->GetDesc().renderTarget.srcBlend, gpu::BLEND_SRC_ALPHA);
    EXPECT_EQ(d3d->context->PSGetSampler(1)->GetDesc().addressU, gpu::TEXTURE_ADDRESS_CLAMP);
    ASSERT_TRUE(d3d->whiteTexture);
    EXPECT_EQ(d3d->whiteTexture->GetWidth(), 1u);
    // The alpha blending left by Init must survive the call, which is why the same source blend is
    // compared before and after it.
    d3d->SetBlendState(7);  // not a mode: nothing changes
    EXPECT_EQ(d3d->context->OMGetBlendState()->GetDesc().renderTarget.srcBlend, gpu::BLEND_SRC_ALPHA);
    d3d->Release();
    d3d->Release();
    EXPECT_FALSE(d3d->device);
}

class Buffers : public GpuTest {};

TEST_F(Buffers, CreationByBindFlagsSizeAndUsage) {
    struct Case {
        const char* what;
        unsigned bindFlags;
        unsigned size;
        int usage;
        bool created;
    };
    // A constant buffer's size must be a multiple of 16: 72 is 4 * 16 + 8 and is refused, 80 is 5
    // * 16 and passes. The 72-byte vertex buffer shows that the rule depends on the bind flag.
    const Case cases[] = {
        {"constant buffer of 72 bytes", gpu::BIND_CONSTANT_BUFFER, 72, gpu::USAGE_DYNAMIC, false},
        {"constant buffer of 80 bytes", gpu::BIND_CONSTANT_BUFFER, 80, gpu::USAGE_DYNAMIC, true},
        {"vertex buffer of 72 bytes", gpu::BIND_VERTEX_BUFFER, 72, gpu::USAGE_DYNAMIC, true},
        {"staging buffer", gpu::BIND_VERTEX_BUFFER, 64, gpu::USAGE_STAGING, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GqBuffer buffer;
        EXPECT_EQ(buffer.Create(c.bindFlags, c.size, c.usage, nullptr), c.created);
        EXPECT_EQ(buffer.buffer != nullptr, c.created);
        EXPECT_EQ(buffer.usage, c.created ? c.usage : 0);
        if (c.created) {
            EXPECT_EQ(buffer.size, c.size);
        }
    }
}

TEST_F(Buffers, DynamicWriteCopiesOrZeroFills) {
    GqBuffer buffer;
    ASSERT_TRUE(buffer.Create(gpu::BIND_VERTEX_BUFFER, 80, gpu::USAGE_DYNAMIC, nullptr));
    const auto contents = [&] { return buffer.buffer->Contents(); };
    // Sixteen bytes longer than the buffer, so the oversized write below still has valid source
    // memory.
    std::vector<std::uint8_t> bytes(96, 0xAB);
    buffer.Write(bytes.data(), 80);
    EXPECT_EQ(contents(), std::vector<std::uint8_t>(80, 0xAB));
    buffer.Write(bytes.data(), 0);
    EXPECT_EQ(contents(), std::vector<std::uint8_t>(80, 0xAB)) << "size 0 copies nothing";
    buffer.Write(bytes.data(), 96);
    EXPECT_EQ(contents(), std::vector<std::uint8_t>(80, 0)) << "more than the buffer holds: zeros";
    // Puts non-zero bytes back first; without them the buffer would already be zero and the null
    // write would prove nothing.
    buffer.Write(bytes.data(), 16);
    buffer.Write(nullptr, 16);
    EXPECT_EQ(contents(), std::vector<std::uint8_t>(80, 0)) << "no data: zeros";
}

TEST_F(Buffers, SharedVertexBufferOnlyGrows) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    // Earlier drawing may have grown the shared buffer, and the first step expects exactly 80
    // bytes.
    d3d->vertexBuffer.Release();
    std::vector<std::uint8_t> vertices(900 * 20, 0);
    // At 20 bytes a vertex, 4 need 80 and 900 need 18000; the last 4 need 80 again but must keep
    // the 18000.
    const struct {
        int count;
        unsigned size;
    } steps[] = {{4, 80}, {900, 18000}, {4, 18000}};
    for (const auto& step : steps) {
        d3d->DrawVertices(gpu::PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, step.count, vertices.data(), 20);
        EXPECT_EQ(d3d->vertexBuffer.size, step.size) << step.count << " vertices";
        EXPECT_EQ(d3d->vertexBuffer.usage, gpu::USAGE_DYNAMIC);
    }
}
