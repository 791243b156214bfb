#include "PictureLocation.h"

int lastShippedPictureLevel(std::string_view language) {
    return language == "ru" ? 36 : 6;
}

std::string pictureFileName(std::string_view language, std::string_view pictureName) {
    std::string fileName(pictureName);
    return language == "it" ? fileName + ".jpg" : fileName;
}

bool isPlainPictureName(std::string_view pictureName) {
    return !pictureName.empty() && pictureName != "." && pictureName != ".." &&
           pictureName.find_first_of("/\\") == std::string_view::npos;
}
