// A synthetic phantom: nested cylinders and spheres of different attenuation, a little noise.
#pragma once

#include <cstdint>

struct PhantomSize {
    int x, y, z;
};

// Attenuation in cm-1 at voxel (x, y, z); deterministic for a given seed.
class Phantom {
public:
    Phantom(PhantomSize size, uint32_t seed) : m_size(size), m_state(seed ? seed : 1) {}
    float Attenuation(int x, int y, int z);

private:
    float Noise();

    PhantomSize m_size;
    uint32_t m_state;
};
