/*
 * Zeroed image memory from calloc, one byte for a zero request; FailImageMemory(true) makes
 * requests return null.
 */
#include "view/ImageMemory.h"

#include <cstdlib>

namespace {

bool g_fail = false;

} // namespace

void* ObtainImageMemory(std::size_t bytes) {
    if (g_fail)
        return nullptr;
    return std::calloc(bytes ? bytes : 1, 1);
}

namespace view::test {

void FailImageMemory(bool fail) {
    g_fail = fail;
}

} // namespace view::test
