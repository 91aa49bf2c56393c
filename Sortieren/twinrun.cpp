// Bubblesort und Selectionsort von je 1000 Zufallswerten, jeder mit Zeitbericht.
#include "rahmen.hpp"

#include <cstdint>

constexpr std::int32_t MAX = 1000;

int main()
{
    std::int32_t feld[MAX];
    std::int32_t feld1[MAX];
    std::int32_t hilf;
    std::int32_t min;

    zufallsstart();
    fuellen(feld, MAX, 1000);
    zeilenende(1);
    const std::int32_t start = messen();

    // Bubblesort: jeder Durchlauf schiebt den groessten Wert bis an Position i.
    for (std::int32_t i = MAX - 1; i >= 1; i--) {
        for (std::int32_t j = 0; j < i; j++) {
            if (feld[j] > feld[j + 1]) {
                hilf = feld[j];
                feld[j] = feld[j + 1];
                feld[j + 1] = hilf;
            }
        }
    }
    ausgeben(feld, MAX);
    zeilenende(2);
    const std::int32_t end = messen();
    zeitbericht(start, end, Form::lang);
    schreiben("\n\n\n");

    fuellen(feld1, MAX, 1000);
    zeilenende(2);
    const std::int32_t start1 = messen();

    // Selectionsort: der kleinste Wert ab Position i kommt nach Position i.
    for (std::int32_t i = 0; i < MAX - 1; i++) {
        min = i;
        for (std::int32_t k = i + 1; k < MAX; k++) {
            if (feld1[k] < feld1[min]) {
                min = k;
            }
        }
        hilf = feld1[min];
        feld1[min] = feld1[i];
        feld1[i] = hilf;
    }
    ausgeben(feld1, MAX);
    zeilenende(2);
    const std::int32_t end1 = messen();
    zeitbericht(start1, end1, Form::lang);

    warten();
    return beenden();
}
