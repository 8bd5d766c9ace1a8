// Time, sleeping, key state, message boxes, text conversion and the OS random
// source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace platform {

// Milliseconds on a monotonic clock, wrapping at 2^32.
std::uint32_t timeGetTime();
// Whole-millisecond sleeps are what the game asks for; nothing to configure.
void timeBeginPeriod(unsigned int periodMs);
void Sleep(std::uint32_t milliseconds);

// Bit 15 set while the key or mouse button is down (virtual-key code), as the
// window-system events gathered by the last PeekMessage left it.
std::int16_t GetAsyncKeyState(int virtualKey);

// Shows a modal box; the texts are narrow strings in the process code page
// (UTF-8 here). Without a display the box is written to standard error.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

inline constexpr unsigned int CP_UTF8 = 65001;
inline constexpr unsigned int CP_SHIFT_JIS = 932;
// Narrow text of the given code page to UTF-16; bytes that do not decode
// become U+FFFD.
std::u16string MultiByteToWide(std::string_view text, unsigned int codePage);
std::string WideToUtf8(std::u16string_view text);
// Debugger output: standard error here.
void OutputDebugString(std::u16string_view text);

// 32 bits from the operating system's random source.
std::uint32_t OsRandom32();

// Hands the heap's free pages back to the system. The allocator keeps what a
// finished run freed, and the next run's blocks fit its holes only in part, so
// without this the process grows a little with every run.
void ReturnFreedMemory();

}  // namespace platform
