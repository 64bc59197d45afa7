/*
 * Hands the command line to RunGame and returns its result as the exit code.
 */
#include "app/game.h"

int main(int argc, char** argv) { return greyfen::RunGame(argc, argv); }
