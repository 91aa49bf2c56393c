/*
 * Fills and prints rows of numbers, reads the clock and reports times on standard output. Numbers
 * pass through dezimal and text through fputs, both into the buffer of stdout, which zeilenende
 * and warten flush. messen counts from one fixed starting point, so a program takes two readings
 * and hands them to zeitbericht, which works out the difference.
 */
#include "rahmen.hpp"
#include "zufall.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

// Nullpunkt der Uhr, genommen bei der statischen Initialisierung vor main.
const std::chrono::steady_clock::time_point programmstart = std::chrono::steady_clock::now();

enum class Danach { nichts, tab };

// Schreibt zahl dezimal, auf Wunsch mit folgendem TAB, in einem einzigen Aufruf.
void dezimal(std::int64_t zahl, Danach danach)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters; one byte is held back
    // from to_chars so that the TAB has room.
    char puffer[24];
    char* ende = std::to_chars(puffer, puffer + sizeof puffer - 1, zahl).ptr;
    if (danach == Danach::tab) {
        *ende++ = '\t';
    }
    std::fwrite(puffer, 1, static_cast<std::size_t>(ende - puffer), stdout);
}

} // namespace

void fuellen(std::int32_t feld[], std::int32_t anzahl, std::int32_t bereich)
{
    for (std::int32_t i = 0; i < anzahl; i++) {
        // With bereich 100 the remainder is 0 to 99 and the stored value 1 to 100; bereich must
        // not be 0.
        feld[i] = ziehen() % bereich + 1;
        dezimal(feld[i], Danach::tab);
    }
}

void ausgeben(const std::int32_t feld[], std::int32_t anzahl)
{
    for (std::int32_t i = 0; i < anzahl; i++) {
        dezimal(feld[i], Danach::tab);
    }
}

std::int32_t messen()
{
    const auto vergangen = std::chrono::steady_clock::now() - programmstart;
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(vergangen).count());
}

void zeitbericht(std::int32_t start, std::int32_t end, Form form)
{
    schreiben(start);
    zeilenende(1);
    schreiben(end, ":1000");
    zeilenende(1);

    // In 64 Bit, damit auch end - start ueber den 32-Bit-Bereich hinaus stimmt.
    const std::int64_t dauer = std::int64_t{end} - start;
    // A dauer of 1999 gives 1.999 here, while the integer division in the long form gives 1.
    const auto ende = static_cast<float>(dauer) / 1000.0F;
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%g", static_cast<double>(ende));
    schreiben("\n\nBenoetigte Zeit: ", puffer);
    if (form == Form::lang) {
        schreiben(" Sekunden\n\nBenoetigte Zeit: ");
        dezimal(dauer / 1000, Danach::nichts);
        schreiben(" Sekunden");
    }
}

void warten()
{
    // Without this flush the last output could stay buffered while the program waits for input.
    std::fflush(stdout);
    std::getchar();
    std::getchar();
}

void schreiben(const char* text)
{
    std::fputs(text, stdout);
}

void schreiben(std::int32_t zahl)
{
    dezimal(zahl, Danach::nichts);
}

void zeilenende(std::int32_t anzahl)
{
    // Mehrere Zeilenenden hintereinander: die Zeilenvorschuebe, dann einmal leeren.
    for (std::int32_t i = 0; i < anzahl; i++) {
        std::putchar('\n');
    }
    std::fflush(stdout);
}
