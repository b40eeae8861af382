/*
 * Hands the command line to CfgmorphMain and exits with its status.
 */
#include "Cfgmorph.h"

int main(int argc, char** argv) { return CfgmorphMain(argc, argv); }
