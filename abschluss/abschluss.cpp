#include "abschluss.hpp"

#include <cstdio>

int beenden()
{
    int status = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("Die Ausgabe konnte nicht geschrieben werden.\n", stderr);
        status = 1;
    }
    // Ein Lesefehler ist kein Ende der Eingabe: das Programm lief wie am Ende weiter,
    // meldet ihn aber.
    if (std::ferror(stdin) != 0) {
        std::fputs("Die Eingabe konnte nicht gelesen werden.\n", stderr);
        status = 1;
    }
    return status;
}
