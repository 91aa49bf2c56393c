// Bubblesort von 1000 Zufallswerten ohne Ausgabe waehrend des Sortierens, mit Zeitmessung.
#include "rahmen.hpp"

#include <cstdint>

constexpr std::int32_t MAX = 1000;

int main()
{
    std::int32_t feld[MAX];
    std::int32_t hilf;

    zufallsstart();
    fuellen(feld, MAX, 100);
    zeilenende(1);
    const std::int32_t start = messen();

    // After each pass the largest value of feld[0..i] stands at i, so the next pass can stop one
    // position earlier; 1000 values take 499500 comparisons.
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
    // Taken after the output, so the reported time includes printing the values.
    const std::int32_t end = messen();
    zeitbericht(start, end, Form::kurz);

    warten();
    return beenden();
}
