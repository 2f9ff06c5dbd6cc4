/*
 * Entry point that hands the command line to runGame and returns its status.
 */
#include "window/run_game.h"

int main(int argc, char** argv) { return runGame(argc, argv); }
