// Reading and writing a whole text file: the settings file, boards of deals and saved hands.
#pragma once

#include <cstddef>
#include <string>

namespace kestrel {

// What happened to a write.
struct FileResult {
    bool ok = true;
    std::string error;
};

// Writes the text to a temporary file beside the target and renames it over the target, so a
// failed write leaves the old file as it was. Creates the directory.
FileResult WriteWholeFile(const std::string& path, const std::string& text);

// Reads the whole file, refusing a directory, a device or pipe, and a file bigger than maxBytes;
// it never waits for a writer. False when it cannot be read; problem then says why ("it cannot be
// opened: No such file or directory", "it is a directory", "the file is far too big").
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::string& problem);

}  // namespace kestrel
