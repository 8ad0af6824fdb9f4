// Writes the table's sound effects and its music into the folder given on the command line.
#include "assets/sounds/Effects.h"
#include "assets/sounds/Music.h"

#include <filesystem>
#include <iostream>

// Exits 2 on wrong usage and 1 if any file failed to write.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_sounds <Sounds folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool written = true;
    // `&=` does not short-circuit, so every file is still attempted after one fails.
    for (const auto &effect : ulvo::sounds::MakeEffects())
        written &= effect.sound.WriteWave((folder / effect.file).string());
    written &= ulvo::sounds::WriteMidiFile((folder / "mymusic.mid").string(), ulvo::sounds::MakeMusic(),
                                           ulvo::sounds::kTicksPerQuarter);
    // Only one summary message is printed, without naming the failing file.
    if (!written)
        std::cerr << "make_sounds: could not write every file into " << folder << "\n";
    return written ? 0 : 1;
}
