/*
 * Parses numbers and single-character answers straight from a stdio stream, keeping no state of
 * its own between calls. What one call leaves unread, such as the line break after a number, is
 * what the next call meets first. zahl_lesen reports its outcome as a Gelesen, and nochmal_fragen
 * turns that into the message that precedes a repeated question.
 */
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
    // Dropping the rest of the line makes an entry such as "abc" cost one complaint instead of one
    // per character.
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
        // Past 2^31 further digits are consumed but no longer added, so betrag never exceeds
        // 21474836489 and still counts as out of range.
        if (betrag <= grenze) {
            betrag = betrag * 10 + (zeichen - '0');
        }
        zeichen = std::getc(eingabe);
    }
    if (zeichen != EOF) {
        std::ungetc(zeichen, eingabe);
    }
    const std::int64_t wert = negativ ? -betrag : betrag;
    // -2147483648 passes because its magnitude fits in 64 bits, while the same digits without the
    // minus are out of range.
    if (wert < INT32_MIN || wert > INT32_MAX) {
        return Gelesen::ausserhalb;
    }
    zahl = static_cast<std::int32_t>(wert);
    return Gelesen::zahl;
}

const char* nochmal_fragen(Gelesen gelesen, Grenze grenze, std::int32_t zahl)
{
    if (gelesen == Gelesen::ausserhalb) {
        return "\nDie Zahl liegt ausserhalb des Bereichs von -2147483648 bis 2147483647.\n\n";
    }
    // Gelesen::ende yields no message for either bound, so a loop that asks until nullptr stops
    // there too.
    if (grenze == Grenze::unter &&
        (gelesen == Gelesen::keine_zahl || (gelesen == Gelesen::zahl && zahl < 0))) {
        return "\nBitte geben Sie als Untergrenze ganzzahlige Zahlen ein, die 0 oder groesser sind.\n\n";
    }
    if (grenze == Grenze::ober && gelesen == Gelesen::keine_zahl) {
        return "\nBitte geben Sie als Obergrenze eine ganze Zahl ein.\n\n";
    }
    return nullptr;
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
