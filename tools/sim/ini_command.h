#pragma once

// "tessaro-sim ini ...": reads or writes one key of a settings file through
// the game's own settings code. argv[0] is the word after "ini" (get, get-int,
// set or --help). Returns the exit status: 0 done, 1 a refused write, 2 bad
// arguments.
int ini_main(int argc, char** argv);
