// Demonstrationsrahmen der Sortierprogramme: Zufallsfuellung mit Echo,
// Zahlenzeilen, Uhrablesungen, Zeitbericht und Schlusspause.
#pragma once

#include "abschluss.hpp"
#include "zufall.hpp"

#include <cstdint>

// Die Form des Zeitberichts: lang mit der Zeit auch in ganzen Sekunden.
enum class Form { lang, kurz };

// Fuellt feld[0..anzahl-1] mit Zufallswerten von 1 bis bereich und gibt
// jeden Wert sofort als Teil einer Zahlenzeile aus.
void fuellen(std::int32_t feld[], std::int32_t anzahl, std::int32_t bereich);

// Gibt feld[0..anzahl-1] als Zahlenzeile aus: jeder Wert gefolgt von TAB.
void ausgeben(const std::int32_t feld[], std::int32_t anzahl);

// Millisekunden seit dem Programmstart.
std::int32_t messen();

// Schreibt start, end:1000 und die benoetigte Zeit end - start.
void zeitbericht(std::int32_t start, std::int32_t end, Form form);

// Liest zwei einzelne Zeichen von der Standardeingabe, ohne etwas zu ueberspringen.
void warten();

// Text und Zahlen ohne Zeilenende, ein Teil nach dem anderen:
// schreiben("(", j, " <=> ", j + 1, "):\t"). Ein einzelnes Zeichen ist kein Teil:
// als Zahl gelesen, schriebe '\t' eine 9; Text steht in doppelten Anfuehrungszeichen.
void schreiben(const char* text);
void schreiben(std::int32_t zahl);
void schreiben(char zeichen) = delete;

template <typename... Teile>
requires(sizeof...(Teile) > 1) void schreiben(const Teile&... teile)
{
    (schreiben(teile), ...);
}

// Schreibt anzahl Zeilenvorschuebe und leert die Ausgabe, so dass alles
// Geschriebene auf der Konsole steht.
void zeilenende(std::int32_t anzahl);
