/*
 * Creates a GPU buffer and fills it by the route its usage permits. Create records the size and
 * usage that Write relies on later: usage selects a direct update or a map, and size limits what
 * is copied into the map. Both reach the GPU through the GqDirect3D singleton, so its device must
 * exist before Create can succeed.
 */
#include "framework/buffer.h"

#include <cstring>

#include "framework/direct3d.h"

bool GqBuffer::Create(unsigned bindFlags, unsigned byteWidth, int bufferUsage,
                      const gpu::SubresourceData* initialData) {
    Release();
    // 100 bytes are refused, 112 pass; flags that combine constant with another binding skip this
    // check.
    if (bindFlags == gpu::BIND_CONSTANT_BUFFER && byteWidth % 16 != 0) return false;
    gpu::Device* device = GqDirect3D::GetInstance()->device.get();
    if (device == nullptr) return false;

    gpu::BufferDesc desc;
    desc.byteWidth = byteWidth;
    desc.usage = static_cast<gpu::Usage>(bufferUsage);
    desc.bindFlags = bindFlags;
    switch (bufferUsage) {
        case gpu::USAGE_DYNAMIC: desc.cpuAccessFlags = gpu::CPU_ACCESS_WRITE; break;
        case gpu::USAGE_STAGING:
            desc.cpuAccessFlags = gpu::CPU_ACCESS_READ | gpu::CPU_ACCESS_WRITE;
            // Direct3D does not let a staging resource be bound to the pipeline.
            desc.bindFlags = 0;
            break;
        default: desc.cpuAccessFlags = 0; break;
    }
    buffer = device->CreateBuffer(desc, initialData);
    if (!buffer) return false;
    // Recorded only on success; after a failure usage stays 0 from Release.
    size = byteWidth;
    usage = bufferUsage;
    return true;
}

void GqBuffer::Write(const void* data, unsigned byteCount) {
    gpu::DeviceContext* context = GqDirect3D::GetInstance()->context.get();
    if (!buffer || context == nullptr) return;
    gpu::MapType mapType;
    switch (usage) {
        case gpu::USAGE_DEFAULT:
            context->UpdateSubresource(buffer.get(), data);
            return;
        case gpu::USAGE_DYNAMIC: mapType = gpu::MAP_WRITE_DISCARD; break;
        case gpu::USAGE_STAGING: mapType = gpu::MAP_READ_WRITE; break;
        default: return;  // immutable
    }
    gpu::MappedSubresource mapped;
    if (!context->Map(buffer.get(), mapType, &mapped)) return;
    if (data == nullptr || byteCount > size) std::memset(mapped.data, 0, size);
    else if (byteCount > 0) std::memcpy(mapped.data, data, byteCount);
    context->Unmap(buffer.get());
}

void GqBuffer::Release() {
    buffer.reset();
    usage = 0;
}
