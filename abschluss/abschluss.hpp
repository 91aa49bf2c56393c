// Der Abschluss jedes Programms der Sammlung, ob es den Rahmen der Sortierprogramme
// oder die Eingabe des Primzahlprogramms benutzt.
#pragma once

// Exit-Status des Programms: 0, oder 1 mit einer Zeile auf der
// Standardfehlerausgabe fuer jedes, was misslang: die Ausgabe zu schreiben,
// die Eingabe zu lesen. Ein Lesefehler endet ein Programm wie das Ende der Eingabe.
int beenden();
