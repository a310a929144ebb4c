#include "engine/render/pixel_buffer.h"

#include <cstdlib>
#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

void freeBytes(void* bytes, std::size_t) { std::free(bytes); }

#if !defined(__EMSCRIPTEN__)
// Below this the C library's own zeroed blocks are as cheap. Above it, calloc is not enough:
// once the C library has freed a large block it serves blocks of that size from memory it holds,
// and zeroes them by writing.
constexpr std::size_t kFreshMemoryFrom = 256 * 1024;

void unmapBytes(void* bytes, std::size_t size) { munmap(bytes, size); }
#endif

}  // namespace

PixelBuffer::PixelBuffer(std::uint8_t* bytes, std::size_t size, void (*release)(void*, std::size_t))
    : bytes_(bytes, Release{release, size}), size_(bytes ? size : 0) {}

PixelBuffer PixelBuffer::zeroed(std::size_t bytes) {
    if (bytes == 0) return {};
#if !defined(__EMSCRIPTEN__)
    if (bytes >= kFreshMemoryFrom) {
        void* fresh = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (fresh == MAP_FAILED) return {};
        return PixelBuffer(static_cast<std::uint8_t*>(fresh), bytes, unmapBytes);
    }
#endif
    return PixelBuffer(static_cast<std::uint8_t*>(std::calloc(bytes, 1)), bytes, freeBytes);
}

PixelBuffer PixelBuffer::copyOf(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return {};
    PixelBuffer copy(static_cast<std::uint8_t*>(std::malloc(size)), size, freeBytes);
    if (!copy.empty()) std::memcpy(copy.data(), bytes, size);
    return copy;
}

bool PixelBuffer::bringIntoMemory() const {
#if defined(MADV_POPULATE_WRITE)
    // Whole pages inside the buffer; a large buffer is made of them.
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(data()) + pageSize - 1) / pageSize * pageSize;
    const auto end = reinterpret_cast<std::uintptr_t>(data() + size_) / pageSize * pageSize;
    return end <= start || madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace engine
