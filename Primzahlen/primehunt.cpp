// Primzahlen zwischen zwei Grenzen, gefunden durch Probedivision.
#include "eingabe.hpp"

#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

int main()
{
    std::int32_t untergrenze = 0;
    std::int32_t obergrenze = 0;
    std::int32_t zaehler = 0;
    std::int32_t rest;
    char antwort = 'N';
    Gelesen gelesen;
    const char* meldung;

    for (;;) {
        do {
            std::fputs("\nGeben Sie die Untergrenze an, ab der die Primzahlen ermittelt werden sollen:\t",
                       stdout);
            gelesen = zahl_lesen(stdin, untergrenze);
            meldung = nochmal_fragen(gelesen, Grenze::unter, untergrenze);
            if (meldung != nullptr) {
                std::fputs(meldung, stdout);
            }
        } while (meldung != nullptr);
        if (gelesen == Gelesen::ende) {
            break;
        }

        do {
            std::fputs("\nGeben Sie die Obergrenze an, bis zu der die Primzahlen ermittelt werden sollen:\t",
                       stdout);
            gelesen = zahl_lesen(stdin, obergrenze);
            meldung = nochmal_fragen(gelesen, Grenze::ober, obergrenze);
            if (meldung != nullptr) {
                std::fputs(meldung, stdout);
            }
        } while (meldung != nullptr);
        if (gelesen == Gelesen::ende) {
            break;
        }

        if (obergrenze == 2 && untergrenze <= 2) {
            std::fputs("\n\nDann gibt es nur eine Primzahl und das ist die \"2\".", stdout);
            zaehler = 1;
        } else {
            // Die 2 erkennt die Suche nicht; sie wird gezaehlt, wenn sie im Intervall liegt.
            zaehler = 0;
            if (untergrenze <= 2 && obergrenze >= 3) {
                std::fputs("\n\n2\t", stdout);
                zaehler = 1;
            }
            // Die Primzahlen sind das einzige Zeichen des Fortschritts. Geleert wird, sobald
            // die Primzahlen seit dem letzten Leeren 2^20 Probedivisionen gekostet haben
            // (die wenigen einer zusammengesetzten Zahl zaehlen nicht): oft genug fuers Auge,
            // selten genug fuer die Konsole. Eine Primzahl ab 2^20 steht darum sofort da.
            std::int64_t divisionen = 0;
            for (std::int32_t zahl = untergrenze < 3 ? 3 : untergrenze; zahl <= obergrenze; zahl++) {
                for (std::int32_t teiler = 2; teiler < zahl; teiler++) {
                    rest = zahl % teiler;
                    if (rest == 0) {
                        break;
                    }
                    if (teiler == zahl - 1) {
                        std::printf("%" PRId32 "\t", zahl);
                        zaehler++;
                    }
                }
                if (rest != 0) {
                    divisionen += zahl - 2;
                    if (divisionen >= std::int64_t{1} << 20) {
                        std::fflush(stdout);
                        divisionen = 0;
                    }
                }
                if (zahl == obergrenze) {
                    break; // zahl++ liefe bei 2147483647 ueber
                }
            }
        }

        std::printf("\n\nIm Intervall %" PRId32 " bis %" PRId32 " gibt es %" PRId32 " Primzahlen.",
                    untergrenze, obergrenze, zaehler);
        std::fputs("\n\nWollen Sie eine weitere Primzahlermittlung durchfuehren? (J)a oder (N)ein?", stdout);
        if (!antwort_lesen(stdin, antwort)) {
            break;
        }
        antwort = static_cast<char>(std::toupper(static_cast<unsigned char>(antwort)));
        if (antwort != 'J') {
            break;
        }
    }

    std::fputs("\nUnd Tschuess ...", stdout);
    verwerfen(stdin);
    std::getchar();
    return beenden();
}
