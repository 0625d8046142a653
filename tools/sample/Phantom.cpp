#include "Phantom.h"

namespace {

float Squared(float v) {
    return v * v;
}

} // namespace

float Phantom::Noise() {
    // xorshift32: small, fast and the same on every machine.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state & 0xFFFF) / 65535.0f - 0.5f;
}

float Phantom::Attenuation(int x, int y, int z) {
    const float cx = m_size.x / 2.0f, cy = m_size.y / 2.0f, cz = m_size.z / 2.0f;
    const float r = (m_size.x < m_size.y ? m_size.x : m_size.y) / 2.0f;
    const float d2 = Squared(x - cx) + Squared(y - cy); // distance from the z axis
    float value = 0.05f;                                // air
    if (d2 < Squared(0.92f * r))
        value = 0.6f; // outer cylinder: resin
    if (d2 < Squared(0.55f * r))
        value = 1.1f; // inner cylinder: bone-like
    // Two spheres along z, one dense and one a void.
    const float s1 = Squared(x - cx - 0.25f * r) + Squared(y - cy) + Squared(z - cz * 0.6f);
    const float s2 =
        Squared(x - cx + 0.3f * r) + Squared(y - cy - 0.2f * r) + Squared(z - cz * 1.4f);
    if (s1 < Squared(0.2f * r))
        value = 2.2f;
    if (s2 < Squared(0.15f * r))
        value = 0.05f;
    return value + 0.04f * Noise();
}
