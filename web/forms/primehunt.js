// @ts-check
// primehunt: no chart; the page's hidden run after its load searches to 5000
// (page/warm_up.js says why).

/** @type {import('./forms.js').Form} */
export const primehunt = {
  name: 'primehunt',
  shows: 'Fragt im Terminal nach einer Untergrenze und einer Obergrenze, zeigt die Primzahlen dazwischen, sagt, '
    + 'wie viele es sind („Im Intervall 0 bis 20 gibt es 8 Primzahlen.“), und fragt, ob es weitergehen soll: J '
    + 'sucht noch einmal, N verabschiedet sich mit „Und Tschuess ...“, danach beendet eine Taste das Programm. '
    + 'Keine Grafik.',
  warmUp: ['0', '5000', 'n', ''],
  chart: null,
  questions: null,
  series: 'searches',
  source: {
    files: ['Primzahlen/primehunt.cpp'],
    frame: [],
    lines: {
      untergrenze: { file: 'Primzahlen/primehunt.cpp', text: '"\\nGeben Sie die Untergrenze' },
      obergrenze: { file: 'Primzahlen/primehunt.cpp', text: '"\\nGeben Sie die Obergrenze' },
      suche: { file: 'Primzahlen/primehunt.cpp', text: 'for (std::int32_t zahl = ' },
      primzahl: { file: 'Primzahlen/primehunt.cpp', text: 'std::printf("%" PRId32 "\\t", zahl);' },
      anzahl: { file: 'Primzahlen/primehunt.cpp', text: '"\\n\\nIm Intervall ' },
      frage: { file: 'Primzahlen/primehunt.cpp', text: '"\\n\\nWollen Sie eine weitere' },
      ende: { file: 'Primzahlen/primehunt.cpp', text: '"\\nUnd Tschuess' },
    },
    step: null,
    // No chart: the last line printed says where it is, and, after the upper
    // bound's prompt, whether the bound is read (it searches then, perhaps long before a prime shows).
    follow: (line, answered) => {
      if (line.startsWith('Geben Sie die Untergrenze')) {
        return 'untergrenze';
      }
      if (line.startsWith('Geben Sie die Obergrenze')) {
        return answered ? 'suche' : 'obergrenze';
      }
      if (/^[0-9]+\t/.test(line)) {
        return 'primzahl';
      }
      return line.startsWith('Im Intervall ') ? 'anzahl' : line.startsWith('Wollen Sie eine weitere') ? 'frage'
        : line.startsWith('Und Tschuess') ? 'ende' : null;
    },
  },
};
