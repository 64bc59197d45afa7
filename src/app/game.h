#pragma once

namespace app {

/// Parses the command line, then plays, checks the content or prints what was asked; returns the exit code.
int RunGame(int argc, char** argv);

}  // namespace app
