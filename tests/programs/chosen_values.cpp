// The frame's source of random values in the test builds of the sorting programs:
// the fill takes the values listed in ALGODEMOS_CHOSEN_VALUES ("5,4,3"), in order
// and over again, so that a test can run each sort on an array of its choice.
#include "zufall.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

void zufallsstart()
{
}

int ziehen()
{
    static const std::vector<int> values = [] {
        std::vector<int> list;
        const char* text = std::getenv("ALGODEMOS_CHOSEN_VALUES");
        for (char* end = nullptr; text != nullptr && *text != '\0'; text = *end == ',' ? end + 1 : end) {
            list.push_back(static_cast<int>(std::strtol(text, &end, 10)));
            if (end == text) {
                std::abort();
            }
        }
        if (list.empty()) {
            std::abort();
        }
        return list;
    }();
    static std::size_t next = 0;
    // fuellen stores ziehen() % bereich + 1, which is the chosen value itself.
    const int value = values[next++ % values.size()];
    return value - 1;
}
