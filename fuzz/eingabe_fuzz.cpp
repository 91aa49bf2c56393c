// Drives the prime finder's reads over arbitrary bytes the way its dialogue
// does, and checks each read against what it consumed.
#include "eingabe.hpp"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool white(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// What a number read must have made of the bytes it consumed.
void check_number(std::string_view consumed, bool at_end, Gelesen result, std::int32_t before,
                  std::int32_t after)
{
    std::size_t i = 0;
    while (i < consumed.size() && white(static_cast<unsigned char>(consumed[i]))) {
        i++;
    }
    bool negative = false;
    if (i < consumed.size() && (consumed[i] == '+' || consumed[i] == '-')) {
        negative = consumed[i] == '-';
        i++;
        while (i < consumed.size() && white(static_cast<unsigned char>(consumed[i]))) {
            i++;
        }
    }
    if (result == Gelesen::ende) {
        expect(i == consumed.size() && at_end && after == before);
        return;
    }
    expect(i < consumed.size());
    if (result == Gelesen::keine_zahl) {
        // The offending character and the rest of its line are gone.
        expect(std::isdigit(static_cast<unsigned char>(consumed[i])) == 0);
        expect(consumed.back() == '\n' || at_end);
        expect(consumed.substr(i).find('\n') == consumed.size() - i - 1 || at_end);
        expect(after == before);
        return;
    }
    // Only digits follow; the character after them stays unread.
    std::int64_t value = 0;
    for (; i < consumed.size(); i++) {
        expect(std::isdigit(static_cast<unsigned char>(consumed[i])) != 0);
        value = value > (std::int64_t{1} << 40) ? value : value * 10 + (consumed[i] - '0');
    }
    value = negative ? -value : value;
    const bool in_range = value >= INT32_MIN && value <= INT32_MAX;
    expect(result == (in_range ? Gelesen::zahl : Gelesen::ausserhalb));
    expect(after == (in_range ? value : before));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // fmemopen reads the bytes in place and ends after `size` of them.
    static std::uint8_t empty;
    std::FILE* file = ::fmemopen(size == 0 ? &empty : const_cast<std::uint8_t*>(data), size, "r");
    if (file == nullptr) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto position = [&] { return static_cast<std::size_t>(std::ftell(file)); };

    // Every pass of the dialogue consumes input, so there are at most size + 1 passes.
    for (std::size_t pass = 0;; pass++) {
        expect(pass <= size + 1);
        bool ended = false;
        for (int bound = 0; bound < 2 && !ended; bound++) {
            for (;;) {
                const std::size_t from = position();
                std::int32_t zahl = 77;
                const Gelesen result = zahl_lesen(file, zahl);
                const std::size_t to = position();
                expect(to > from || result == Gelesen::ende);
                check_number(input.substr(from, to - from), to == size, result, 77, zahl);
                ended = result == Gelesen::ende;
                if (ended || (result == Gelesen::zahl && (bound == 1 || zahl >= 0))) {
                    break;
                }
            }
        }
        if (ended) {
            break;
        }
        const std::size_t from = position();
        char antwort = '?';
        if (!antwort_lesen(file, antwort)) {
            expect(position() == size && antwort == '?');
            break;
        }
        expect(position() > from && antwort == input[position() - 1]);
        if (std::toupper(static_cast<unsigned char>(antwort)) != 'J') {
            const std::size_t before = position();
            verwerfen(file);
            expect(position() == (before < size ? before + 1 : size));
            break;
        }
    }
    std::fclose(file);
    return 0;
}
