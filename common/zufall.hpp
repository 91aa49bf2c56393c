// Die Quelle der Zufallswerte des Rahmens, in einer eigenen Uebersetzungseinheit,
// damit Testbuilds der Programme an ihrer Stelle gewaehlte Werte einsetzen koennen.
#pragma once

// Die naechste Zahl des Zufallsgenerators, nie negativ.
int ziehen();
