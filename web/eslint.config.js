// The one dialect of the web edition's JavaScript, for every script in web/:
// ES modules in strict mode, const and let, no globals but the declared ones.
// The type check (tsconfig*.json) finds undefined names and wrong types; these
// rules find what it lets through. Run by the check `lint` (tests/checks).

const errors = (names) => Object.fromEntries(names.map((name) => [name, 'error']));

// The rules of the dialect, written once for every file.
const rules = {
  ...errors([
    // ESLint's recommended rules, but no-undef (the type check knows the globals).
    'constructor-super', 'for-direction', 'getter-return', 'no-async-promise-executor', 'no-case-declarations',
    'no-class-assign', 'no-compare-neg-zero', 'no-cond-assign', 'no-const-assign', 'no-constant-binary-expression',
    'no-constant-condition', 'no-control-regex', 'no-debugger', 'no-delete-var', 'no-dupe-args',
    'no-dupe-class-members', 'no-dupe-else-if', 'no-dupe-keys', 'no-duplicate-case', 'no-empty',
    'no-empty-character-class', 'no-empty-pattern', 'no-empty-static-block', 'no-ex-assign',
    'no-extra-boolean-cast', 'no-fallthrough', 'no-func-assign', 'no-global-assign', 'no-import-assign',
    'no-invalid-regexp', 'no-irregular-whitespace', 'no-loss-of-precision', 'no-misleading-character-class',
    'no-new-native-nonconstructor', 'no-nonoctal-decimal-escape', 'no-obj-calls', 'no-octal',
    'no-prototype-builtins', 'no-redeclare', 'no-regex-spaces', 'no-self-assign', 'no-setter-return',
    'no-shadow-restricted-names', 'no-sparse-arrays', 'no-this-before-super', 'no-unexpected-multiline',
    'no-unreachable', 'no-unsafe-finally', 'no-unsafe-negation', 'no-unsafe-optional-chaining',
    'no-unused-labels', 'no-unused-private-class-members', 'no-useless-backreference', 'no-useless-catch',
    'no-useless-escape', 'no-with', 'require-yield', 'use-isnan', 'valid-typeof',
    // The dialect.
    'no-var', 'prefer-const', 'eqeqeq', 'no-implicit-globals', 'no-shadow', 'no-param-reassign',
    'no-implied-eval', 'no-new-func', 'no-eval', 'no-throw-literal', 'prefer-template', 'object-shorthand',
    'no-useless-concat', 'no-else-return', 'no-lonely-if', 'no-unneeded-ternary', 'no-useless-return',
    'prefer-arrow-callback', 'func-style', 'curly', 'default-case-last', 'no-return-assign', 'radix',
    'no-self-compare', 'no-template-curly-in-string', 'no-unmodified-loop-condition',
    'no-unreachable-loop', 'array-callback-return',
  ]),
  'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
  'no-restricted-syntax': ['error',
    { selector: 'ExportDefaultDeclaration', message: 'Named exports only: one name for a thing everywhere.' }],
  // A function declaration where a function is a unit of its own; arrows for callbacks.
  'func-style': ['error', 'declaration', { allowArrowFunctions: true }],
};

export default [
  { ignores: ['**/node_modules/**'] },
  {
    files: ['**/*.js', '**/*.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module' },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules,
  },
  {
    // ESLint reads its configuration from the default export.
    files: ['**/eslint.config.js'],
    rules: { 'no-restricted-syntax': 'off' },
  },
  {
    // Emscripten's inputs keep emscripten's form: a library object of plain
    // functions (worker/pty.js), and statements that continue the program's
    // function (worker/program_end.js). Both are scripts for emscripten, not
    // modules, and emscripten's own parser takes them as they are.
    files: ['**/worker/*.js'],
    languageOptions: { sourceType: 'script' },
    rules: { 'no-var': 'off', 'prefer-const': 'off', 'prefer-arrow-callback': 'off', 'prefer-template': 'off',
      'no-implicit-globals': 'off', 'object-shorthand': 'off' },
  },
];
