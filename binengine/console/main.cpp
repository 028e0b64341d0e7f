/*
 * Entry point: returns whatever the console loop returns as the process status.
 */
#include "binengine/console/bin_console_main.h"

int main() { return orin::db::nosql::bin_console_main(); }
