#include "app/game.h"

int main(int argc, char** argv) { return app::RunGame(argc, argv); }
