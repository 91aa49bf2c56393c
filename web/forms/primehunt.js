// @ts-check
// primehunt: no chart; the page's hidden run after its load searches to 5000
// (page/warm_up.js says why).

/** @type {import('./forms.js').Form} */
export const primehunt = {
  name: 'primehunt',
  warmUp: ['0', '5000', 'n', ''],
  chart: null,
  questions: null,
};
