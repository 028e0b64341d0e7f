/*
 * Starts the console: main answers whatever console_main returns.
 */
#include "console/console_main.h"

int main() { return orin::console::console_main(); }
