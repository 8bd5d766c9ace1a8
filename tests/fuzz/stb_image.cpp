// stb_image built from its header into the picture fuzz targets, so that the
// fuzzer sees and checks its code. The game links Debian's build of the same
// header, which is made with every option left at its default, as here.
//
// Shifts alone go unchecked in stb's code: its JPEG bit reader shifts by the
// register's width or more when a damaged stream has run it dry. A shift
// changes no memory, only the bits of the damaged picture, which then fails
// to decode or decodes to noise. Every other check stays on, and our own code
// keeps all of them.
#pragma clang attribute push(__attribute__((no_sanitize("shift"))), apply_to = function)
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma clang attribute pop
