// A synthetic specimen: nested cylinders and spheres of different attenuation, a little noise.
#pragma once

#include <cstdint>

struct SpecimenSize {
    int x, y, z;
};

// Attenuation in cm-1 at voxel (x, y, z); deterministic for a given seed.
class Specimen {
public:
    Specimen(SpecimenSize size, uint32_t seed) : m_size(size), m_state(seed ? seed : 1) {}
    float Attenuation(int x, int y, int z);

private:
    float Noise();

    SpecimenSize m_size;
    uint32_t m_state;
};
