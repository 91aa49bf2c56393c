/*
 * Wraps the C library's rand, seeded with the current calendar time.
 */
#include "zufall.hpp"

#include <cstdint>
#include <cstdlib>
#include <ctime>

void zufallsstart()
{
    std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
}

int ziehen()
{
    return std::rand();
}
