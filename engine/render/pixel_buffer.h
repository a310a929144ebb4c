#pragma once
// The bytes of a texture's pixels. A new buffer reads as zeroes without having been written: a
// large one is memory fresh from the system, whose pages are zeroed when first touched, so a
// glyph page of which the glyphs fill the top pays for the top alone. A decoder's own output
// can be taken over instead of copied.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // `bytes` zeroes; an empty buffer when they cannot be had.
    static PixelBuffer zeroed(std::size_t bytes);
    static PixelBuffer copyOf(const std::uint8_t* bytes, std::size_t size);
    // Takes `bytes`, which `release` frees with the buffer.
    PixelBuffer(std::uint8_t* bytes, std::size_t size, void (*release)(void* bytes, std::size_t size));

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint8_t& operator[](std::size_t i) { return bytes_.get()[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes_.get()[i]; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size_; }

    // Has the system back the buffer's untouched memory now, on the calling thread, leaving every
    // byte as it is: a worker then takes the page faults that writing into it would cost another
    // thread. Safe beside writers. False where the system cannot.
    bool bringIntoMemory() const;

private:
    struct Release {
        void (*release)(void*, std::size_t);
        std::size_t size;
        void operator()(std::uint8_t* bytes) const { release(bytes, size); }
    };
    std::unique_ptr<std::uint8_t, Release> bytes_;
    std::size_t size_ = 0;
};

bool operator==(const PixelBuffer& a, const PixelBuffer& b);

}  // namespace engine
