/*
 * Supplies clock, sleep, key, message box, text conversion, random number and heap calls on top of
 * SDL, iconv and the C and C++ libraries. The clock, key, box and random calls first consult the
 * one state behind detail::Test(), so a test can replace the real source for each of them
 * separately. Sleep and timeGetTime share its fake time, which moves forward here only when Sleep
 * is called. Text is UTF-16 inside and becomes UTF-8 on its way out, as OutputDebugString does
 * through WideToUtf8.
 */
#include "platform/system.h"

#include <SDL.h>
#include <iconv.h>
#include <malloc.h>
#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "platform/detail/test_state.h"
#include "platform/detail/window_internal.h"
#include "platform/window.h"

namespace platform {

// Milliseconds of a monotonic clock cut to 32 bits, so the value wraps to 0 after about 49.7 days.
// Intervals must be taken by unsigned subtraction, which stays right across one wrap.
std::uint32_t timeGetTime() {
    if (detail::Test().fakeClock) return detail::Test().fakeNow;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void timeBeginPeriod(unsigned int) {}

void Sleep(std::uint32_t milliseconds) {
    auto& test = detail::Test();
    if (test.fakeClock) {
        // The oldest entry goes first, so a long run on the fake clock keeps a bounded record.
        if (test.sleeps.size() >= testing::kKeptSleeps) test.sleeps.erase(test.sleeps.begin());
        test.sleeps.push_back(milliseconds);
        test.fakeNow += milliseconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int16_t GetAsyncKeyState(int virtualKey) {
    // Only the top bit is ever set, which makes the result negative (-32768) for a key held down
    // and 0 otherwise.
    constexpr auto kDown = static_cast<std::int16_t>(0x8000);
    auto& test = detail::Test();
    if (test.scriptedInput) {
        const auto it = test.keysDown.find(virtualKey);
        return (it != test.keysDown.end() && it->second) ? kDown : 0;
    }
    return detail::IsVirtualKeyDown(virtualKey) ? kDown : 0;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    auto& test = detail::Test();
    if (test.captureBoxes) {
        test.boxes.push_back({owner, text ? text : "", caption ? caption : "", type});
        return IDOK;
    }
    const Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    auto* parent = static_cast<SDL_Window*>(NativeWindow(owner));
    if (SDL_ShowSimpleMessageBox(flags, caption ? caption : "", text ? text : "", parent) != 0) {
        // Without a working display the message still reaches stderr, and the caller gets IDOK
        // either way.
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    }
    return IDOK;
}

namespace {

const char* IconvName(unsigned int codePage) {
    switch (codePage) {
        case CP_UTF8: return "UTF-8";
        case CP_SHIFT_JIS: return "CP932";
        default: return nullptr;
    }
}

}  // namespace

std::u16string MultiByteToWide(std::string_view text, unsigned int codePage) {
    std::u16string out;
    const char* from = IconvName(codePage);
    if (!from || text.empty()) {
        // With no converter, ASCII passes through and every other byte becomes one U+FFFD.
        for (unsigned char c : text) out.push_back(c < 0x80 ? c : u'\uFFFD');
        return out;
    }
    // Naming the byte order keeps iconv from putting a byte order mark before the text.
    iconv_t cd = iconv_open("UTF-16LE", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (unsigned char c : text) out.push_back(c < 0x80 ? c : u'\uFFFD');
        return out;
    }
    std::string input(text);
    char* in = input.data();
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char buffer[256];
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Whatever was converted before an error is appended first, so a replacement character
        // lands in its proper place. The low byte comes first: 42 30 gives 0x3042.
        for (char* p = buffer; p + 1 < outPtr; p += 2) {
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                                (static_cast<unsigned char>(p[1]) << 8)));
        }
        if (result == static_cast<std::size_t>(-1)) {
            // The buffer was merely full; iconv has advanced the input pointer, so the next pass
            // resumes there.
            if (errno == E2BIG) continue;
            out.push_back(u'\uFFFD');
            if (errno == EINVAL) break;  // truncated sequence at the end
            ++in;                        // undecodable byte: skip it
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

std::string WideToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // A surrogate pair makes one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600, written below as F0 9F 98 80. An unpaired half becomes U+FFFD instead.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

void OutputDebugString(std::u16string_view text) {
    const std::string utf8 = WideToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

std::uint32_t OsRandom32() {
    if (detail::Test().fixedOsRandom) return detail::Test().osRandomValue;
    std::uint32_t value = 0;
    // A failed or short read falls through to the standard library's source.
    if (getrandom(&value, sizeof value, 0) == static_cast<ssize_t>(sizeof value)) return value;
    std::random_device device;
    return device();
}

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace platform
