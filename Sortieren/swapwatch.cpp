// Bubblesort von 100 Zufallswerten, jeder Vergleich und jeder Durchlauf gezeigt.
#include "rahmen.hpp"

#include <cstdint>

constexpr std::int32_t MAX = 100;

int main()
{
    std::int32_t feld[MAX];
    std::int32_t hilf;

    zufallsstart();
    fuellen(feld, MAX, 100);
    zeilenende(2);
    const std::int32_t start = messen();

    // Durchlauf MAX - i vergleicht die Nachbarn bis Position i; danach steht dort der groesste Wert.
    for (std::int32_t i = MAX - 1; i >= 1; i--) {
        for (std::int32_t j = 0; j < i; j++) {
            schreiben("(", j, " <=> ", j + 1, "):\t");
            if (feld[j] > feld[j + 1]) {
                hilf = feld[j];
                feld[j] = feld[j + 1];
                feld[j + 1] = hilf;
            }
            schreiben(feld[j], " <=> ", feld[j + 1], "\n");
        }
        zeilenende(2);
        schreiben(MAX - i, ". Durchlauf beendet:\t");
        ausgeben(feld, MAX);
        zeilenende(2);
    }
    const std::int32_t end = messen();
    zeitbericht(start, end, Form::lang);

    warten();
    return beenden();
}
