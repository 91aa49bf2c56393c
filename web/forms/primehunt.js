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
  source: { files: ['Primzahlen/primehunt.cpp'], frame: [] },
};
