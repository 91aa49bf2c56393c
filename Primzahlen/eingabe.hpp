// Eingabe des Primzahlprogramms: Zahlen und Antworten, Zeichen fuer Zeichen
// von einem Eingabestrom gelesen. Jede Leseoperation leert zuerst die
// Standardausgabe, damit die Frage vor dem Warten auf der Konsole steht.
#pragma once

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

// Ob nach diesem Lesen einer Grenze noch einmal gefragt wird; wenn ja, steht
// die Meldung dazu schon auf der Standardausgabe. Die Untergrenze muss eine
// Zahl von 0 an sein, die Obergrenze irgendeine Zahl im 32-Bit-Bereich.
bool nochmal_fragen(Gelesen gelesen, Grenze grenze, std::int32_t zahl);

// Ueberspringt Leerraum und liest das naechste Zeichen als Antwort.
// false am Ende der Eingabe; antwort bleibt dann unveraendert.
bool antwort_lesen(std::FILE* eingabe, char& antwort);

// Verbraucht das naechste Zeichen, falls es eines gibt.
void verwerfen(std::FILE* eingabe);

// Exit-Status des Programms: 0, oder 1 mit einer Zeile auf der
// Standardfehlerausgabe fuer jedes, was misslang: die Ausgabe zu schreiben,
// die Eingabe zu lesen. Ein Lesefehler endet den Dialog wie das Ende der Eingabe.
int beenden();
