// Selectionsort von 10 Zufallswerten, Schritt fuer Schritt gezeigt.
#include "rahmen.hpp"

#include <cstdint>

constexpr std::int32_t MAX = 10;

int main()
{
    std::int32_t feld[MAX];
    std::int32_t hilf;
    std::int32_t min;

    zufallsstart();
    fuellen(feld, MAX, 100);
    zeilenende(2);
    const std::int32_t start = messen();

    // Schritt i + 1 sucht den kleinsten Wert ab Position i und tauscht ihn dorthin.
    for (std::int32_t i = 0; i < MAX - 1; i++) {
        min = i;
        schreiben("Minimum ", i + 1, ": ", feld[min], "\t");
        for (std::int32_t k = i + 1; k < MAX; k++) {
            if (feld[k] < feld[min]) {
                min = k;
            }
        }
        schreiben("Neues Minimum ", i + 1, ": ", feld[min], "\n\n");
        hilf = feld[min];
        feld[min] = feld[i];
        feld[i] = hilf;
        ausgeben(feld, MAX);
        zeilenende(3);
    }
    ausgeben(feld, MAX);
    zeilenende(2);
    const std::int32_t end = messen();
    zeitbericht(start, end, Form::lang);

    warten();
    return beenden();
}
