// ombrelin-helpc INPUT.txt OUTPUT.HLP: compiles the help sources into the help file.
#include <iostream>

#include "helpc/help_compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ombrelin-helpc INPUT.txt OUTPUT.HLP\n";
        return 2;
    }
    return helpc::RunHelpCompiler(argv[1], argv[2], std::cout, std::cerr);
}
