// Eingabe des Primzahlprogramms: Zahlen und Antworten, Zeichen fuer Zeichen
// von einem Eingabestrom gelesen. Jede Leseoperation leert zuerst die
// Standardausgabe, damit die Frage vor dem Warten auf der Konsole steht.
#pragma once

#include "abschluss.hpp"

#include <cstdint>
#include <cstdio>

enum class Gelesen {
    zahl,       // eine Zahl im 32-Bit-Bereich
    keine_zahl, // keine Ziffer, wo eine Zahl stehen muss; der Rest der Zeile ist verworfen
    ausserhalb, // eine Zahl ausserhalb des 32-Bit-Bereichs; ihre Ziffern sind verbraucht
    ende,       // Ende der Eingabe vor der ersten Ziffer
};

// Ueberspringt Leerraum, liest ein optionales Vorzeichen, wieder Leerraum und
// dann Dezimalziffern bis zum ersten anderen Zeichen, das ungelesen bleibt.
// Nur bei Gelesen::zahl erhaelt zahl einen neuen Wert.
Gelesen zahl_lesen(std::FILE* eingabe, std::int32_t& zahl);

enum class Grenze { unter, ober };

// Ob nach diesem Lesen einer Grenze noch einmal gefragt wird: die Meldung, die
// der Frage dann vorausgeht, oder nullptr, wenn nicht noch einmal gefragt wird.
// Die Untergrenze muss eine Zahl von 0 an sein, die Obergrenze irgendeine Zahl
// im 32-Bit-Bereich.
const char* nochmal_fragen(Gelesen gelesen, Grenze grenze, std::int32_t zahl);

// Ueberspringt Leerraum und liest das naechste Zeichen als Antwort.
// false am Ende der Eingabe; antwort bleibt dann unveraendert.
bool antwort_lesen(std::FILE* eingabe, char& antwort);

// Verbraucht das naechste Zeichen, falls es eines gibt.
void verwerfen(std::FILE* eingabe);
