/*
 * Program entry point: passes argc and argv to client_main and returns its exit code.
 */
#include "client/client_main.h"

int main(int argc, char** argv) { return orin::client::client_main(argc, argv); }
