#include "eingabe.hpp"

namespace {

bool leerraum(int zeichen)
{
    return zeichen == ' ' || zeichen == '\t' || zeichen == '\n' || zeichen == '\r' || zeichen == '\v' ||
           zeichen == '\f';
}

bool ziffer(int zeichen)
{
    return zeichen >= '0' && zeichen <= '9';
}

// Das erste Zeichen nach dem Leerraum, oder EOF.
int nach_leerraum(std::FILE* eingabe)
{
    int zeichen = std::getc(eingabe);
    while (leerraum(zeichen)) {
        zeichen = std::getc(eingabe);
    }
    return zeichen;
}

} // namespace

Gelesen zahl_lesen(std::FILE* eingabe, std::int32_t& zahl)
{
    std::fflush(stdout);
    int zeichen = nach_leerraum(eingabe);
    const bool negativ = zeichen == '-';
    if (zeichen == '-' || zeichen == '+') {
        zeichen = nach_leerraum(eingabe);
    }
    if (zeichen == EOF) {
        return Gelesen::ende;
    }
    if (!ziffer(zeichen)) {
        while (zeichen != '\n' && zeichen != EOF) {
            zeichen = std::getc(eingabe);
        }
        return Gelesen::keine_zahl;
    }

    // Betrag, gekappt knapp ueber 2^31, damit beliebig lange Ziffernfolgen nicht ueberlaufen.
    const std::int64_t grenze = std::int64_t{1} << 31;
    std::int64_t betrag = 0;
    while (ziffer(zeichen)) {
        if (betrag <= grenze) {
            betrag = betrag * 10 + (zeichen - '0');
        }
        zeichen = std::getc(eingabe);
    }
    if (zeichen != EOF) {
        std::ungetc(zeichen, eingabe);
    }
    const std::int64_t wert = negativ ? -betrag : betrag;
    if (wert < INT32_MIN || wert > INT32_MAX) {
        return Gelesen::ausserhalb;
    }
    zahl = static_cast<std::int32_t>(wert);
    return Gelesen::zahl;
}

bool nochmal_fragen(Gelesen gelesen, Grenze grenze, std::int32_t zahl)
{
    const char* meldung = nullptr;
    if (gelesen == Gelesen::ausserhalb) {
        meldung = "\nDie Zahl liegt ausserhalb des Bereichs von -2147483648 bis 2147483647.\n\n";
    } else if (grenze == Grenze::unter &&
               (gelesen == Gelesen::keine_zahl || (gelesen == Gelesen::zahl && zahl < 0))) {
        meldung = "\nBitte geben Sie als Untergrenze ganzzahlige Zahlen ein, die 0 oder groesser sind.\n\n";
    } else if (grenze == Grenze::ober && gelesen == Gelesen::keine_zahl) {
        meldung = "\nBitte geben Sie als Obergrenze eine ganze Zahl ein.\n\n";
    }
    if (meldung == nullptr) {
        return false;
    }
    std::fputs(meldung, stdout);
    return true;
}

bool antwort_lesen(std::FILE* eingabe, char& antwort)
{
    std::fflush(stdout);
    const int zeichen = nach_leerraum(eingabe);
    if (zeichen == EOF) {
        return false;
    }
    antwort = static_cast<char>(zeichen);
    return true;
}

void verwerfen(std::FILE* eingabe)
{
    std::fflush(stdout);
    std::getc(eingabe);
}

// Dieselbe Regel wie im Rahmen der Sortierprogramme, den das Primzahlprogramm
// nicht mitbenutzt.
int beenden()
{
    int status = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("Die Ausgabe konnte nicht geschrieben werden.\n", stderr);
        status = 1;
    }
    if (std::ferror(stdin) != 0) {
        std::fputs("Die Eingabe konnte nicht gelesen werden.\n", stderr);
        status = 1;
    }
    return status;
}
