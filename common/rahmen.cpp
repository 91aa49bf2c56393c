#include "rahmen.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Nullpunkt der Uhr, genommen bei der statischen Initialisierung vor main.
const std::chrono::steady_clock::time_point programmstart = std::chrono::steady_clock::now();

void zahl_mit_tab(std::int32_t zahl)
{
    char puffer[16];
    char* ende = std::to_chars(puffer, puffer + sizeof puffer, zahl).ptr;
    *ende++ = '\t';
    std::fwrite(puffer, 1, static_cast<std::size_t>(ende - puffer), stdout);
}

} // namespace

void zufallsstart()
{
    std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
}

void fuellen(std::int32_t feld[], std::int32_t anzahl, std::int32_t bereich)
{
    for (std::int32_t i = 0; i < anzahl; i++) {
        feld[i] = std::rand() % bereich + 1;
        zahl_mit_tab(feld[i]);
    }
}

void ausgeben(const std::int32_t feld[], std::int32_t anzahl)
{
    for (std::int32_t i = 0; i < anzahl; i++) {
        zahl_mit_tab(feld[i]);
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
    schreiben(end);
    schreiben(":1000");
    zeilenende(1);

    // In 64 Bit, damit auch end - start ueber den 32-Bit-Bereich hinaus stimmt.
    const std::int64_t dauer = std::int64_t{end} - start;
    const auto ende = static_cast<float>(dauer) / 1000.0F;
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%g", static_cast<double>(ende));
    schreiben("\n\nBenoetigte Zeit: ");
    schreiben(puffer);
    if (form == lang) {
        schreiben(" Sekunden\n\nBenoetigte Zeit: ");
        const char* ziffern_ende = std::to_chars(puffer, puffer + sizeof puffer, dauer / 1000).ptr;
        std::fwrite(puffer, 1, static_cast<std::size_t>(ziffern_ende - puffer), stdout);
        schreiben(" Sekunden");
    }
}

void warten()
{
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
    char puffer[16];
    const char* ende = std::to_chars(puffer, puffer + sizeof puffer, zahl).ptr;
    std::fwrite(puffer, 1, static_cast<std::size_t>(ende - puffer), stdout);
}

void zeilenende(std::int32_t anzahl)
{
    // Mehrere Zeilenenden hintereinander: die Zeilenvorschuebe, dann einmal leeren.
    for (std::int32_t i = 0; i < anzahl; i++) {
        std::putchar('\n');
    }
    std::fflush(stdout);
}

int beenden()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("Die Ausgabe konnte nicht geschrieben werden.\n", stderr);
        return 1;
    }
    return 0;
}
