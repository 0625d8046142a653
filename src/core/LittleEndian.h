// Little-endian field access on byte buffers, whatever the host's byte order.
#pragma once

#include <cstdint>
#include <cstring>

inline uint16_t LoadU16(const unsigned char* p) {
    // The bytes promote to int before the shift, so p[1] << 8 loses no bits before the cast.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int16_t LoadI16(const unsigned char* p) {
    // The cast keeps the 16 bits, so the bytes FF FF read as 0xFFFF and then as -1 in two's
    // complement.
    return static_cast<int16_t>(LoadU16(p));
}
inline uint32_t LoadU32(const unsigned char* p) {
    // Each byte is widened to 32 bits first, because p[3] << 24 on a plain int would overflow for
    // bytes from 0x80 up.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t LoadI32(const unsigned char* p) {
    return static_cast<int32_t>(LoadU32(p));
}
inline float LoadF32(const unsigned char* p) {
    const uint32_t bits = LoadU32(p);
    float f;
    // memcpy moves the bit pattern into the float without breaking aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

inline void StoreU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void StoreI16(unsigned char* p, int16_t v) {
    StoreU16(p, static_cast<uint16_t>(v));
}
inline void StoreU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void StoreI32(unsigned char* p, int32_t v) {
    StoreU32(p, static_cast<uint32_t>(v));
}
inline void StoreF32(unsigned char* p, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    StoreU32(p, bits);
}

// True on a little-endian host: bulk voxel data can then be used as read.
inline bool HostIsLittleEndian() {
    const uint16_t one = 1;
    unsigned char b;
    // The first byte of the value 1 in memory shows the order: 1 on a little-endian host, 0 on a
    // big-endian one.
    std::memcpy(&b, &one, 1);
    return b == 1;
}
