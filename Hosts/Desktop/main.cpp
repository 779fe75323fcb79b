/*
 * Passes the command line, without the program's own name, to the desktop program.
 */
#include "Hosts/Desktop/Program.h"

int main(int argc, char** argv) {
    return desktop::runProgram(std::vector<std::string_view>(argv + 1, argv + argc));
}
