// Die Quelle der Zufallswerte des Rahmens, in einer eigenen Uebersetzungseinheit:
// die Naht, an der die Testbuilds der Programme gewaehlte Werte einsetzen
// (tests/programs/chosen_values.cpp definiert dieselben beiden Funktionen).
#pragma once

// Startet den Zufallsgenerator einmal mit der aktuellen Kalenderzeit.
void zufallsstart();

// Die naechste Zahl des Zufallsgenerators, nie negativ.
int ziehen();
