// Memory of the plane bitmap: requests that give null instead of throwing.
#pragma once

#include <cstddef>

// A zeroed block of the given size, or null.
void* ObtainImageMemory(std::size_t bytes);

namespace view::test {

// While set, every request for image memory fails.
void FailImageMemory(bool fail);

} // namespace view::test
