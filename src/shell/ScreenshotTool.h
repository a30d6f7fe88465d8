#pragma once

#include <filesystem>
#include <string>

namespace shell {

// Where the shots of one screen size go: <persistent data folder>/<product>_Screenshot/<w>x<h>.
std::filesystem::path screenshotFolder(const std::filesystem::path& persistentDataPath,
                                       const std::string& productName, int width, int height);

// Freezes the game (time scale 0), makes the folder for the current screen size, asks the
// front end for a capture to <w>x<h>_<guid>.png in it and logs the file, the folder and the
// number of shots of this size, counting the new one.
void takeScreenshot();

}  // namespace shell
