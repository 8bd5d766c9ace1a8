// The device's start-up steps that a test can make fail, each with the text
// the device fails with.
#pragma once

#include "platform/gpu/testing.h"

struct DeviceFailure {
    gpu::testing::FailPoint point;
    const char* text;
};

inline constexpr DeviceFailure kDeviceFailures[] = {
    {gpu::testing::FailPoint::CreateFactory, "ファクトリー作成失敗"},
    {gpu::testing::FailPoint::CreateDevice, "Direct3D11デバイス作成失敗"},
    {gpu::testing::FailPoint::CreateSwapChain, "スワップチェイン作成失敗"},
    {gpu::testing::FailPoint::GetBuffer, "バックバッファ取得失敗"},
    {gpu::testing::FailPoint::CreateRenderTargetView, "バックバッファ作成失敗"},
    {gpu::testing::FailPoint::CreateTexture2D, "Zバッファ作成失敗"},
    {gpu::testing::FailPoint::CreateDepthStencilView, "Zバッファ作成失敗"},
};
