/*
 * Packs the first folder into the second; exits with 2 on wrong usage and 1 on failure.
 */
#include "Backend/Packer.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fennik-pack CONTENT_DIR OUTPUT_DIR\n";
        return 2;
    }
    try {
        backend::pack(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
