/*
 * Hands the command line to the shell and returns its exit status.
 */
#include "PhoneShell.h"

int main(int argc, char** argv) { return PhoneShellMain(argc, argv); }
