// @ts-check
// The frame that the sorting programs share, as their forms' view "Quelltext"
// shows it: its file, and the functions of it that the programs call.

export const frameSource = {
  file: 'common/rahmen.cpp',
  functions: ['fuellen', 'ausgeben', 'zeitbericht', 'warten'],
};
