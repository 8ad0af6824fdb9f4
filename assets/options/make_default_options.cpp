// Puts the default options file into the program folder when it has none (or only the empty one
// a start without options leaves), so that a fresh build starts without the "no option file"
// notice. Options the person has saved are never touched.
#include "table/OptionsFile.h"

#include <filesystem>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_default_options <program folder>\n";
        return 2;
    }
    const std::filesystem::path file = std::filesystem::path(argv[1]) / ulvo::kOptionsFileName;
    std::error_code error;
    if (std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) > 0)
        return 0;
    const std::string failure =
        ulvo::WriteOptionsFileBytes(file.string(), ulvo::EncodeOptions(ulvo::GameOptions{}));
    if (!failure.empty()) {
        std::cerr << "make_default_options: " << file << ": " << failure << "\n";
        return 1;
    }
    return 0;
}
